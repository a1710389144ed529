#include "output/Dpc.h"

#include <pugixml.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/Globals.h"
#include "model/ValueLookup.h"
#include "output/Family.h"
#include "output/Output.h"
#include "output/XmlText.h"
#include "util/LoadLocalization.h"
#include "util/TextFile.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::OutputDPC {
namespace {

using Output::AsText;

// Where a field's text comes from.
enum class From {
  Nothing,        // an empty field
  Param,          // the item's parameter
  Cell,           // a cell of the list row
  Text,           // the text of the table
  Code,           // the parameter's combo code
  Symbol,         // the entry of the parameter's list at the material's index
  StartZPlusS,    // a point's Z: start Z plus the clear distance
  PassUnderSize,  // "SPV::DPC_U_" followed by the setting table's pass number
};

struct Field {
  const char* element;
  From from = From::Nothing;
  const char* source = "";  // the parameter, or the text
  int cell = 0;
};

constexpr Field Empty(const char* element) {
  return {element};
}
constexpr Field OfParam(const char* element, const char* zorName) {
  return {element, From::Param, zorName};
}
constexpr Field OfCell(const char* element, int cell) {
  return {element, From::Cell, "", cell};
}

constexpr const char* kJobEmptyFields[] = {
    "FlushingOnAtStart", "TankEmptyingAtEnd", "FlushingOffAtEnd",  "UnloadToolAtEnd",
    "UnloadPalletAtEnd", "CreationDate",      "ModificationDate",  "IsoHeader",
    "IsoFooter",         "IsoGeneric",        "IsoGenerationDate", "CoherenceModificationDate",
    "PartExpressSeq",
};

// A part-list row: cell 0 is the grid's row number, not written.
constexpr int kPartCellsPerRow = 8;
constexpr Field kPieceFields[] = {
    OfCell("Name", 1),
    OfCell("X", 4),
    OfCell("Y", 5),
    OfCell("Z", 6),
    OfCell("Rot", 7),
    OfCell("HBac", 3),
    Empty("Palette"),
    OfCell("MagPos", 2),
    Empty("Mandrin"),
    Empty("CreationDate"),
    Empty("ModificationDate"),
};

constexpr int kToolCellsPerRow = 10;
constexpr Field kToolFields[] = {
    OfCell("FinitionType", 2),
    OfCell("Name", 0),
    OfCell("X", 4),
    OfCell("Y", 5),
    OfCell("Z", 6),
    OfCell("C", 7),
    OfCell("MagPos", 3),
    OfCell("Inertie", 9),
    OfCell("UnderSize", 1),
    Empty("CreationDate"),
    Empty("ModificationDate"),
    OfCell("Radius", 8),
};

constexpr Field kPointFields[] = {
    OfParam("X", "SPARVO::EndX"),
    OfParam("Y", "SPARVO::EndY"),
    {"Z", From::StartZPlusS},
    OfParam("Rot", "SPARVO::EndCAng"),
    Empty("FromDistance"),
    Empty("X0"),
    Empty("Y0"),
    Empty("Z0"),
    OfParam("AngleX", "SPV::DPC_A_DEG"),
    {"CavityType", From::Text, "2"},
    OfParam("Zf", "SPARVO::EndZ"),
    OfParam("AngleZ", "SPV::DPC_B_DEG"),
    Empty("CreationDate"),
    Empty("ModificationDate"),
};

// The shape's technology fields; the three job-report lists follow "TechnoName" once the
// shape's tools and points are numbered.
constexpr Field kShapeFields[] = {
    Empty("CreationDate"),
    Empty("ModificationDate"),
    OfParam("Comment", "SPV::DPC_SHAPE_COMMENT"),
    Empty("ElectMaterialCode"),
    Empty("PieceMaterialCode"),
    {"PrepElectMaterialSymb", From::Symbol, "SPV::DPC_MATERIAL_ELEC_SYMB"},
    Empty("ElectMaterialSymb"),
    {"PrepPieceMaterialSymb", From::Symbol, "SPV::DPC_MATERIAL_PART_SYMB"},
    Empty("PieceMaterialSymb"),
    {"PrepApplicationType", From::Code, "SPV::DPC_APPLICATION"},
    Empty("ApplicationType"),
    OfParam("PrepSurfaceFinishingCH", "SPV::DPC_SURFACE_FIN"),
    Empty("SurfaceFinishingCH"),
    OfParam("PrepDepth", "SPV::DPC_DEPTH"),
    OfParam("EDMDepth", "SPV::DPC_DEPTH"),
    Empty("AdjDepth"),
    Empty("ToolLength"),
    OfParam("PrepToolLength", "SPV::DPC_ELEC_LEN"),
    Empty("PrepWearSpeedPriority"),
    Empty("WearSpeedPriority"),
    Empty("PrepCHSpeedPriority"),
    Empty("CHSpeedPriority"),
    {"PrepGCycle", From::Code, "SPV::DPC_CYCLE"},
    Empty("GCycle"),
    Empty("PrepCavityStyle"),
    Empty("CavityStyle"),
    Empty("PrepCavityAngle"),
    Empty("CavityAngle"),
    Empty("PrepMaxArea"),
    Empty("MaxArea"),
    Empty("PreMilledCavity"),
    Empty("LateralExtraThickness"),
    Empty("FrontalExtraThickness"),
    Empty("PrepPulseType"),
    Empty("PulseType"),
    Empty("PrepQCode"),
    Empty("QCode"),
    Empty("ProtectionPieceAttack"),
    Empty("ProtectionCC"),
    Empty("ProtectionSpacc"),
    Empty("ProtectionOnBadMachining"),
    Empty("AttackSensitivelessTime"),
    Empty("PrepFlushingM70"),
    Empty("FlushingM70"),
    Empty("AspirM71"),
    Empty("PrepSpinSpeed"),
    Empty("SpinSpeed"),
    Empty("PrepSpinCode"),
    Empty("SpinCode"),
    Empty("PrepDownTranslationRadius"),
    Empty("DownTranslationRadius"),
    Empty("PrepCycleISOSubProg"),
    Empty("CycleISOSubProg"),
    Empty("PrepCycleFinishingType"),
    Empty("CycleFinishingType"),
    Empty("PrepCycleAngle"),
    Empty("CycleAngle"),
    Empty("PrepAngul"),
    Empty("Angul"),
    Empty("PrepCycleCornersNb"),
    Empty("CycleCornersNb"),
    Empty("PrepCycleHelicStep"),
    Empty("CycleHelicStep"),
    Empty("TechnoName"),
    // As stored: the setting tables alone keep to 1 to 5 passes.
    OfParam("MachiningPassNbr", "SPV::DPC_MACH_PASS"),
    Empty("CalculatedArea"),
    Empty("PrepInvPolarity"),
    Empty("InvPolarity"),
    Empty("PrepAdditionalRadius"),
    Empty("AdditionalRadius"),
    Empty("PrepTrajWithoutCAxis"),
    Empty("TrajWithoutCAxis"),
    // The diameter as stored, not halved.
    OfParam("PrepToolRadius", "SPV::DPC_TOOL_DIA"),
    Empty("ToolRadius"),
    Empty("TrajMode"),
    Empty("PrepContouringRemovalType"),
    Empty("ContouringRemovalType"),
    Empty("TruncateAngle"),
    Empty("PrepTruncateAngle"),
    Empty("MegaSizeOptimization"),
};

constexpr const char* kReportAfter = "TechnoName";

constexpr Field kSettingTableFields[] = {
    Empty("CreationDate"),
    Empty("ModificationDate"),
    Empty("CodeS"),
    {"PrepUnderSize", From::PassUnderSize},
    Empty("UnderSize"),
    Empty("HCorrection"),
    Empty("WCorrection"),
    Empty("EStart"),
    Empty("EEnd"),
    Empty("PrepToolLength"),
    Empty("ToolLength"),
    Empty("ISOGAPStrategy"),
    Empty("PrepISOGAPStrategy"),
};

constexpr Field kDateFields[] = {Empty("CreationDate"), Empty("ModificationDate")};

// The controller reads "." as the only separator, whatever the user's locale wrote.
std::string FieldText(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return text;
}

// A run that stops for a reason the user can mend; the message says it in place of text 4512.
class JobRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The list's rows: cells divided by cells a row, to the nearest whole number (halves to even).
// Counted wide, as the page counts a table's rows: a list the page keeps is a list the job takes.
// A row the cells do not fill fails when one of its missing cells is read.
std::size_t RowCount(const std::vector<std::string>& cells, int cellsPerRow) {
  return static_cast<std::size_t>(std::nearbyint(static_cast<double>(cells.size()) / cellsPerRow));
}

// The next number of a 16-bit counter; a run that would pass 32767 stops, naming the limit.
std::int16_t Next(std::int16_t& counter) {
  if (counter == std::numeric_limits<std::int16_t>::max()) {
    throw JobRefused(LoadLocalization::Text(kTextJobNumberLimit));
  }
  return ++counter;
}

// The item as the message names it: a location by its electrode and its own name.
std::string ShownName(const SPVItem& item, bool location) {
  const std::string name = Vb::Trim(item.ItemName);
  return location ? item.ParentName + ":" + name : name;
}

// A value the job reads as a number, when it is none: stops the run, naming the field by its
// caption on the page (the attribute when the library has none) and the item.
[[noreturn]] void RefuseValue(const SPVItem& item, bool location, std::string_view attribute,
                              std::int32_t caption, const Variant& value) {
  std::string field = LoadLocalization::Text(caption);
  if (field.empty()) field = attribute;
  throw JobRefused(LoadLocalization::Text(kTextJobValueNotANumber) + "\n" +
                   ShownName(item, location) + ", " + field + ": " + AsText(value));
}

// A location's number held as text in the locale; empty counts as 0.
double LocationNumber(const SPVItem& location, std::string_view attribute, std::int32_t caption) {
  const Variant& value = Param(location, attribute).Value;
  if (value.isNull() || (value.isText() && value.text().empty())) return 0;
  const auto number = Vb::NumericValue(value);
  if (!number) RefuseValue(location, true, attribute, caption, value);
  return *number;
}

// What a field is filled from besides its table row.
struct Source {
  const SPVItem* item = nullptr;
  const std::vector<std::string>* cells = nullptr;
  std::size_t firstCell = 0;
  int pass = 0;
  std::int16_t materialIndex = -1;
};

std::string ValueOf(const Field& field, const Source& source) {
  switch (field.from) {
    case From::Nothing:
      return "";
    case From::Param:
      return AsText(Param(*source.item, field.source).Value);
    case From::Cell:
      return source.cells->at(source.firstCell + static_cast<std::size_t>(field.cell));
    case From::Text:
      return field.source;
    case From::Code:
      return std::to_string(Output::ComboCode(Param(*source.item, field.source)));
    case From::Symbol:
      return Utils::GetValueNameByIndex(source.materialIndex,
                                        Param(*source.item, field.source).CmbxValList);
    case From::StartZPlusS:
      return Vb::GeneralNumber(LocationNumber(*source.item, "SPARVO::StartZ", kTextZMax) +
                               LocationNumber(*source.item, "SPV::DPC_S", kTextClearDistance));
    case From::PassUnderSize:
      return AsText(
          Param(*source.item, JoinedName("SPV::DPC_U_", std::to_string(source.pass))).Value);
  }
  return "";
}

// The field rule: the element holds the value's text with every "," made ".".
pugi::xml_node AppendDpcField(pugi::xml_node parent, const char* element,
                              const std::string& value) {
  pugi::xml_node node = parent.append_child(element);
  if (!value.empty()) node.text().set(FieldText(value).c_str());
  return node;
}

template <std::size_t N>
void AppendFields(pugi::xml_node parent, const Field (&fields)[N], const Source& source = {}) {
  for (const Field& field : fields) AppendDpcField(parent, field.element, ValueOf(field, source));
}

// Numbered children: an element with its number attribute, its fields below it.
pugi::xml_node AppendNumbered(pugi::xml_node parent, const char* element, const char* attribute,
                              unsigned long long number) {
  pugi::xml_node node = parent.append_child(element);
  node.append_attribute(attribute) = number;
  return node;
}

// "a" alone when the range holds one number, else "a-b" (also "a-(a-1)" for an empty range).
std::string Range(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// The job's name: the file name less its last five characters (the extension).
std::string JobName(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  std::size_t end = name.size();
  for (int characters = 0; characters < 5; ++characters) {
    if (end == 0) throw std::invalid_argument("the file name is shorter than its extension");
    do {
      --end;
    } while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80);
  }
  return name.substr(0, end);
}

struct Job {
  pugi::xml_node points;
  pugi::xml_node tools;
  pugi::xml_node shapes;
};

void WriteDpcPieces(const std::string& partList, pugi::xml_node pieces) {
  const std::vector<std::string> cells = Output::ListCells(partList);
  const std::size_t rows = RowCount(cells, kPartCellsPerRow);
  for (std::size_t row = 1; row <= rows; ++row) {
    const Source source{.cells = &cells, .firstCell = (row - 1) * kPartCellsPerRow};
    AppendFields(AppendNumbered(pieces, "Piece", "N", row), kPieceFields, source);
  }
}

void WriteDpcTools(const std::string& toolList, pugi::xml_node tools, pugi::xml_node shapeTools) {
  const std::vector<std::string> cells = Output::ListCells(toolList);
  const std::size_t rows = RowCount(cells, kToolCellsPerRow);
  for (std::size_t row = 1; row <= rows; ++row) {
    const Source source{.cells = &cells, .firstCell = (row - 1) * kToolCellsPerRow};
    const std::int16_t number = Next(gDpcToolNo);
    AppendFields(AppendNumbered(tools, "Tool", "N", number), kToolFields, source);
    AppendFields(AppendNumbered(shapeTools, "ShapeTool", "TN", number), kDateFields);
  }
}

void WriteDpcPoint(const SPVItem& location, pugi::xml_node points, pugi::xml_node shapePoints) {
  const std::int16_t number = Next(gDpcPointNo);
  AppendFields(AppendNumbered(points, "Point", "N", number), kPointFields, {.item = &location});
  AppendFields(AppendNumbered(shapePoints, "ShapePoint", "PN", number), kDateFields);
}

void WriteDpcSettingTables(const SPVItem& electrode, pugi::xml_node settingTables) {
  const Variant& passCount = Param(electrode, "SPV::DPC_MACH_PASS").Value;
  const std::optional<double> count = Vb::NumericValue(passCount);
  if (!count) {
    RefuseValue(electrode, false, "SPV::DPC_MACH_PASS", kTextMachiningPasses, passCount);
  }
  // A whole number of any size, halves to the even neighbour: a count past 16 bits is one table
  // like any other count above five, not a failed run.
  const double whole = std::nearbyint(*count);
  const int passes = whole >= 1 && whole <= 5 ? static_cast<int>(whole) : 1;
  for (int pass = 1; pass <= passes; ++pass) {
    AppendFields(AppendNumbered(settingTables, "SettingTable", "FT", pass), kSettingTableFields,
                 {.item = &electrode, .pass = pass});
  }
}

void WriteDpcShape(const SPVItem& electrode, const Job& job) {
  pugi::xml_node shape = AppendNumbered(job.shapes, "Shape", "N", Next(gDpcShapeNo));
  const Parameter& material = Param(electrode, "SPV::DPC_MATERIAL");
  AppendFields(shape, kShapeFields,
               {.item = &electrode,
                .materialIndex = Utils::GetValueIndexByName(material.Value, material.CmbxValList)});
  pugi::xml_node shapePieces = shape.append_child("ShapePieces");
  pugi::xml_node shapePoints = shape.append_child("ShapePoints");
  pugi::xml_node shapeTools = shape.append_child("ShapeTools");
  pugi::xml_node settingTables = shape.append_child("SettingTables");
  AppendFields(AppendNumbered(shapePieces, "ShapePiece", "PN", 1), kDateFields);
  WriteDpcSettingTables(electrode, settingTables);

  const int firstTool = gDpcToolNo + 1;
  WriteDpcTools(AsText(Param(electrode, "SPV::DPC_TOOL_LIST").Value), job.tools, shapeTools);
  const int lastTool = gDpcToolNo;
  const int firstPoint = gDpcPointNo + 1;
  EachChildItem(electrode, [&](const SPVItem& location) {
    WriteDpcPoint(location, job.points, shapePoints);
    return true;
  });
  const int lastPoint = gDpcPointNo;

  pugi::xml_node at = shape.child(kReportAfter);
  for (const auto& [element, text] :
       {std::pair{"JobReportToolList", Range(firstTool, lastTool)},
        std::pair{"JobReportPieceList", std::string("1")},
        std::pair{"JobReportPointList", Range(firstPoint, lastPoint)}}) {
    at = shape.insert_child_after(element, at);
    at.text().set(text.c_str());
  }
}

// The whole job, or an exception.
void BuildJob(pugi::xml_document& document, const std::filesystem::path& path) {
  const SPVItem& component = ItemOf(gRootName);
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "windows-1252";
  pugi::xml_node jobs = document.append_child("Jobs");
  jobs.append_child("Version").text().set("6.5.9");
  pugi::xml_node job = jobs.append_child("Job");
  job.append_attribute("Name") = JobName(path).c_str();

  gDpcShapeNo = 0;
  gDpcToolNo = 0;
  gDpcPointNo = 0;
  AppendDpcField(job, "Comment", AsText(Param(component, "SPV::DPC_JOB_COMMENT").Value));
  AppendDpcField(job, "Type", AsText(Param(component, "SPV::DPC_JOB_TYPE").Value));
  for (const char* element : kJobEmptyFields) AppendDpcField(job, element, "");
  WriteDpcPieces(AsText(Param(component, "SPV::DPC_PART_LIST").Value), job.append_child("Pieces"));
  const Job parts{job.append_child("Points"), job.append_child("Tools"),
                  job.append_child("Shapes")};
  job.append_child("Related_Files");

  for (const auto& ucs : *component.Relations) {
    for (const auto& electrode : *ItemOf(ucs->ItemName).Relations) {
      WriteDpcShape(ItemOf(electrode->ItemName), parts);
    }
  }
}

}  // namespace

bool WriteDpcJobFile(const std::filesystem::path& path) {
  Output::gRunFailure.clear();
  try {
    pugi::xml_document document;
    BuildJob(document, path);
    return AtomicTextFile::WriteAtomically(
        path,
        ToWindows1252(Output::XmlText(document, pugi::format_default),
                      Unmapped::CharacterReference),
        &Output::gFileError);
  } catch (const JobRefused& refused) {
    Output::gRunFailure = refused.what();
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

Output::Family DpcFamily() {
  // The job is the whole component: no file of a single node, no file per location.
  return {.name = "CHARMILLES - DPC",
          .filter = "Charmilles DPControl format *xmlj| *.xmlj",
          .writeFile = [](const std::filesystem::path& path, Output::FilterIndex) {
            return WriteDpcJobFile(path);
          }};
}

}  // namespace sparvo::OutputDPC
