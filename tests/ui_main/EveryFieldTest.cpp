// Every field of every machine family's pages, the common pages and spares included, driven by
// mouse and keys from a table of expected values written apart from the window's own page tables
// (EveryFieldTable.h). Each pass opens a fresh copy of the sample, gives each row of the pass its
// input, leaves the page and chooses its node again with the mouse, presses OK and then checks:
// every control a shown page offers for input is a table row or left out for a reason that holds;
// each field given a value shows it once its page is loaded again, in the form the table gives for
// a reload; each edited attribute holds the table's stored value with its
// type; no other attribute of any node differs from the document as it was read before the window
// opened (the values the tree load derives excepted, by name); and the job file written from the
// stored document prints each edited value on its own line, in the edited node's block, without
// losing an electrode or a location.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/TreeGlobals.h"
#include "model/Globals.h"
#include "ui/form/Form.h"
#include "ui_main/EveryFieldTable.h"
#include "ui_main/WindowFixture.h"
#include "util/Vb.h"

namespace sparvo {
namespace every_field {

// Fields no pass gives a value, and why; the test checks the reason on the sample's pages.
std::span<const LeftOut> LeftOutFields() {
  using enum Level;
  using enum Reason;
  constexpr std::string_view agie = "AGIE (WINSTAT)", mitsubishi = "MITSUBISHI",
                             ingersoll = "INGERSOLL", makino = "MAKINO", dpc = "CHARMILLES - DPC";
  static constexpr LeftOut kLeftOut[] = {
      {"", Component, "txtComp", 1, ReadOnly, "the component's name is the host's"},
      {"", Electrode, "txtElName", -1, ReadOnly, "the electrode's name is the host's"},
      {"", Electrode, "txtElOffset", 1, ReadOnly, "orbit size plus spark gap"},
      {"", Electrode, "txtElOffset", 2, ReadOnly, "orbit size plus spark gap"},
      {"", Electrode, "txtElOffset", 3, ReadOnly, "orbit size plus spark gap"},
      {"", Electrode, "txtElOffset", 4, ReadOnly, "orbit size plus spark gap"},
      {"", Location, "txtLocName", -1, ReadOnly, "the location's name is the host's"},
      {"", Location, "txtTopZ", -1, ReadOnly, "from the electrode and the placement"},
      {"", Location, "txtBottomZ", -1, ReadOnly, "from the electrode and the placement"},
      {"", Location, "txtDelta", 0, ReadOnly, "top minus bottom"},
      {"", Location, "txtEndPos", 0, ReadOnly, "the placement's X"},
      {"", Location, "txtEndPos", 1, ReadOnly, "the placement's Y"},
      {"", Location, "txtEndPos", 2, ReadOnly, "the placement's Z"},
      {"", Location, "txtEndPos", 3, ReadOnly, "the placement's C"},
      {agie, Component, "txtAGWP_Dist", 0, ReadOnly, "filled by the measuring point pick"},
      {agie, Component, "txtAGWP_Dist", 1, ReadOnly, "filled by the measuring point pick"},
      {agie, Component, "txtAGWP_Dist", 2, ReadOnly, "filled by the measuring point pick"},
      {agie, Component, "txtAGWP_Corner", 0, ReadOnly, "filled by the corner pick"},
      {agie, Component, "txtAGWP_Corner", 1, ReadOnly, "filled by the corner pick"},
      {agie, Component, "txtAGWP_Corner", 2, ReadOnly, "filled by the corner pick"},
      {agie, Component, "txtAGWP_Dim", 0, ReadOnly, "the box of the workpiece's bodies"},
      {agie, Component, "txtAGWP_Dim", 1, ReadOnly, "the box of the workpiece's bodies"},
      {agie, Component, "txtAGWP_Dim", 2, ReadOnly, "the box of the workpiece's bodies"},
      {agie, Electrode, "txtAGEl_Dist", 0, ReadOnly, "the electrode's blank origin"},
      {agie, Electrode, "txtAGEl_Dist", 1, ReadOnly, "the electrode's blank origin"},
      {agie, Electrode, "txtAGEl_Dist", 2, ReadOnly, "the electrode's blank origin"},
      {agie, Electrode, "txtAGEl_Dist", 3, ReadOnly, "the electrode's blank origin"},
      {agie, Electrode, "cmbxAGEl_FamMirr", -1, Hidden, "never shown"},
      {agie, Electrode, "cmbxAGEl_FamOperTp", -1, Hidden, "never shown"},
      {agie, Location, "txtAGEl_Orbit", 6, Disabled, "the family name and running number"},
      {agie, Location, "txtAGEl_TrajPos", 2, Disabled, "minus the burn depth"},
      {agie, Location, "cmbxAGEl_SpaceTrk", -1, Hidden, "set by the space-track type"},
      {mitsubishi, Component, "txtMTBSWP_Sender", -1, ReadOnly, "always the add-in"},
      {mitsubishi, Component, "txtMTBSWP_Rec", -1, ReadOnly, "always the machine"},
      {mitsubishi, Component, "txtMTBSWP_ElNo", -1, ReadOnly, "the electrode count"},
      {mitsubishi, Electrode, "txtMTBSEl_ElName", -1, ReadOnly, "the electrode's name"},
      {mitsubishi, Electrode, "txtMTBSEl_MAchPnts", -1, ReadOnly, "the location count"},
      {mitsubishi, Electrode, "txtMTBSEl_Plane", -1, ReadOnly, "a fixed plane"},
      {mitsubishi, Electrode, "txtMTBSEl_Type", -1, ReadOnly, "a fixed type"},
      {mitsubishi, Electrode, "txtMTBSEl_StrtDepth", -1, Hidden, "its frame is never shown"},
      {mitsubishi, Electrode, "txtMTBSEl_CAngl", -1, Hidden, "its frame is never shown"},
      {mitsubishi, Electrode, "txtMTBSEl_BAngl", -1, Hidden, "its frame is never shown"},
      {mitsubishi, Electrode, "txtMTBSEl_Clrns", -1, Hidden, "its frame is never shown"},
      {mitsubishi, Component, "txtMTBSWP_ElInfo", -1, Hidden, "never shown"},
      {mitsubishi, Electrode, "txtMTBSEl_Holder", -1, Hidden, "never shown"},
      {mitsubishi, Electrode, "txtMTBSEl_MPInfo", -1, Hidden, "never shown"},
      {mitsubishi, Location, "txtMTBSWP_Orbit", -1, Hidden, "never shown"},
      {mitsubishi, Location, "txtMTSBLOC_Tool", -1, Hidden, "never shown"},
      {makino, Component, "txtMTBSWP_ProgNo", -1, Hidden, "the NC fields stay hidden"},
      {ingersoll, Component, "cmbxIngr_QltyTrgt", -1, Hidden, "never shown"},
      {makino, Component, "txtMTBSWP_Sender", -1, ReadOnly, "always the add-in"},
      {makino, Component, "txtMTBSWP_Rec", -1, ReadOnly, "always the machine"},
      {makino, Component, "txtMTBSWP_ElNo", -1, ReadOnly, "the electrode count"},
      {dpc, Component, "txtComp", 2, ReadOnly, "the component's name is the host's"},
      {dpc, Electrode, "txtCharm", 3, Disabled, "the depth: nothing enables it"},
      {dpc, Location, "txtSprLoc", 7, Disabled, "ZMax: nothing enables it"},
  };
  return kLeftOut;
}

}  // namespace every_field

// A namespace of its own: the tests of this folder build as one unit.
namespace every_field_test {

namespace fs = std::filesystem;
namespace ef = every_field;
using Json = nlohmann::ordered_json;

constexpr const char* kLevelNames[] = {"component", "electrode", "location"};
constexpr ef::Level kLevels[] = {ef::Level::Component, ef::Level::Electrode, ef::Level::Location};

// The nodes every pass edits, and their item keys.
constexpr std::string_view kComponent = "INSERT-CORE-01";
constexpr std::string_view kElectrode = "E01-RIB";
constexpr std::string_view kLocation = "L1";

// The setting that switches the five spares of each level on in the defaults file.
constexpr std::string_view kSparesOn = "spares on";

// Values the tree load and the pages' loaders derive from the tree on every open, which an OK
// therefore writes whatever the user did; they are not compared with the document as read.
constexpr std::string_view kDerivedOnLoad[] = {
    "RAVODAV::FLAG_NEW",          // the set-up is marked as stored once
    "RAVODAV::UNIT",              // from the component's units
    "RAVODAV::UCS",               // the electrode's UCS
    "SPV::AGIE_FAMILYNAME",       // a new set-up's electrode name
    "SPV::AGIE_MACH_NAME",        // family name and running number
    "SPV::AGIE_TRAJPOS_Z",        // minus the burn depth
    "SPV::MTSB_TOTAL_NUM",        // electrode count
    "SPV::MTSB_ECOUNT",           // electrode count
    "SPV::MTSB_MACH_PNTS",        // location count
    "SPV::MTSB_PCOUNT",           // location count
    "SPV::MKNO_PCOUNT",           // location count
    "SPV::MTSB_TOOL",             // the electrode's running number
    "SPV::INGR_IDNT_NAME",        // a new set-up's component name
    "SPV::DPC_DEPTH",             // the burn depth
    "SPARVO::TopZ",               // top and bottom of the burn
    "SPARVO::BottomZ",            //
    "SPARVO::Delta",              //
    "SPARVO::StartX",             // the location's positions from its placement
    "SPARVO::StartY",             //
    "SPARVO::StartZ",             //
    "SPARVO::StartCAng",          //
    "SPARVO::EndX",               //
    "SPARVO::EndY",               //
    "SPARVO::EndZ",               //
    "SPARVO::EndCAng",            //
    "SPARVO::IniX",               //
    "SPARVO::IniY",               //
    "SPARVO::IniZ",               //
    "SPARVO::IniCAng",            //
    "SPV::MTSB_EndZ",             // the bottom Z while empty
    "SPV::DPC_A_DEG",             // the end C angle while empty
    "SPV::MKNO_DeltaX",           // the travel from start to end
    "SPV::MKNO_DeltaY",           //
    "SPV::MKNO_DeltaZ",           //
    "SPV::MKNO_DeltaCAng",        //
    "RAVODAV::FLAG_VER",          // the data version every write-back stores
    "SPV::AGIE_WRK_PIECE_DIM_X",  // the AGIE workpiece page's box of the bodies
    "SPV::AGIE_WRK_PIECE_DIM_Y",  //
    "SPV::AGIE_WRK_PIECE_DIM_Z",  //
    "SPV::MTSB_TITLE",            // the Mitsubishi page's component name while empty
    "SPV::MKNO_ECOUNT",           // the Makino page's electrode count
};

// Attributes of a node whose page, loaded and stored, changes them without an edit.
bool PageNormalises(const std::pair<std::string, std::string>& where) {
  // The sample's material is no entry of the list: the page shows and stores the default.
  if (where == std::pair<std::string, std::string>(kComponent, "RAVODAV::MATERIAL")) return true;
  // So does a stage's orbit type that is no entry (the sample's "None" on E02-POCKET).
  if (where.second.starts_with("RAVODAV::ORBIT_TYPE_")) return true;
  // The page recomputes a stage's offset from its orbit size and spark gap.
  if (where.second.starts_with("RAVODAV::OFFSET_")) return true;
  // The space-track type's handling chooses the hidden space-track combo.
  return where.second == "SPV::AGIE_SPACETRK";
}

bool Derived(std::string_view attribute) {
  return std::find(std::begin(kDerivedOnLoad), std::end(kDerivedOnLoad), attribute) !=
         std::end(kDerivedOnLoad);
}

// Where a family's job file starts the block of an electrode and of a location; the component's
// lines come before the first block.
struct Blocks {
  const char* electrode;  // nullptr: the file is one record of one location
  const char* location;
  int lead = 0;                  // lines before a block's first line that belong to it
  const char* shared = nullptr;  // a section every electrode's values may print in
};

struct FamilyRun {
  int machine;  // the position in the machine list
  std::string_view name;
  const char* jobFile;
  std::vector<ef::Field> (*rows)();
  Blocks blocks;
};

const std::vector<FamilyRun>& Families() {
  static const std::vector<FamilyRun> families = {
      {0, "<Standard>", "job.erp", ef::CommonFields, {R"(^\[ELECTRODE_)", R"(^\[ELECTRODE_)"}},
      {1, "AGIE (WINSTAT)", "job.erp", ef::AgieFields, {R"(^\[ELECTRODE_)", R"(^\[Machining_)"}},
      {2, "MITSUBISHI", "job.epx", ef::MitsubishiFields, {R"(^\[edm\d+\])", R"(^Comment\d+=)"}},
      {3, "INGERSOLL", "job.zjq", ef::IngersollFields, {nullptr, nullptr}},
      {4, "MAKINO", "job.epx", ef::MakinoFields, {R"(^\[edm\d+\])", R"(^Comment\d+=)"}},
      {5, "CHARMILLES", "job.txt", ef::CharmillesFields, {R"(^TCH,)", R"(^TCH,)", 1}},
      {6,
       "CHARMILLES - DPC",
       "job.xmlj",
       ef::DpcFields,
       {R"(<Shape N=)", R"(<Point N=)", 0, R"(<Tools)"}},
  };
  return families;
}

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// "name(i)" into the name and the index; kNoIndex without one.
std::pair<std::string, int> SplitName(std::string_view full) {
  const std::size_t open = full.find('(');
  if (open == std::string_view::npos) return {std::string(full), ui::kNoIndex};
  return {std::string(full.substr(0, open)),
          std::stoi(std::string(full.substr(open + 1, full.size() - open - 2)))};
}

std::string RowName(const ef::Field& row) {
  std::ostringstream name;
  name << kLevelNames[static_cast<int>(row.level)] << " "
       << (row.how == ef::Input::Cell ? std::string(row.control)
                                      : ui::ControlName(row.control, row.index));
  if (row.how == ef::Input::Cell) name << " cell " << row.row << "," << row.index;
  if (!row.setting.empty()) name << " [" << row.setting << "]";
  return name.str();
}

std::string NodeKey(ef::Level level) {
  switch (level) {
    case ef::Level::Component:
      return std::string(kComponent);
    case ef::Level::Electrode:
      return std::string(kElectrode);
    case ef::Level::Location:
      return std::string(kElectrode) + ":" + std::string(kLocation);
  }
  return {};
}

// Every attribute of every node of a document file, by item key (a location's is its electrode's
// name, ":" and its own), as the file holds it, type included.
using Where = std::pair<std::string, std::string>;
std::map<Where, Json> FileAttributes(const fs::path& file) {
  std::ifstream in(file);
  const Json document = Json::parse(in);
  std::map<Where, Json> values;
  const auto take = [&values](const Json& node, const std::string& key) {
    if (!node.contains("attributes")) return;
    for (const auto& [name, value] : node["attributes"].items()) values[{key, name}] = value;
  };
  const Json& component = document["tree"];
  take(component, Trim(component["name"].get<std::string>()));
  for (const Json& ucs : component.value("ucs", Json::array())) {
    take(ucs, "ucs " + Trim(ucs["name"].get<std::string>()));
    for (const Json& electrode : ucs.value("electrodes", Json::array())) {
      const std::string name = Trim(electrode["name"].get<std::string>());
      take(electrode, name);
      for (const Json& location : electrode.value("locations", Json::array())) {
        take(location, name + ":" + Trim(location["name"].get<std::string>()));
      }
    }
  }
  return values;
}

std::string ShowJson(const Json* value) {
  if (!value) return "<absent>";
  return (value->is_string() ? "text " : value->is_number() ? "number " : "") + value->dump();
}

struct Template {
  std::string value;  // the default, "UNUSED" read as the empty text
  bool unitDependent = false;
};

// The templates of one level of the defaults file, by attribute name.
std::map<std::string, Template> TemplateDefaults(const fs::path& file, std::string_view group) {
  QFile xml(QString::fromStdString(file.string()));
  std::map<std::string, Template> defaults;
  if (!xml.open(QIODevice::ReadOnly)) return defaults;
  QXmlStreamReader reader(&xml);
  bool inside = false;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name().toString().toStdString() == group) inside = true;
    if (reader.isEndElement() && reader.name().toString().toStdString() == group) inside = false;
    if (inside && reader.isStartElement() && reader.name() == QLatin1String("Attr")) {
      std::string value = reader.attributes().value("DefVal").toString().toStdString();
      if (QString::fromStdString(value).compare("UNUSED", Qt::CaseInsensitive) == 0) value.clear();
      defaults[reader.attributes().value("Name").toString().toStdString()] = {
          value, reader.attributes().value("UnitDep") == QLatin1String("1")};
    }
  }
  return defaults;
}

