#include "output/Agie.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/Globals.h"
#include "output/Family.h"
#include "output/Output.h"
#include "util/KeyedCollection.h"
#include "util/Vb.h"

namespace sparvo::Output {
namespace {

// How a line gets its value. Unless said otherwise the line is its key followed by the value.
enum class Form {
  Line,             // the key is the whole line
  ElectrodeHeader,  // "eeee:ll]": running number of the electrode, number of the location
  MachiningHeader,  // "e_l]" in plain digits
  Units,            // the whole line, by the component's unit
  ItemName,
  ItemNameWithoutDashes,
  Stored,  // as Print# writes it: a number between blanks, text unchanged
  Text,    // the value as text
  Trimmed,
  Upper,
  D4,            // "0.0000"; a text that is not a number unchanged
  D4PerUnit,     // read as a number, divided by the unit factor, "0.0000"
  L4,            // the list code, "0000"
  LN,            // the list code as a number
  OrbitCode,     // the list code, 3 written as 4
  SpaceTrack,    // "T" or "F" by the value read as a truth value
  BlankOriginX,  // the burn blank origin divided by the unit factor, "0.0000"
  BlankOriginY,
  BlankOriginZ,
  WearLine,  // quantity, offset, the pass's wear flag and wear choice of the pass
};

enum class Of { Component, Electrode, Location };

// Lines that belong to some cases only.
enum class When { Always, Cylindrical, NotCylindrical, LinearTrajectory };

// Consecutive lines of one group are written as a block once for each pass, with "{pass}" and
// "{n}" in the key and the attribute replaced by the pass's suffix and number.
enum class Group { None, PassKeys, WearLines, WearKeys };

struct AgieLine {
  std::string_view key;
  Form form;
  Of of = Of::Component;
  std::string_view attribute = {};
  When when = When::Always;
  Group group = Group::None;
};

struct Pass {
  std::string_view n;
  std::string_view suffix;
  std::string_view wearFlag;  // between the offset and the wear choice of the wear line
};

// Rough, pre-finish, finish and polish: the stages 1 to 4 of the electrode.
constexpr Pass kPasses[] = {
    {"1", "RO", "1"},
    {"2", "PF", "1"},
    {"3", "F", "0"},
    {"4", "POL", "0"},
};

constexpr AgieLine kComponentLines[] = {
    {"[COMPONENT]", Form::Line},
    {"NAME = ", Form::ItemNameWithoutDashes},
    {"FILE_NAME = ", Form::ItemName},
    {"", Form::Units},
    {"NOTE = ", Form::Stored, Of::Component, "RAVODAV::NOTE"},
    {"W_PIECE_HEIGHT = ", Form::D4, Of::Component, "SPV::AGIE_WRK_PIECE_DIM_Z"},
    {"W_PIECE_LENGTH = ", Form::D4, Of::Component, "SPV::AGIE_WRK_PIECE_DIM_X"},
    {"W_PIECE_WIDTH = ", Form::D4, Of::Component, "SPV::AGIE_WRK_PIECE_DIM_Y"},
    {"W_PIECE_MATERIAL = ", Form::L4, Of::Component, "SPV::AGIE_MATERIAL"},
    {"W_PIECE_LOWLEFTEDGE_X = ", Form::D4, Of::Component, "SPV::AGIE_FR_COORD_X"},
    {"W_PIECE_LOWLEFTEDGE_Y = ", Form::D4, Of::Component, "SPV::AGIE_FR_COORD_Y"},
    {"W_PIECE_LOWLEFTEDGE_Z = ", Form::D4, Of::Component, "SPV::AGIE_FR_COORD_Z"},
    {"W_POSITION_MEASPOINT_X = ", Form::D4, Of::Component, "SPV::AGIE_DIST_MEASURE_X"},
    {"W_POSITION_MEASPOINT_Y = ", Form::D4, Of::Component, "SPV::AGIE_DIST_MEASURE_Y"},
    {"W_POSITION_MEASPOINT_Z = ", Form::D4, Of::Component, "SPV::AGIE_DIST_MEASURE_Z"},
    {"W_POSITION_MEASPOINT_C = ", Form::D4, Of::Component, "SPV::AGIE_DIST_MEASURE_C"},
    {"W_RETURN_PLANE = ", Form::D4, Of::Component, "SPV::AGIE_RET_LEV_Z"},
    {"W_RETURN_LEVEL_TYPE = ", Form::Stored, Of::Component, "SPV::AGIE_RET_LEV"},
    {"W_PIECE_QUALITY_NAME = ", Form::Stored, Of::Component, "SPV::AGIE_QLT_TRG"},
    {"W_WpBath = ", Form::Stored, Of::Component, "SPV::AGIE_BATH_POOL"},
    {"W_WpBathOrigin = ", Form::Stored, Of::Component, "SPV::AGIE_BATH_HGT_REL"},
    {"W_WpBathZ = ", Form::D4, Of::Component, "SPV::AGIE_BATH_HGT_Z"},
    {"W_WpCount = ", Form::Stored, Of::Component, "SPV::AGIE_NO_WRK_PIECE"},
};

constexpr AgieLine kElectrodeLines[] = {
    {"[ELECTRODE_", Form::ElectrodeHeader},
    {"NAME = ", Form::Text, Of::Location, "SPV::AGIE_MACH_NAME"},
    {"FILE_NAME = ", Form::ItemName, Of::Electrode},
    {"COMMENT = ", Form::Trimmed, Of::Electrode, "RAVODAV::EL_NOTE"},
    {"BLANK_TYPE = ", Form::Stored, Of::Electrode, "RAVODAV::BLANK_TYPE"},
    {"BLANK_ORIGIN_X = ", Form::BlankOriginX},
    {"BLANK_ORIGIN_Y = ", Form::BlankOriginY},
    {"BLANK_ORIGIN_Z = ", Form::BlankOriginZ},
    {"BLANK_CLEARANCE = ", Form::D4PerUnit, Of::Electrode, "RAVODAV::BLANK_CLEARANCE"},
    {"BLANK_DIAMETER = ", Form::D4PerUnit, Of::Electrode, "RAVODAV::BLANK_LENGTH",
     When::Cylindrical},
    {"BLANK_LENGTH = ", Form::D4PerUnit, Of::Electrode, "RAVODAV::BLANK_LENGTH",
     When::NotCylindrical},
    {"BLANK_WIDTH = ", Form::D4PerUnit, Of::Electrode, "RAVODAV::BLANK_WIDTH",
     When::NotCylindrical},
    {"BLANK_ROTATE = ", Form::D4, Of::Electrode, "RAVODAV::BLANK_ROTATE"},
    {"MATERIAL = ", Form::L4, Of::Electrode, "RAVODAV::MATERIAL"},
    {"START_Z = ", Form::D4PerUnit, Of::Location, "SPARVO::StartZ"},
    {"END_Z = ", Form::D4PerUnit, Of::Location, "SPARVO::EndZ"},
    {"TOP_Z = ", Form::D4PerUnit, Of::Electrode, "RAVODAV::TOP_Z"},
    {"BOTTOM_Z = ", Form::D4PerUnit, Of::Electrode, "RAVODAV::BOTTOM_Z"},
    {"EDMPOS_STARTPOINT_X = ", Form::D4, Of::Location, "SPARVO::StartX"},
    {"EDMPOS_STARTPOINT_Y = ", Form::D4, Of::Location, "SPARVO::StartY"},
    // Unlike START_Z above, as the location holds it.
    {"EDMPOS_STARTPOINT_Z = ", Form::D4, Of::Location, "SPARVO::StartZ"},
    {"EDMPOS_STARTPOINT_C = ", Form::D4, Of::Location, "SPARVO::StartCAng"},
    // The controller takes the burn origin from the blank origin, not from the end point.
    {"BURN_UCS_ORIGIN_X = ", Form::BlankOriginX},
    {"BURN_UCS_ORIGIN_Y = ", Form::BlankOriginY},
    {"BURN_UCS_ORIGIN_Z = ", Form::BlankOriginZ},
    {"BURN_UCS_ROTATION = ", Form::D4, Of::Location, "SPARVO::EndCAng"},
    {"QUANT_{pass} = ", Form::Upper, Of::Electrode, "RAVODAV::QUANTITY_{n}", When::Always,
     Group::PassKeys},
    {"ORBIT_TYPE_{pass} = ", Form::Upper, Of::Electrode, "RAVODAV::ORBIT_TYPE_{n}", When::Always,
     Group::PassKeys},
    {"ORBIT_VALUE_{pass} = ", Form::D4, Of::Electrode, "RAVODAV::ORBIT_VALUE_{n}", When::Always,
     Group::PassKeys},
    {"SPARK_GAP_{pass} = ", Form::D4, Of::Electrode, "RAVODAV::SPARK_GAP_{n}", When::Always,
     Group::PassKeys},
    {"ORBIT_OFFSET_{pass} = ", Form::D4, Of::Electrode, "RAVODAV::OFFSET_{n}", When::Always,
     Group::PassKeys},
    {"BLANK_HEIGHT = ", Form::D4PerUnit, Of::Electrode, "RAVODAV::BLANK_HEIGHT"},
    {"BASE_HEIGHT = ", Form::D4PerUnit, Of::Electrode, "RAVODAV::BASE_HEIGHT"},
    {"BLANK_ALLOWANCE = ", Form::D4PerUnit, Of::Electrode, "RAVODAV::BLANK_ALLOWANCE"},
    {"W_EDMPOS_EFNAME = ", Form::Text, Of::Electrode, "SPV::AGIE_FAMILYNAME"},
    {"W_ELECTRODE_UNDERSIZE_TYPE = ", Form::LN, Of::Electrode, "SPV::AGIE_UNDERSZ_TP"},
    {"W_ELECTRODE_SHAPE = ", Form::Stored, Of::Electrode, "SPV::AGIE_EL_SHAPE"},
    {"W_ELECTRODE_MATERIAL = ", Form::L4, Of::Electrode, "RAVODAV::MATERIAL"},
    {"W_ELECTRODE_SECTION_A = ", Form::D4, Of::Electrode, "SPV::AGIE_SEC_A"},
    {"W_ELECTRODE_SECTION_B = ", Form::D4, Of::Electrode, "SPV::AGIE_SEC_B"},
    {"W_ELECTRODE_SECTION_DIAMETER = ", Form::D4, Of::Electrode, "SPV::AGIE_DIAM"},
    {"W_ELECTRODE_SECTION_SURFACE = ", Form::D4, Of::Electrode, "SPV::AGIE_AREA"},
    {"W_EfFormFps = ", Form::D4, Of::Electrode, "SPV::AGIE_FPS"},
    {"W_EfFormH = ", Form::D4, Of::Electrode, "SPV::AGIE_FACE_HGT"},
    {"W_EfFormAmin = ", Form::D4, Of::Electrode, "SPV::AGIE_MIN_ANG"},
    {"W_ELECTRODE_VE{n} = ", Form::WearLine, Of::Electrode, "", When::Always, Group::WearLines},
    {"W_EfTWU{n} = ", Form::Stored, Of::Electrode, "SPV::AGIE_WEAR_{n}", When::Always,
     Group::WearKeys},
    // "Last" takes the first step, "NotForLast" the last step.
    {"EfTWU{n}Last = ", Form::Stored, Of::Electrode, "SPV::AGIE_WEAR_FRSTSTP_{n}", When::Always,
     Group::WearKeys},
    {"EfTWU{n}NotForLast = ", Form::Stored, Of::Electrode, "SPV::AGIE_WEAR_LASTSTP_{n}",
     When::Always, Group::WearKeys},
    {"W_ELECTRODE_MULTI = ", Form::Stored, Of::Electrode, "SPV::AGIE_MULTELEC"},
    {"EL_CHNGR = ", Form::LN, Of::Electrode, "SPV::AGIE_ELECT_CHG"},
    {"HOLDER TYPE = ", Form::LN, Of::Electrode, "SPV::AGIE_HOLDER"},
};

constexpr AgieLine kMachiningLines[] = {
    {"[Machining_", Form::MachiningHeader},
    {"W_OpMaterial = ", Form::L4, Of::Location, "SPV::AGIE_MACH_MATERIAL"},
    {"W_EDMPOS_QUALITY_NAME = ", Form::Stored, Of::Location, "SPV::AGIE_QLTY_TRGT"},
    {"W_OpPriority = ", Form::Stored, Of::Location, "SPV::AGIE_PRIORITY"},
    {"ID_STP = ", Form::D4, Of::Location, "SPV::AGIE_DEL_Z_UP"},
    // Every location repeats the component's measuring distance.
    {"W_EDMPOS_EDMVECTOR_X = ", Form::D4, Of::Component, "SPV::AGIE_DIST_MEASURE_X"},
    {"W_EDMPOS_EDMVECTOR_Y = ", Form::D4, Of::Component, "SPV::AGIE_DIST_MEASURE_Y"},
    {"W_EDMPOS_EDMVECTOR_Z = ", Form::D4, Of::Component, "SPV::AGIE_DIST_MEASURE_Z"},
    {"W_EDMPOS_EDMVECTOR_C = ", Form::D4, Of::Component, "SPV::AGIE_DIST_MEASURE_C"},
    {"W_OpBath = ", Form::Stored, Of::Location, "SPV::AGIE_BATH_POOL"},
    {"W_OpBathOrigin = ", Form::Stored, Of::Location, "SPV::AGIE_BATH_HGT_REL"},
    {"W_OpBathZ = ", Form::D4, Of::Location, "SPV::AGIE_BATH_HGT_Z"},
    {"W_EDMPOS_PLANETARY_TYPE = ", Form::LN, Of::Location, "SPV::AGIE_PLANET_MOD"},
    {"W_EDMPOS_SPACETRACK_ACTIVE = ", Form::SpaceTrack, Of::Location, "SPV::AGIE_SPACETRK"},
    {"EDMPOS_ORBIT_TYPE = ", Form::OrbitCode, Of::Location, "SPV::AGIE_ORBIT_TP"},
    {"EDMPOS_ORBIT_RSTART = ", Form::D4, Of::Location, "SPV::AGIE_ORBIT_RAD_START"},
    {"EDMPOS_ORBIT_REND = ", Form::D4, Of::Location, "SPV::AGIE_ORBIT_RAD_END"},
    {"EDMPOS_ORBIT_ALFASTART = ", Form::D4, Of::Location, "SPV::AGIE_ORBIT_ANGLE_START"},
    {"EDMPOS_ORBIT_ALFAEND = ", Form::D4, Of::Location, "SPV::AGIE_ORBIT_ANGLE_END"},
    {"EDMPOS_ORBIT_A0 = ", Form::D4, Of::Location, "SPV::AGIE_ORBIT_A0"},
    {"EDMPOS_ORBIT_A = ", Form::D4, Of::Location, "SPV::AGIE_ORBIT_A"},
    {"EDMPOS_ORBIT_B = ", Form::D4, Of::Location, "SPV::AGIE_ORBIT_B"},
    {"EDMPOS_FREE_STAR_ANGLE = ", Form::D4, Of::Location, "SPV::AGIE_FREE_STAR_ANGLE"},
    {"EDMPOS_FREE_STAR_PTS = ", Form::D4, Of::Location, "SPV::AGIE_FREE_STAR_PTS"},
    // The controller reads this key with two blanks before the "=".
    {"W_EDMPOS_SPACETRACK_TYPE  = ", Form::LN, Of::Location, "SPV::AGIE_SPCTRACKTYPE"},
    {"W_EDMPOS_TRAJECTORY_TYPE = ", Form::LN, Of::Location, "SPV::AGIE_TRAJTYPE"},
    {"W_EDMPOS_TRAJECTORY_X = ", Form::D4, Of::Location, "SPV::AGIE_TRAJPOS_X",
     When::LinearTrajectory},
    {"W_EDMPOS_TRAJECTORY_Y = ", Form::D4, Of::Location, "SPV::AGIE_TRAJPOS_Y",
     When::LinearTrajectory},
    {"W_EDMPOS_TRAJECTORY_Z = ", Form::D4, Of::Location, "SPV::AGIE_TRAJPOS_Z",
     When::LinearTrajectory},
    {"EDMPOS_LOWERSHAPE_TYPE = ", Form::LN, Of::Location, "SPV::AGIE_LOWERSHAPE"},
    {"EDMPOS_UPPERSHAPE_TYPE = ", Form::LN, Of::Location, "SPV::AGIE_UPPERSHAPE"},
    {"EDMPOS_ESCAPE_TYPE = ", Form::LN, Of::Location, "SPV::AGIE_ESCAPE"},
    {"EDMPOS_ESCAPE_ANGLE = ", Form::D4, Of::Location, "SPV::AGIE_ESCAPE_ANGLE"},
    {"EDMPOS_WIDENING_TYPE = ", Form::LN, Of::Location, "SPV::AGIE_WIDENINGTYPE"},
    {"EDMPOS_SHAPEEXE_TYPE = ", Form::LN, Of::Location, "SPV::AGIE_SHAPEEXE_TYPE"},
    {"EDMPOS_MACRO_TYPE = ", Form::Stored, Of::Location, "SPV::AGIE_MACRO_TYPE"},
    {"W_EDMPOS_SPACETRACK_AXIS = 1", Form::Line},
};

// A line of a section as written, with the pass's suffix and number in place.
struct PlannedLine {
  std::string key;
  std::string attribute;
  Form form;
  Of of;
  When when;
  const Pass* pass = nullptr;
  // The wear line's quantity, offset and wear choice of its pass.
  std::array<std::string, 3> wearAttributes{};
};

// The sections' lines with their groups written out pass by pass, in the order they are written.
struct Plan {
  std::vector<PlannedLine> component;
  std::vector<PlannedLine> electrode;
  std::vector<PlannedLine> machining;
};

std::vector<PlannedLine> PlanLines(std::span<const AgieLine> lines) {
  std::vector<PlannedLine> planned;
  auto add = [&](const AgieLine& line, const Pass* pass) {
    auto forPass = [&](std::string_view text) {
      return pass ? ReplaceAll(ReplaceAll(text, "{pass}", pass->suffix), "{n}", pass->n)
                  : std::string(text);
    };
    PlannedLine& made = planned.emplace_back(PlannedLine{.key = forPass(line.key),
                                                         .attribute = forPass(line.attribute),
                                                         .form = line.form,
                                                         .of = line.of,
                                                         .when = line.when,
                                                         .pass = pass});
    if (line.form == Form::WearLine) {
      made.wearAttributes = {forPass("RAVODAV::QUANTITY_{n}"), forPass("RAVODAV::OFFSET_{n}"),
                             forPass("SPV::AGIE_WEAR_{n}")};
    }
  };
  for (std::size_t i = 0; i < lines.size();) {
    const Group group = lines[i].group;
    if (group == Group::None) {
      add(lines[i++], nullptr);
      continue;
    }
    std::size_t end = i;
    while (end < lines.size() && lines[end].group == group) ++end;
    for (const Pass& pass : kPasses) {
      for (std::size_t k = i; k < end; ++k) add(lines[k], &pass);
    }
    i = end;
  }
  return planned;
}

const Plan& ThePlan() {
  static const Plan plan{PlanLines(kComponentLines), PlanLines(kElectrodeLines),
                         PlanLines(kMachiningLines)};
  return plan;
}

// What a run learns of one planned line: where its parameters lie in items of one layout, and
// the code of the value it last found in the line's list (the lists do not change during a run).
struct LineMemo {
  std::array<ParamSlot, 3> slots;
  const ValueList* list = nullptr;
  std::string listValue;
  std::int16_t code = 0;
};

// Whether the line's value is made from its item alone (the unit factor holds for the run).
bool OfItemAlone(Form form) {
  switch (form) {
    case Form::Line:
    case Form::ElectrodeHeader:
    case Form::MachiningHeader:
    case Form::BlankOriginX:
    case Form::BlankOriginY:
    case Form::BlankOriginZ:
      return false;
    default:
      return true;
  }
}

// Whether the line writes the same text for every location of an electrode: a fixed line, or a
// value of the electrode or the component alone.
bool SameForTheElectrode(const PlannedLine& line) {
  if (line.form == Form::Line) return true;
  return line.of != Of::Location && OfItemAlone(line.form) && line.when != When::LinearTrajectory;
}

// Consecutive lines the same for every location of an electrode: made once for an electrode and
// its component, then copied whole for each of its locations.
struct KeptLines {
  std::size_t begin = 0;
  std::size_t end = 0;  // past the last line
  // What the text was made for; none while it is not whole.
  const SPVItem* component = nullptr;
  const SPVItem* electrode = nullptr;
  std::string text = {};
};

struct SectionMemos {
  std::vector<LineMemo> lines;
  std::vector<KeptLines> kept;
  // The index in kept of the run that begins at each line; kNone for a line outside runs.
  std::vector<std::size_t> runAt;
  std::string value;  // a line's value, its room kept from line to line
  // The slots of the values the lines read of the electrode, and of the location.
  std::vector<const ParamSlot*> electrodeSlots;
  std::vector<const ParamSlot*> locationSlots;

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The slots' lists point into the lines' memos.
  SectionMemos(const SectionMemos&) = delete;
  SectionMemos& operator=(const SectionMemos&) = delete;