bool IsNumericName(std::string_view attribute) {
  // The load keeps these as text in the user's locale, whatever type the host gave.
  return std::find(kNumericAttrNames.begin(), kNumericAttrNames.end(), attribute) !=
         kNumericAttrNames.end();
}

std::optional<double> NumberIn(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  if (text.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    const double number = std::stod(text, &used);
    if (used == text.size()) return number;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// What an attribute nobody edited holds after the load and OK: the stored value, or the
// template's default when there is none; a unit-dependent number written back as a number; a
// numeric name's number as text; an empty text as no attribute at all.
Json AsWrittenBack(const Json* loaded, const Template& held, std::string_view attribute) {
  Json value = loaded && !loaded->is_null() && !(loaded->is_string() && loaded->empty())
                   ? *loaded
                   : Json(held.value);
  if (value.is_string() &&
      QString::fromStdString(value.get<std::string>()).compare("UNUSED", Qt::CaseInsensitive) ==
          0) {
    value = "";
  }
  if (held.unitDependent) {
    if (const auto number = NumberIn(value)) return *number;
    return value;
  }
  if (IsNumericName(attribute) && value.is_number()) {
    std::ostringstream text;
    text << value.get<double>();
    return text.str();
  }
  return value;
}

bool SameJson(const Json* held, const Json& expected, bool valueOnly) {
  if (valueOnly && held) {
    const auto a = NumberIn(*held), b = NumberIn(expected);
    if (a && b) return std::abs(*a - *b) < 1e-9;
  }
  if (expected.is_string() && expected.get<std::string>().empty()) {
    return !held || (held->is_string() && held->get<std::string>().empty());
  }
  if (!held) return false;
  if (expected.is_number()) {
    return held->is_number() && std::abs(held->get<double>() - expected.get<double>()) < 1e-9;
  }
  if (expected.is_string() && held->is_string()) {
    if (*held == expected) return true;
    const auto a = NumberIn(*held), b = NumberIn(expected);
    return a && b && *a == *b;
  }
  return *held == expected;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The line prints the key and right after it the text, which ends there: at the line's end, a
// closing tag, or a character that cannot continue a word or a number.
bool PrintsOn(const std::string& line, std::string_view key, std::string_view text,
              bool inLine = false) {
  if (inLine) {
    // A line of addresses and values one after another: the value ends where the next
    // address's letter begins.
    const std::string wanted = std::string(key) + std::string(text);
    for (std::size_t at = line.find(wanted); at != std::string::npos;
         at = line.find(wanted, at + 1)) {
      const std::size_t end = at + wanted.size();
      if (end == line.size() ||
          !(std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '.')) {
        return true;
      }
    }
    return false;
  }
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::string_view shown = std::string_view(line).substr(first);
  if (!shown.starts_with(key)) return false;
  const std::string_view rest = shown.substr(key.size());
  if (!rest.starts_with(text)) return false;
  const std::string_view after = rest.substr(text.size());
  if (after.empty() || after.starts_with("</")) return true;
  const char next = after.front();
  return !std::isalnum(static_cast<unsigned char>(next)) && next != '.' && next != ',';
}

struct Block {
  std::size_t begin = 0, end = 0;  // lines [begin, end)
};

// The component's lines and the first electrode's and first location's blocks, with the number
// of electrode and location blocks of the file.
struct JobLayout {
  Block component, location;
  std::vector<Block> electrode;  // the first electrode block and those naming the electrode
  int electrodes = 0, locations = 0;
};

JobLayout Layout(const std::vector<std::string>& lines, const Blocks& blocks) {
  JobLayout layout;
  if (!blocks.electrode) {
    layout.component = layout.location = {0, lines.size()};
    layout.electrode = {layout.component};
    return layout;
  }
  const std::regex electrode(blocks.electrode), location(blocks.location);
  std::vector<std::size_t> starts;
  std::optional<std::size_t> firstElectrode, firstLocation;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool e = std::regex_search(lines[i], electrode);
    const bool l = std::regex_search(lines[i], location);
    if (e) {
      ++layout.electrodes;
      if (!firstElectrode) firstElectrode = i;
    }
    if (l) {
      ++layout.locations;
      if (!firstLocation) firstLocation = i;
    }
    if (blocks.shared && std::regex_search(lines[i], std::regex(blocks.shared))) {
      starts.push_back(i);
    }
    if (e || l) starts.push_back(i >= static_cast<std::size_t>(blocks.lead) ? i - blocks.lead : 0);
  }
  if (firstElectrode) *firstElectrode -= std::min<std::size_t>(*firstElectrode, blocks.lead);
  if (firstLocation) *firstLocation -= std::min<std::size_t>(*firstLocation, blocks.lead);
  const auto blockAt = [&](std::optional<std::size_t> begin) {
    if (!begin) return Block{};
    const auto next = std::upper_bound(starts.begin(), starts.end(), *begin);
    return Block{*begin, next == starts.end() ? lines.size() : *next};
  };
  layout.component = {0, starts.empty() ? lines.size() : starts.front()};
  std::sort(starts.begin(), starts.end());
  if (firstElectrode) layout.electrode.push_back(blockAt(firstElectrode));
  if (blocks.shared) {
    const std::regex shared(blocks.shared);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (std::regex_search(lines[i], shared)) {
        layout.electrode.push_back(blockAt(i));
        break;
      }
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!std::regex_search(lines[i], electrode) || (firstElectrode && i == *firstElectrode)) {
      continue;
    }
    const Block block = blockAt(i);
    for (std::size_t j = block.begin; j < block.end; ++j) {
      if (lines[j].find(kElectrode) != std::string::npos) {
        layout.electrode.push_back(block);
        break;
      }
    }
  }
  layout.location = blockAt(firstLocation);
  // A block that holds both an electrode's and a location's lines runs to the next block of
  // either kind: where both start on one line the electrode's lines are the location's.
  return layout;
}

class EveryFieldTest : public test::SampleWindowTest {
 protected:
  QTreeWidget* Tree() const { return window->Get<QTreeWidget>("tvElecTree"); }
  QTreeWidgetItem* NodeItem(ef::Level level) const {
    QTreeWidgetItem* component = Tree()->topLevelItem(0);
    if (level == ef::Level::Component) return component;
    QTreeWidgetItem* electrode = component->child(0)->child(0);
    return level == ef::Level::Electrode ? electrode : electrode->child(0);
  }
  // The UCS node, which has no page of its own: leaving a page for it stores the page, and
  // no other node's page is stored on the way back.
  QTreeWidgetItem* OtherNode() const { return Tree()->topLevelItem(0)->child(0); }
  // The node a reload goes through: the next electrode or location, whose page puts its own
  // values into the same controls, so that a value the loader drops cannot stay shown from the
  // input. The component has no such node and goes through the UCS node.
  QTreeWidgetItem* SiblingNode(ef::Level level) const {
    if (level == ef::Level::Component) return OtherNode();
    QTreeWidgetItem* node = NodeItem(level);
    return node->parent()->child(node->parent()->indexOfChild(node) + 1);
  }

  void OpenOn(const FamilyRun& family) {
    settings->SaveSetting("SPV", "Startup", "Machine", std::to_string(family.machine));
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Tree()->expandAll();
    ASSERT_EQ(window->Get<QComboBox>("cmbxMachines")->currentText().toStdString(), family.name);
    ASSERT_EQ(NodeItem(ef::Level::Electrode)->text(0).toStdString(), kElectrode);
    ASSERT_EQ(NodeItem(ef::Level::Location)->text(0).toStdString(), kLocation);
    ASSERT_NE(SiblingNode(ef::Level::Electrode), nullptr);
    ASSERT_NE(SiblingNode(ef::Level::Location), nullptr);
  }
  void ClickNode(QTreeWidgetItem* node) {
    Tree()->scrollToItem(node);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                      Tree()->visualItemRect(node).center());
    ASSERT_EQ(Tree()->currentItem(), node);
  }
  void Close() {
    if (!window) return;
    window->hide();
    window.reset();
  }

  // The installed defaults file.
  fs::path DefaultsFile() const {
    for (const auto& entry : fs::recursive_directory_iterator(install.path())) {
      if (entry.path().filename() == "SPVIni.xml") return entry.path();
    }
    ADD_FAILURE() << "no installed SPVIni.xml";
    return {};
  }
  // The spares of the three levels switched on, each with an output name of its own.
  void SwitchSparesOn() {
    const fs::path file = DefaultsFile();
    std::string text = test::ReadFile(file);
    constexpr const char* kPrefix[] = {"CompSpare", "ElSpare", "LocSpare"};
    std::size_t at = 0;
    for (int level = 0; level < 3; ++level) {
      for (int n = 1; n <= 5; ++n) {
        const std::string from = "<Attr Name=\"RAVODAV::SPARE_" + std::to_string(n) +
                                 "\" DefVal=\"UNUSED\" OutName=\"\"";
        const std::string to = "<Attr Name=\"RAVODAV::SPARE_" + std::to_string(n) +
                               "\" DefVal=\"\" OutName=\"" + kPrefix[level] + std::to_string(n) +
                               "\"";
        at = text.find(from, at);
        ASSERT_NE(at, std::string::npos) << "spare " << n << " of level " << level;
        text.replace(at, from.size(), to);
      }
    }
    std::ofstream(file, std::ios::binary) << text;
  }

  // Brings the tab that holds the control to the front with the mouse.
  void ShowTabOf(QWidget* control) {
    auto* tabs = window->Get<QTabWidget>("SSTab1");
    for (QWidget* w = control; w && w != tabs; w = w->parentWidget()) {
      const int tab = tabs->indexOf(w);
      if (tab < 0) continue;
      if (tabs->currentIndex() != tab) {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
      }
      return;
    }
  }
  // The tab page of SSTab1 that holds the control, and whether its tab is shown; nullptr for a
  // control outside the pages.
  std::pair<QWidget*, bool> TabOf(QWidget* control) const {
    auto* tabs = window->Get<QTabWidget>("SSTab1");
    for (QWidget* w = control; w; w = w->parentWidget()) {
      const int tab = tabs->indexOf(w);
      if (tab >= 0) return {w, tabs->isTabVisible(tab)};
    }
    return {nullptr, false};
  }
  // The control is part of the page shown: on a shown tab, itself and its containers set shown.
  bool OnShownPage(QWidget* control) const {
    const auto [page, tabShown] = TabOf(control);
    if (!page || !tabShown) return false;
    for (QWidget* w = control; w && w != page; w = w->parentWidget()) {
      if (!ui::IsShown(w)) return false;
    }
    return true;
  }
  // Why the control takes no input now; "" when it does.
  std::string Closed(QWidget* control) {
    if (!OnShownPage(control)) return "hidden";
    ShowTabOf(control);
    if (!control->isVisible()) return "hidden";
    if (!control->isEnabled()) return "disabled";
    if (ui::IsLocked(control)) return "locked";
    if (auto* box = qobject_cast<QLineEdit*>(control); box && box->isReadOnly()) return "locked";
    return {};
  }
  static bool IsInput(ui::Kind kind) {
    switch (kind) {
      case ui::Kind::TextBox:
      case ui::Kind::MultiLineText:
      case ui::Kind::DropDownList:
      case ui::Kind::EditableCombo:
      case ui::Kind::ListBox:
      case ui::Kind::CheckBox:
      case ui::Kind::OptionButton:
      case ui::Kind::Grid:
      case ui::Kind::HierarchicalGrid:
        return true;
      default:
        return false;
    }
  }

  // Input ------------------------------------------------------------------------------------

  void Type(QWidget* box, const std::string& text) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QWidget* editor = box;
    if (auto* combo = qobject_cast<QComboBox*>(box)) editor = combo->lineEdit();
    if (!editor) {
      ADD_FAILURE() << "a list to choose from takes no typing";
      return;
    }
    // The typed text replaces the selected one, as the user's typing over it does.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
  }
  // Opens the list with the mouse on its arrow and clicks the entry.
  void Choose(QWidget* control, const std::string& entry) {
    const QString text = QString::fromStdString(entry);
    if (auto* list = qobject_cast<QListWidget*>(control)) {
      const auto found = list->findItems(text, Qt::MatchExactly);
      if (found.isEmpty()) {
        ADD_FAILURE() << "no entry '" << entry << "'";
        return;
      }
      list->scrollToItem(found.front());
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(found.front()).center());
      QApplication::processEvents();
      return;
    }
    auto* combo = qobject_cast<QComboBox*>(control);
    const int index = combo ? combo->findText(text, Qt::MatchExactly) : -1;
    if (index < 0) {
      ADD_FAILURE() << (combo ? "no entry '" + entry + "'" : "no list");
      return;
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    auto* view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); })) {
      ADD_FAILURE() << "the list did not open";
      return;
    }
    // The open list is walked with the arrow keys to the entry, and Enter takes it.
    for (int step = 0; step <= combo->count() && view->currentIndex().row() != index; ++step) {
      QTest::keyClick(view, view->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible()) << "the list stays open";
    BackToWindow();
  }
  void Click(QWidget* control, const std::string& input) {
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      const bool tick = input == "1";
      if (box->isChecked() != tick) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      }
      EXPECT_EQ(box->isChecked(), tick) << "the box does not take the click";
      return;
    }
    auto* option = qobject_cast<QAbstractButton*>(control);
    if (!option) {
      ADD_FAILURE() << "no button";
      return;
    }
    QTest::mouseClick(
        option, Qt::LeftButton, {},
        option->isCheckable() ? QPoint(6, option->height() / 2) : option->rect().center());
    QApplication::processEvents();
    // An option is chosen by the click; a command button is just pressed.
    EXPECT_TRUE(!option->isCheckable() || option->isChecked()) << "the option is not chosen";
  }
  void GridMenu(QTableWidget* grid, const std::string& name) {
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                      QPoint(5, grid->viewport()->height() - 5));
    QMenu* menu =
        name == "MSFG_Ing" ? window->findChild<QMenu*>("mnuPosLst") : window->DpcGridPopup();
    if (!menu || !menu->isVisible()) {
      ADD_FAILURE() << "no row menu";
      return;
    }
    ChooseMenuItem(menu, name == "MSFG_Ing" ? "mnuAddPosLst" : "mnuAddRow");
  }
  void TypeCell(const std::string& name, QTableWidget* grid, int row, int column,
                const std::string& text) {
    while (grid->rowCount() <= row) {
      const int rows = grid->rowCount();
      GridMenu(grid, name);
      if (grid->rowCount() <= rows) {
        ADD_FAILURE() << "no row added";
        return;
      }
    }
    const bool positions = name == "MSFG_Ing";
    const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    if (positions) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    auto* editor =
        positions ? window->Get<QLineEdit>("txtIngr_Edit") : window->Get<QLineEdit>("txtSprLoc", 0);
    if (!editor->isVisible()) {
      ADD_FAILURE() << "no cell editor";
      return;
    }
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }

  // Gives the row its input; a failure names why the field could not take it.
  void Give(const ef::Field& row) {
    const std::size_t said = messages->shown().size();
    if (row.how == ef::Input::None) return;
    if (row.how == ef::Input::Cell) {
      const auto [name, index] = SplitName(row.control);
      auto* grid = window->Controls().Get<QTableWidget>(name, index);
      if (const std::string closed = Closed(grid); !closed.empty()) {
        ADD_FAILURE() << "the grid takes no input: " << closed;
        return;
      }
      TypeCell(std::string(row.control), grid, row.row, row.index, std::string(row.input));
    } else {
      QWidget* control = window->Controls().Widget(row.control, row.index);
      if (const std::string closed = Closed(control); !closed.empty()) {
        ADD_FAILURE() << "the field takes no input: " << closed;
        return;
      }
      switch (row.how) {
        case ef::Input::Type:
          Type(control, std::string(row.input));
          break;
        case ef::Input::Choose:
          Choose(control, std::string(row.input));
          break;
        case ef::Input::Click:
          Click(control, std::string(row.input));
          break;
        case ef::Input::Cell:
        case ef::Input::None:
          break;
      }
    }
    for (std::size_t i = said; i < messages->shown().size(); ++i) {
      ADD_FAILURE() << "the input shows \"" << messages->shown()[i].text << "\"";
    }
  }

  // Reload -------------------------------------------------------------------------------------

  // What the row's control shows, in the table's form; nullopt for a command button.
  std::optional<std::string> ShownBy(const ef::Field& row) const {
    if (row.how == ef::Input::Cell) {
      const auto [name, index] = SplitName(row.control);
      const auto* grid = window->Controls().Get<QTableWidget>(name, index);
      if (row.row >= grid->rowCount() || row.index >= grid->columnCount()) return "<no cell>";
      const QTableWidgetItem* cell = grid->item(row.row, row.index);
      return cell ? cell->text().toStdString() : std::string();
    }
    QWidget* control = window->Controls().Widget(row.control, row.index);
    if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText().toStdString();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
      return text->toPlainText().toStdString();
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) {
      QStringList entries;
      for (int i = 0; i < list->count(); ++i) entries.push_back(list->item(i)->text());
      return entries.join('|').toStdString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      if (!button->isCheckable()) return std::nullopt;
      return button->isChecked() ? "1" : "0";
    }
    return "<no value>";
  }

  // What the table says the row's field shows once its page is loaded again (EveryFieldTable.h);
  // nullopt for a row with nothing of its own to show.
  static std::optional<std::string> ExpectedShown(const ef::Field& row) {
    if (row.shown) return std::string(*row.shown);
    if (row.type == ef::Stored::Absent) return std::nullopt;
    switch (row.how) {
      case ef::Input::Choose:
        return std::string(row.input);
      case ef::Input::Click:
        return row.input.empty() ? "1" : std::string(row.input);
      case ef::Input::Cell: {
        if (row.stored.find('#') == std::string_view::npos) break;
        std::string_view rest = row.stored;
        for (int column = 0; column < row.index; ++column) {
          const std::size_t mark = rest.find('#');
          rest = mark == std::string_view::npos ? std::string_view() : rest.substr(mark + 1);
        }
        return std::string(rest.substr(0, rest.find('#')));
      }
      case ef::Input::Type:
      case ef::Input::None:
        break;
    }
    return std::string(row.stored);
  }

  // Rows whose value a reload changes: the item holds what the first leave stored, type included.
  static void CheckStoredFirst(ef::Level level, const std::vector<const ef::Field*>& rows) {
    for (const ef::Field* row : rows) {
      if (!row->storedFirst) continue;
      const Variant& held =
          gItems->Item(NodeKey(level))->Params->Item(std::string(row->attribute))->Value;
      const bool same =
          row->type == ef::Stored::Number
              ? held.isNumber() && Vb::CDbl(held) == std::stod(std::string(*row->storedFirst))
              : held.isText() && Vb::CStr(held) == *row->storedFirst;
      EXPECT_TRUE(same) << NodeKey(level) << " " << row->attribute << " (" << RowName(*row)
                        << ") holds \"" << (held.isNull() ? "Null" : Vb::CStr(held))
                        << "\" once its page is left; set \"" << *row->storedFirst << "\"";
    }
  }

  // Leaves the edited node for another one and chooses it again with the mouse; then each field
  // the rows gave a value shows it as the table says, the last row of a control (of an option
  // group) counting. No message may come up on the way.
  void Reload(const FamilyRun& family, ef::Level level, const std::vector<const ef::Field*>& rows) {
    const std::size_t said = messages->shown().size();
    QTreeWidgetItem* sibling = SiblingNode(level);
    ClickNode(sibling);
    CheckStoredFirst(level, rows);
    if (level == ef::Level::Electrode) shownNodes_.insert(Trim(sibling->text(0).toStdString()));
    if (level == ef::Level::Location) {
      shownNodes_.insert(Trim(sibling->parent()->text(0).toStdString()) + ":" +
                         Trim(sibling->text(0).toStdString()));
    }
    ClickNode(NodeItem(level));
    for (std::size_t i = said; i < messages->shown().size(); ++i) {
      ADD_FAILURE() << "loading the pages again shows \"" << messages->shown()[i].text << "\"";
    }
    std::map<std::string, const ef::Field*> last;
    for (const ef::Field* row : rows) {
      std::string key = RowName(*row);
      if (row->how == ef::Input::Click && row->input.empty()) key = std::string(row->control);
      last[key] = row;
    }
    for (const auto& [key, row] : last) {
      const auto expected = ExpectedShown(*row);
      if (!expected) continue;
      const auto shown = ShownBy(*row);
      if (!shown) continue;
      const std::string given =
          row->input.empty() ? "" : " (given \"" + std::string(row->input) + "\")";
      EXPECT_EQ(*shown, *expected)
          << family.name << " " << RowName(*row) << given << " shows \"" << *shown
          << "\" once its page is loaded again; the table expects \"" << *expected << "\"";
    }
  }

  // Inventory ----------------------------------------------------------------------------------

  // Every input control the shown page offers is a row of the family or of the common pages, or
  // is left out for its reason; on the sample pass each left-out field's reason is checked.
  void CheckInventory(const FamilyRun& family, ef::Level level, const std::vector<ef::Field>& rows,
                      bool sample) {
    std::set<std::string> covered;
    const auto cover = [&covered](const ef::Field& row) {
      if (row.how == ef::Input::Cell) {
        covered.insert(std::string(row.control));
        return;
      }
      covered.insert(ui::ControlName(row.control, row.index));
      covered.insert(std::string(row.control) + "()");  // an option group by its name
    };
    for (const ef::Field& row : rows) {
      if (row.level == level) cover(row);
    }
    if (family.name != "<Standard>") {
      for (const ef::Field& row : ef::CommonFields()) {
        if (row.level == level) cover(row);
      }
    }
    std::map<std::string, const ef::LeftOut*> leftOut;
    for (const ef::LeftOut& field : ef::LeftOutFields()) {
      if (field.level != level || (!field.family.empty() && field.family != family.name)) {
        continue;
      }
      leftOut[ui::ControlName(field.control, field.index)] = &field;
    }
    for (const auto& entry : window->Controls().All()) {
      if (!entry.widget || !IsInput(entry.row->kind) || !OnShownPage(entry.widget)) continue;
      const std::string name = ui::ControlName(entry.row->name, entry.row->index);
      const bool option = entry.row->kind == ui::Kind::OptionButton;
      if (covered.count(name) || (option && covered.count(std::string(entry.row->name) + "()"))) {
        continue;
      }
      if (leftOut.count(name)) continue;
      ADD_FAILURE() << family.name << " " << kLevelNames[static_cast<int>(level)] << ": " << name
                    << " takes input on the page ("
                    << (Closed(entry.widget).empty() ? "open" : Closed(entry.widget))
                    << ") but is neither a table row nor left out";
    }
    if (!sample) return;
    for (const auto& [name, field] : leftOut) {
      if (covered.count(name)) continue;  // the family's own page takes it
      const auto [control, index] = SplitName(name);
      if (!window->Controls().Has(control, index)) {
        ADD_FAILURE() << "left out " << name << ": the window has no such control";
        continue;
      }
      const std::string closed = Closed(window->Controls().Widget(control, index));
      // A common field the family does not show is not offered there either.
      if (field->family.empty() && closed == "hidden") continue;
      const char* expected = field->reason == ef::Reason::Disabled   ? "disabled"
                             : field->reason == ef::Reason::ReadOnly ? "locked"
                                                                     : "hidden";
      EXPECT_EQ(closed, expected) << family.name << " " << kLevelNames[static_cast<int>(level)]
                                  << ": left out " << name << " (" << field->why << ")";
    }
  }

  // The job file ------------------------------------------------------------------------------

  std::string WriteJob(const char* name) {
    const fs::path folder = install.path() / ("job" + std::to_string(++jobs_));
    fs::create_directories(folder);
    const fs::path file = folder / name;
    dialogs->Queue({file.string(), 1});
    const std::size_t shown = messages->shown().size();
    QTest::mouseClick(window->Get<QAbstractButton>("cmdOutput"), Qt::LeftButton);
    std::string said;
    for (std::size_t i = shown; i < messages->shown().size(); ++i) {
      said += messages->shown()[i].text + "\n";
    }
    EXPECT_TRUE(fs::exists(file)) << said;
    return test::ReadFile(file);
  }

  void CheckJob(const FamilyRun& family, const std::string& before, const std::string& after,
                const std::vector<const ef::Field*>& rows) {
    const std::vector<std::string> lines = Lines(after);
    // The Mitsubishi NC program prints a location's values one after another on one line.
    const bool program = !lines.empty() && lines.front() == "%";
    const Blocks blocks = program ? Blocks{nullptr, nullptr} : family.blocks;
    const JobLayout was = Layout(Lines(before), blocks);
    const JobLayout now = Layout(lines, blocks);
    if (blocks.electrode) {
      EXPECT_GT(was.electrodes, 0) << "the sample's job file has no electrode block";
      EXPECT_GT(was.locations, 0) << "the sample's job file has no location block";
      // A holder or a pass may add blocks; none may go.
      EXPECT_GE(now.electrodes, was.electrodes) << "electrode blocks in the job file";
      EXPECT_GE(now.locations, was.locations) << "location blocks in the job file";
    }
    for (const std::string& name : electrodes_) {
      const auto mentions = [&name](const std::string& text) {
        return text.find(name) != std::string::npos;
      };
      EXPECT_TRUE(program || !mentions(before) || mentions(after)) << "the job file lost " << name;
    }
    for (const ef::Field* row : rows) {
      if (row->jobKey.empty()) continue;
      std::vector<Block> blocks = now.electrode;
      if (row->level == ef::Level::Component) blocks = {now.component};
      if (row->level == ef::Level::Location) blocks = {now.location};
      bool found = false;
      std::string keyed, where;
      for (const Block& block : blocks) {
        where += " " + std::to_string(block.begin + 1) + "-" + std::to_string(block.end);
        for (std::size_t i = block.begin; i < block.end && !found; ++i) {
          found = PrintsOn(lines[i], row->jobKey, row->jobText, program);
          if (!found && lines[i].find(row->jobKey) != std::string::npos) {
            keyed += "\n    " + lines[i];
          }
        }
      }
      EXPECT_TRUE(found) << family.name << " " << RowName(*row) << ": no line \"" << row->jobKey
                         << row->jobText << "\" in the node's block (lines" << where
                         << "); lines with the key:" << (keyed.empty() ? " none" : keyed);
    }
  }

  // One pass: a fresh sample, the rows of one setting, OK, and the checks.
  void RunPass(const FamilyRun& family, const std::string& setting,
               const std::vector<ef::Field>& all) {
    SCOPED_TRACE(std::string(family.name) + (setting.empty() ? "" : " [" + setting + "]"));
    Close();
    // The defaults file as installed, kept while a pass changes it.
    const fs::path kept = install.path() / "SPVIni.keep";
    if (fs::exists(kept)) {
      fs::copy_file(kept, DefaultsFile(), fs::copy_options::overwrite_existing);
      fs::remove(kept);
    }
    if (setting == kSparesOn) fs::copy_file(DefaultsFile(), kept);
    test::OpenSample(install.path(), document, session);
    if (setting == kSparesOn) SwitchSparesOn();
    const fs::path file = document->path();
    const auto loaded = FileAttributes(file);
    electrodes_.clear();
    for (const auto& [where, value] : loaded) {
      if (where.first.find(':') == std::string::npos && where.first != kComponent &&
          std::find(electrodes_.begin(), electrodes_.end(), where.first) == electrodes_.end()) {
        electrodes_.push_back(where.first);
      }
    }
    std::map<std::string, std::map<std::string, Template>> defaults;
    const fs::path ini = DefaultsFile();
    const auto groupOf = [&](const std::string& key) -> std::map<std::string, Template>& {
      const std::string group = key == kComponent                    ? "WorkPieceGroup"
                                : key.find(':') != std::string::npos ? "LocationGroup"
                                : key.starts_with("ucs ")            ? "None"
                                                                     : "ElectrodeGroup";
      if (!defaults.count(group)) defaults[group] = TemplateDefaults(ini, group);
      return defaults[group];
    };

    // The job file of the sample as it is, for its blocks.
    OpenOn(family);
    if (HasFatalFailure()) return;
    const std::string before = WriteJob(family.jobFile);
    Close();
    test::OpenSample(install.path(), document, session);

    shownNodes_.clear();
    std::vector<const ef::Field*> rows;
    for (const ef::Field& row : all) {
      if (row.setting == setting) rows.push_back(&row);
    }
    OpenOn(family);
    if (HasFatalFailure()) return;
    for (const ef::Level level : kLevels) {
      std::vector<const ef::Field*> here;
      for (const ef::Field* row : rows) {
        if (row->level == level) here.push_back(row);
      }
      if (here.empty() && !setting.empty()) continue;
      SCOPED_TRACE(kLevelNames[static_cast<int>(level)]);
      ClickNode(NodeItem(level));
      if (HasFatalFailure()) return;
      CheckInventory(family, level, all, setting.empty());
      for (const ef::Field* row : here) {
        SCOPED_TRACE(RowName(*row));
        try {
          Give(*row);
        } catch (const std::exception& error) {
          ADD_FAILURE() << error.what();
        }
      }
      // The page is stored when the node is left, and shows the values set when it is chosen
      // again; leaving it once more stores what it shows.
      if (!here.empty()) Reload(family, level, here);
      ClickNode(OtherNode());
    }
    QTest::mouseClick(window->Get<QAbstractButton>("cmd_Array", 2), Qt::LeftButton);
    ASSERT_FALSE(window->IsLoaded()) << "OK left the window open";
    Close();
    document->Save();
    const auto stored = FileAttributes(file);

    // Each edited attribute holds the stored value of the pass's last row that names it.
    std::map<Where, const ef::Field*> edited;
    for (const ef::Field* row : rows) {
      if (row->type != ef::Stored::Absent)
        edited[{NodeKey(row->level), std::string(row->attribute)}] = row;
    }
    for (const auto& [where, row] : edited) {
      const auto found = stored.find(where);
      const Json* held = found == stored.end() ? nullptr : &found->second;
      bool same = false;
      if (held && row->type == ef::Stored::Number && held->is_number()) {
        same = std::abs(held->get<double>() - std::stod(std::string(row->stored))) < 1e-9;
      } else if (held && row->type == ef::Stored::Text && held->is_string()) {
        same = held->get<std::string>() == row->stored;
      } else if (!held && row->type == ef::Stored::Text && row->stored.empty()) {
        same = true;  // the host keeps no empty text
      }
      EXPECT_TRUE(same) << where.first << " " << where.second << " (" << RowName(*row)
                        << "): holds " << ShowJson(held) << ", set "
                        << (row->type == ef::Stored::Number ? "number " : "text ") << "\""
                        << row->stored << "\"";
    }
    // Nothing else differs from the document as read.
    std::set<Where> names;
    for (const auto& [where, value] : loaded) names.insert(where);
    for (const auto& [where, value] : stored) names.insert(where);
    for (const Where& where : names) {
      if (edited.count(where) || Derived(where.second)) continue;
      const auto was = loaded.find(where);
      const auto now = stored.find(where);
      const auto& templates = groupOf(where.first);
      const auto found = templates.find(where.second);
      const Template held = found == templates.end() ? Template{} : found->second;
      const Json expected =
          AsWrittenBack(was == loaded.end() ? nullptr : &was->second, held, where.second);
      const Json* holds = now == stored.end() ? nullptr : &now->second;
      // The page of an edited node, or of a node a reload went through, stores its other fields
      // in their save form: their values count.
      const bool shownNode = where.first == NodeKey(ef::Level::Component) ||
                             where.first == NodeKey(ef::Level::Electrode) ||
                             where.first == NodeKey(ef::Level::Location) ||
                             shownNodes_.count(where.first);
      if (shownNode && PageNormalises(where)) continue;
      EXPECT_TRUE(SameJson(holds, expected, shownNode))
          << where.first << " " << where.second << ": holds " << ShowJson(holds)
          << ", the document had " << ShowJson(was == loaded.end() ? nullptr : &was->second)
          << (was == loaded.end() ? " and the default is \"" + held.value + "\"" : std::string())
          << ", so the load and OK give " << ShowJson(&expected);
    }

    // The job file of the stored document.
    OpenOn(family);
    if (HasFatalFailure()) return;
    const std::string after = WriteJob(family.jobFile);
    Close();
    CheckJob(family, before, after, rows);
  }

  int jobs_ = 0;
  std::vector<std::string> electrodes_;  // the sample's electrodes
  // The nodes besides the edited ones whose page the pass loaded and stored.
  std::set<std::string> shownNodes_;
};

TEST_F(EveryFieldTest, EveryFieldOfEveryFamilyStoresAndPrintsTheValueSetAndNothingElse) {
  for (const FamilyRun& family : Families()) {
    const std::vector<ef::Field> rows = family.rows();
    std::vector<std::string> settings = {""};
    for (const ef::Field& row : rows) {
      EXPECT_TRUE(row.family == family.name || (family.name == "<Standard>" && row.family.empty()))
          << RowName(row) << " of family \"" << row.family << "\" in " << family.name << "'s list";
      if (std::find(settings.begin(), settings.end(), row.setting) == settings.end()) {
        settings.emplace_back(row.setting);
      }
    }
    for (const std::string& setting : settings) {
      RunPass(family, setting, rows);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace every_field_test
}  // namespace sparvo