  explicit SectionMemos(const std::vector<PlannedLine>& planned)
      : lines(planned.size()), runAt(planned.size(), kNone) {
    for (std::size_t i = 0; i < planned.size(); ++i) {
      const PlannedLine& line = planned[i];
      if (line.form == Form::WearLine) {
        for (std::size_t k = 0; k < 3; ++k) lines[i].slots[k] = ParamSlot(line.wearAttributes[k]);
      } else {
        lines[i].slots[0] = ParamSlot(line.attribute);
      }
    }
    for (std::size_t i = 0; i < planned.size(); ++i) {
      if (!OfItemAlone(planned[i].form) || planned[i].of == Of::Component) continue;
      auto& slots = planned[i].of == Of::Electrode ? electrodeSlots : locationSlots;
      for (const ParamSlot& slot : lines[i].slots) {
        if (!slot.Name().empty()) slots.push_back(&slot);
      }
    }
    for (std::size_t i = 0; i < planned.size();) {
      if (!SameForTheElectrode(planned[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < planned.size() && SameForTheElectrode(planned[end])) ++end;
      runAt[i] = kept.size();
      kept.push_back(KeptLines{.begin = i, .end = end});
      i = end;
    }
  }
};

// What one section is written from; the electrode and location are absent in the component's.
struct Scope {
  const SPVItem* component = nullptr;
  const SPVItem* electrode = nullptr;
  const SPVItem* location = nullptr;
  std::int16_t electrodeIndex = 0;
  std::int16_t locationIndex = 0;
  std::array<double, 3> blankOrigin{};
  // The electrode's blank kind and the location's trajectory kind, read at the first line that
  // asks.
  mutable std::optional<bool> cylindrical{};
  mutable std::optional<bool> linearTrajectory{};

  const SPVItem& ItemOfLine(Of of) const {
    const SPVItem* item = of == Of::Component   ? component
                          : of == Of::Electrode ? electrode
                                                : location;
    if (!item) throw std::logic_error("the line's item is not part of this section");
    return *item;
  }
};

const Variant& Value(const SPVItem& item, std::string_view zorName) {
  return Param(item, zorName).Value;
}

// The parameter of the slot's name; throws as Param does when the item has none.
const Parameter& SlotParam(const SPVItem& item, const ParamSlot& slot) {
  if (const Parameter* found = slot.In(item)) return *found;
  return Param(item, slot.Name());
}

// The location page stores a list position: a number, as a number or as text. Empty text or a
// word fails, as the conversion to a truth value does.
bool TruthValue(const Variant& value) {
  if (value.isBool()) return value.boolean();
  if (value.isText()) {
    if (EqualsNoCase(value.text(), "True")) return true;
    if (EqualsNoCase(value.text(), "False")) return false;
  }
  return Vb::CDbl(value) != 0;
}

bool IsCylindrical(const SPVItem& electrode) {
  return Vb::UCase(AsText(Value(electrode, "RAVODAV::BLANK_TYPE"))) == "CYLINDRICAL";
}

bool IsLinearTrajectory(const SPVItem& location) {
  return AsText(Value(location, "SPV::AGIE_TRAJTYPE")) == "Linear";
}

bool Applies(When when, const Scope& scope) {
  switch (when) {
    case When::Always:
      return true;
    case When::Cylindrical:
    case When::NotCylindrical:
      if (!scope.cylindrical) scope.cylindrical = IsCylindrical(scope.ItemOfLine(Of::Electrode));
      return *scope.cylindrical == (when == When::Cylindrical);
    case When::LinearTrajectory:
      if (!scope.linearTrajectory) {
        scope.linearTrajectory = IsLinearTrajectory(scope.ItemOfLine(Of::Location));
      }
      return *scope.linearTrajectory;
  }
  return false;
}

std::string Code4(std::int16_t code) {
  return Vb::Format(static_cast<double>(code), "0000");
}

// ComboCode, remembered for the value last seen in the line's list.
std::int16_t LineComboCode(const Parameter& param, LineMemo& memo) {
  const bool text = param.Value.isText();
  if (text && param.CmbxValList.get() == memo.list && memo.list &&
      param.Value.text() == memo.listValue) {
    return memo.code;
  }
  const std::int16_t code = ComboCode(param);
  memo.list = text ? param.CmbxValList.get() : nullptr;
  if (text) memo.listValue = param.Value.text();
  memo.code = code;
  return code;
}

void PutValue(std::string& out, const PlannedLine& line, LineMemo& memo, const Scope& scope) {
  const SPVItem& item = scope.ItemOfLine(line.of);
  auto value = [&]() -> const Variant& { return SlotParam(item, memo.slots[0]).Value; };
  auto comboCode = [&] { return LineComboCode(SlotParam(item, memo.slots[0]), memo); };
  switch (line.form) {
    case Form::Line:
      return;
    case Form::ElectrodeHeader:
      out = Code4(scope.electrodeIndex) + ":" +
            Vb::Format(static_cast<double>(scope.locationIndex), "00") + "]";
      return;
    case Form::MachiningHeader:
      out = std::to_string(scope.electrodeIndex) + "_" + std::to_string(scope.locationIndex) + "]";
      return;
    case Form::Units:
      out = item.Units == 1.0 ? "UNITS = Millimeter" : "UNITS = Inch";
      return;
    case Form::ItemName:
      out = item.ItemName;
      return;
    case Form::ItemNameWithoutDashes:
      out = ReplaceAll(item.ItemName, "-", "");
      return;
    case Form::Stored:
      out = Vb::PrintItem(value());
      return;
    case Form::Text:
      out = AsText(value());
      return;
    case Form::Trimmed:
      out = Vb::Trim(AsText(value()));
      return;
    case Form::Upper:
      out = Vb::UCase(AsText(value()));
      return;
    case Form::D4:
      out = F4(value());
      return;
    case Form::D4PerUnit:
      out = F4(Vb::CDbl(value()) / gUnitFactor);
      return;
    case Form::L4:
      out = Code4(comboCode());
      return;
    case Form::LN:
      out = Vb::PrintItem(comboCode());
      return;
    case Form::OrbitCode: {
      const std::int16_t code = comboCode();
      out = Vb::PrintItem(static_cast<std::int16_t>(code == 3 ? 4 : code));
      return;
    }
    case Form::SpaceTrack:
      out = TruthValue(value()) ? "T" : "F";
      return;
    case Form::BlankOriginX:
      out = F4(scope.blankOrigin[0] / gUnitFactor);
      return;
    case Form::BlankOriginY:
      out = F4(scope.blankOrigin[1] / gUnitFactor);
      return;
    case Form::BlankOriginZ:
      out = F4(scope.blankOrigin[2] / gUnitFactor);
      return;
    case Form::WearLine: {
      if (!line.pass) throw std::logic_error("a wear line belongs to a pass");
      out = AsText(SlotParam(item, memo.slots[0]).Value);
      out += ',';
      out += F4(SlotParam(item, memo.slots[1]).Value);
      out += ',';
      out += line.pass->wearFlag;
      out += ',';
      out += AsText(SlotParam(item, memo.slots[2]).Value);
      return;
    }
  }
}

void PutLine(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += value;
  out += "\r\n";
}

void PutLine(AtomicTextFile& file, std::string_view key, std::string_view value) {
  file.Write(key);
  file.WriteLine(value);
}

template <class Out>
void WriteLine(Out& out, const PlannedLine& line, LineMemo& memo, std::string& value,
               const Scope& scope) {
  if (line.when != When::Always && !Applies(line.when, scope)) return;
  value.clear();
  PutValue(value, line, memo, scope);
  PutLine(out, line.key, value);
}

// The run's lines as made for the scope's electrode and component, made first when the run
// last wrote for others. Lines made before one that cannot be are written all the same.
void WriteKeptLines(AtomicTextFile& file, const std::vector<PlannedLine>& lines,
                    SectionMemos& memos, KeptLines& run, const Scope& scope) {
  // A scope always has its component: a run not made whole is made again.
  if (!run.component || run.component != scope.component || run.electrode != scope.electrode) {
    run.component = nullptr;
    run.text.clear();
    try {
      for (std::size_t i = run.begin; i < run.end; ++i) {
        WriteLine(run.text, lines[i], memos.lines[i], memos.value, scope);
      }
    } catch (const std::exception&) {
      file.Write(run.text);
      throw;
    }
    run.component = scope.component;
    run.electrode = scope.electrode;
  }
  file.Write(run.text);
}

// Asks the memory for the values that lines read of an item, so that they arrive together
// while the lines before them are made.
void AskForValues(const SPVItem& item, const std::vector<const ParamSlot*>& slots) {
  for (const ParamSlot* slot : slots) {
    if (const Parameter* param = slot->In(item)) PrefetchValue(*param);
  }
}

// Throws at the first line that cannot be written.
void WriteLines(AtomicTextFile& file, const std::vector<PlannedLine>& lines, SectionMemos& memos,
                const Scope& scope) {
  for (std::size_t i = 0; i < lines.size();) {
    if (const std::size_t run = memos.runAt[i]; run != SectionMemos::kNone) {
      WriteKeptLines(file, lines, memos, memos.kept[run], scope);
      i = memos.kept[run].end;
      continue;
    }
    WriteLine(file, lines[i], memos.lines[i], memos.value, scope);
    ++i;
  }
}

void WriteSpares(AtomicTextFile& file, const SPVItem& item, SpareSlots& spareSlots) {
  if (!WriteSpareLines(file, item, OnFailure::Stop, spareSlots)) {
    throw std::runtime_error("a spare cannot be read");
  }
}

class AgieWriter : public FamilyWriter {
 public:
  bool Begin(Level level, AtomicTextFile& file, const SPVItem& item) override {
    if (level == Level::Component) WriteComponentSection(file, item);
    if (level == Level::Location) WriteLocationSections(file, item);
    return true;
  }
  // An electrode's spare lines come after its last location.
  bool End(Level level, AtomicTextFile& file, const SPVItem& item) override {
    if (level == Level::Electrode) WriteSpares(file, item, spareSlots_);
    return true;
  }

 private:
  void WriteComponentSection(AtomicTextFile& file, const SPVItem& component) {
    WriteLines(file, plan_.component, component_, Scope{.component = &component});
    WriteSpares(file, component, spareSlots_);
  }

  void WriteLocationSections(AtomicTextFile& file, const SPVItem& location) {
    // A run meets an electrode's locations one after the other.
    if (!electrodeItem_ || location.ParentName != electrodeName_) {
      const SPVItem& electrode = ItemOf(location.ParentName);
      const SPVItem& ucs = ItemOf(electrode.ParentName);
      componentItem_ = &ItemOf(ucs.ParentName);
      electrodeItem_ = &electrode;
      electrodeName_ = location.ParentName;
      electrodeIndex_ = GetElectrodeIndex(electrode);
      electrodePlacement_ = GetElectrodePlacement(electrode);
      AskForValues(electrode, electrode_.electrodeSlots);
    }
    const SPVItem& electrode = *electrodeItem_;
    AskForValues(location, electrode_.locationSlots);
    AskForValues(location, machining_.locationSlots);
    const Scope scope{.component = componentItem_,
                      .electrode = &electrode,
                      .location = &location,
                      .electrodeIndex = electrodeIndex_,
                      .locationIndex = GetLocationIndex(location),
                      .blankOrigin = GetBurnBlankOrigin(location, electrodePlacement_)};
    WriteLines(file, plan_.electrode, electrode_, scope);
    WriteLines(file, plan_.machining, machining_, scope);
    WriteSpares(file, location, spareSlots_);
  }

  const Plan& plan_ = ThePlan();
  SectionMemos component_{plan_.component};
  SectionMemos electrode_{plan_.electrode};
  SectionMemos machining_{plan_.machining};
  std::string electrodeName_;
  const SPVItem* electrodeItem_ = nullptr;
  const SPVItem* componentItem_ = nullptr;
  std::int16_t electrodeIndex_ = 0;
  ElectrodePlacement electrodePlacement_;
  SpareSlots spareSlots_;
};

using Entries = FamilyEntries<AgieWriter>;

}  // namespace

Family AgieFamily() {
  return Entries::Row({.name = "AGIE (WINSTAT)", .filter = "AGIE format *erp| *.erp"});
}

bool WriteAgieFile(const std::filesystem::path& path) {
  return Entries::File(path);
}

bool WriteAgieComponent(AtomicTextFile& file, const SPVItem& component) {
  return Entries::Component(file, component);
}

bool WriteAgieUcs(AtomicTextFile& file, const SPVItem& ucs) {
  return Entries::Ucs(file, ucs);
}

bool WriteAgieElectrode(AtomicTextFile& file, const SPVItem& electrode) {
  return Entries::Electrode(file, electrode);
}

bool WriteAgieLocation(AtomicTextFile& file, const SPVItem& location) {
  return Entries::Location(file, location);
}

}  // namespace sparvo::Output
