#include "output/Standard.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/Globals.h"
#include "output/Family.h"
#include "output/Output.h"
#include "util/Attempt.h"
#include "util/Vb.h"

namespace sparvo::Output {
namespace {

// How a line of the location section gets its value.
enum class Get {
  Header,  // "eeee:ll]": the electrode's running number and the location's number
  Names,   // electrode name ":" location name
  ElectrodeName,
  LocationName,
  Nothing,       // the line ends after its key
  Units,         // "UNITS = MM" or "UNITS = INCH" by the electrode's unit
  Trimmed,       // the parameter as text, blanks trimmed
  AsStored,      // the parameter as text
  Upper,         // the parameter as text, upper case
  F4,            // the parameter with the pattern "0.0000"
  F4PerUnit,     // the parameter divided by the unit factor, "0.0000"
  BlankOriginX,  // the burn blank origin divided by the unit factor, "0.0000"
  BlankOriginY,
  BlankOriginZ,
  BlankBottomZ,  // base height + (blank origin Z / unit factor - blank height), "0.0000"
};

// Whose parameter a line reads.
enum class Of { Electrode, Location };

// Lines that belong to one kind of blank only.
enum class Blank { Any, Cylindrical, Other };

struct SectionLine {
  std::string_view key;
  Get get;
  Of of = Of::Electrode;
  std::string_view attribute = {};  // the parameter
  Blank blank = Blank::Any;
};

// The location section down to the burn UCS origin; the trajectory block follows.
constexpr SectionLine kLocationLines[] = {
    {"[ELECTRODE_", Get::Header},
    {"NAME = ", Get::Names},
    {"ELECTRODE NAME = ", Get::ElectrodeName},
    {"LOCATION NAME = ", Get::LocationName},
    {"FILE_NAME = ", Get::Nothing},
    {"", Get::Units},
    {"COMMENT = ", Get::Trimmed, Of::Electrode, "RAVODAV::EL_NOTE"},
    {"BLANK_TYPE = ", Get::AsStored, Of::Electrode, "RAVODAV::BLANK_TYPE"},
    {"BLANK_ORIGIN_X = ", Get::BlankOriginX},
    {"BLANK_ORIGIN_Y = ", Get::BlankOriginY},
    {"BLANK_ORIGIN_Z = ", Get::BlankOriginZ},
    {"BLANK_HEIGHT = ", Get::F4, Of::Electrode, "RAVODAV::BLANK_HEIGHT"},
    {"BASE_HEIGHT = ", Get::F4, Of::Electrode, "RAVODAV::BASE_HEIGHT"},
    {"BLANK_BOTTOM_Z = ", Get::BlankBottomZ},
    {"BLANK_CLEARANCE = ", Get::F4, Of::Electrode, "RAVODAV::BLANK_CLEARANCE"},
    {"BLANK_ALLOWANCE = ", Get::F4, Of::Electrode, "RAVODAV::BLANK_ALLOWANCE"},
    {"BLANK_DIAMETER = ", Get::F4, Of::Electrode, "RAVODAV::BLANK_LENGTH", Blank::Cylindrical},
    {"BLANK_LENGTH = ", Get::F4, Of::Electrode, "RAVODAV::BLANK_LENGTH", Blank::Other},
    {"BLANK_WIDTH = ", Get::F4, Of::Electrode, "RAVODAV::BLANK_WIDTH", Blank::Other},
    {"BLANK_ROTATE = ", Get::F4, Of::Electrode, "RAVODAV::BLANK_ROTATE"},
    {"MATERIAL = ", Get::F4, Of::Electrode, "RAVODAV::MATERIAL"},
    {"TOP_Z = ", Get::F4PerUnit, Of::Electrode, "RAVODAV::TOP_Z"},
    {"BOTTOM_Z = ", Get::F4PerUnit, Of::Electrode, "RAVODAV::BOTTOM_Z"},
    {"EDMPOS_STARTPOINT_X = ", Get::F4, Of::Location, "SPARVO::StartX"},
    {"EDMPOS_STARTPOINT_Y = ", Get::F4, Of::Location, "SPARVO::StartY"},
    {"EDMPOS_STARTPOINT_Z = ", Get::F4, Of::Location, "SPARVO::StartZ"},
    {"EDMPOS_STARTPOINT_C = ", Get::F4, Of::Location, "SPARVO::StartCAng"},
    {"BURN_UCS_ORIGIN_X = ", Get::F4, Of::Location, "SPARVO::EndX"},
    {"BURN_UCS_ORIGIN_Y = ", Get::F4, Of::Location, "SPARVO::EndY"},
    {"BURN_UCS_ORIGIN_Z = ", Get::F4, Of::Location, "SPARVO::EndZ"},
};

constexpr SectionLine kRotationLine = {"BURN_UCS_ROTATION = ", Get::F4, Of::Location,
                                       "SPARVO::EndCAng"};

// Six lines per stage: the key, the stage's suffix, " = " and the electrode's parameter of that
// stage (the attribute followed by the stage number).
constexpr SectionLine kStageLines[] = {
    {"QUANT_", Get::Upper, Of::Electrode, "RAVODAV::QUANTITY_"},
    {"ORBIT_TYPE_", Get::Upper, Of::Electrode, "RAVODAV::ORBIT_TYPE_"},
    {"ORBIT_VALUE_", Get::F4, Of::Electrode, "RAVODAV::ORBIT_VALUE_"},
    {"SPARK_GAP_", Get::F4, Of::Electrode, "RAVODAV::SPARK_GAP_"},
    {"ORBIT_OFFSET_", Get::F4, Of::Electrode, "RAVODAV::OFFSET_"},
    {"MATERIAL_", Get::F4, Of::Electrode, "RAVODAV::MATERIAL_"},
};

// Rough, pre-finish, finish, polish: stages 1 to 4, each with its key suffix and number.
constexpr std::string_view kStageKeySuffixes[] = {"RO = ", "PF = ", "F = ", "POL = "};
constexpr std::string_view kStageNumbers[] = {"1", "2", "3", "4"};

const Variant& Value(const SPVItem& item, std::string_view zorName) {
  return Param(item, zorName).Value;
}

// A value taking part in a sum or a division: a text that is not a number fails the line.
double Number(const SPVItem& item, std::string_view zorName) {
  return Vb::CDbl(Value(item, zorName));
}

std::string UnitsLine(const SPVItem& item) {
  return item.Units == 1.0 ? "UNITS = MM" : "UNITS = INCH";
}

bool IsCylindrical(const SPVItem& electrode) {
  try {
    return EqualsNoCase(AsText(Value(electrode, "RAVODAV::BLANK_TYPE")), "CYLINDRICAL");
  } catch (const std::exception&) {
    return true;
  }
}

std::string Point(const std::array<double, 3>& point) {
  return F4(point[0] / gUnitFactor) + " , " + F4(point[1] / gUnitFactor) + " , " +
         F4(point[2] / gUnitFactor);
}

void WriteTrajectory(AtomicTextFile& file, const SPVItem& location) {
  if (location.MotionList.empty()) return;
  file.WriteLine("[TRAJECTORY]");
  for (const MotionEntry& step : location.MotionList) {
    if (step.Angle == 0) {
      file.WriteLine("STEP_Linear_Start = " + Point(step.FromPoint));
      file.WriteLine("STEP_Linear_End = " + Point(step.ToPoint));
    } else {
      file.WriteLine("STEP_ANGLE = " + F4(step.Angle));
    }
  }
}

// The lines of a section that can repeat, numbered: the location lines, the rotation line, then
// the stage lines stage by stage.
constexpr std::size_t kRotationLineNumber = std::size(kLocationLines);
constexpr std::size_t kLineCount =
    kRotationLineNumber + 1 + std::size(kStageNumbers) * std::size(kStageLines);

// Whether the line's value is made from the electrode's parameter alone.
bool OfElectrodeAlone(const SectionLine& line) {
  if (line.of != Of::Electrode) return false;
  switch (line.get) {
    case Get::Trimmed:
    case Get::AsStored:
    case Get::Upper:
    case Get::F4:
    case Get::F4PerUnit:
      return true;
    default:
      return false;
  }
}

// What one location section is written from.
struct Section {
  const SPVItem& electrode;
  const SPVItem& location;
  std::string header;
  std::array<double, 3> origin;
  bool cylindrical;
  RepeatedValues* repeated;  // null: every value is made afresh

  std::string ValueOf(const SectionLine& line, std::string_view attribute) const {
    const SPVItem& item = line.of == Of::Location ? location : electrode;
    switch (line.get) {
      case Get::Header:
        return header;
      case Get::Names:
        return electrode.ItemName + ":" + location.ItemName;
      case Get::ElectrodeName:
        return electrode.ItemName;
      case Get::LocationName:
        return location.ItemName;
      case Get::Nothing:
        return "";
      case Get::Units:
        return UnitsLine(electrode);
      case Get::Trimmed:
        return Vb::Trim(AsText(Value(item, attribute)));
      case Get::AsStored:
        return AsText(Value(item, attribute));
      case Get::Upper:
        return Vb::UCase(AsText(Value(item, attribute)));
      case Get::F4:
        return F4(Value(item, attribute));
      case Get::F4PerUnit:
        return F4(Number(item, attribute) / gUnitFactor);
      case Get::BlankOriginX:
        return F4(origin[0] / gUnitFactor);
      case Get::BlankOriginY:
        return F4(origin[1] / gUnitFactor);
      case Get::BlankOriginZ:
        return F4(origin[2] / gUnitFactor);
      case Get::BlankBottomZ:
        return F4(Number(electrode, "RAVODAV::BASE_HEIGHT") +
                  (Number(electrode, "RAVODAV::BLANK_ORIGIN_Z") / gUnitFactor -
                   Number(electrode, "RAVODAV::BLANK_HEIGHT")));
    }
    return "";
  }

  // The line, or none when its value cannot be had.
  // A stage line's key and attribute take the stage's suffix and number.
  void Put(AtomicTextFile& file, std::size_t number, const SectionLine& line,
           std::string_view keySuffix = "", std::string_view attributeSuffix = "") const {
    if (line.blank == Blank::Cylindrical && !cylindrical) return;
    if (line.blank == Blank::Other && cylindrical) return;
    RepeatedValues* keeping = repeated && OfElectrodeAlone(line) ? repeated : nullptr;
    const std::string* kept = keeping ? keeping->Find(number, electrode) : nullptr;
    SkipOnFailure([&] {
      const std::string value =
          kept ? *kept
               : ValueOf(line, attributeSuffix.empty()
                                   ? line.attribute
                                   : JoinedName(line.attribute, attributeSuffix));
      file.Write(line.key);
      file.Write(keySuffix);
      file.WriteLine(value);
      if (keeping && !kept) keeping->Keep(number, electrode, value);
    });
  }
};

void WriteComponentSection(AtomicTextFile& file, const SPVItem& component) {
  file.WriteLine("[COMPONENT]");
  file.WriteLine("NAME = " + component.ItemName);
  file.WriteLine("FILE_NAME = ");
  file.WriteLine("MATERIAL = " + AsText(Value(component, "RAVODAV::MATERIAL")));
  file.WriteLine(UnitsLine(component));
  file.WriteLine("NOTE = " + AsText(Value(component, "RAVODAV::NOTE")));
  if (!WriteSpareLines(file, component)) throw std::runtime_error("a spare cannot be read");
}

bool WriteLocationSection(AtomicTextFile& file, const SPVItem& location,
                          RepeatedValues* repeated = nullptr) {
  const SPVItem* found = nullptr;
  try {
    found = &ItemOf(location.ParentName);
  } catch (const std::exception&) {
    return false;
  }
  const SPVItem& electrode = *found;
  const Section section{electrode,
                        location,
                        Vb::Format(GetElectrodeIndex(electrode), "0000") + ":" +
                            Vb::Format(GetLocationIndex(location), "00") + "]",
                        GetBurnBlankOrigin(location),
                        IsCylindrical(electrode),
                        repeated};
  for (std::size_t i = 0; i < std::size(kLocationLines); ++i) {
    section.Put(file, i, kLocationLines[i]);
  }
  WriteTrajectory(file, location);
  section.Put(file, kRotationLineNumber, kRotationLine);
  std::size_t number = kRotationLineNumber + 1;
  for (std::size_t stage = 0; stage < std::size(kStageNumbers); ++stage) {
    for (const SectionLine& line : kStageLines) {
      section.Put(file, number++, line, kStageKeySuffixes[stage], kStageNumbers[stage]);
    }
  }
  WriteSpareLines(file, electrode, OnFailure::SkipLine);
  WriteSpareLines(file, location, OnFailure::SkipLine);
  return true;
}

class StandardWriter : public FamilyWriter {
 public:
  bool Begin(Level level, AtomicTextFile& file, const SPVItem& item) override {
    if (level == Level::Component) WriteComponentSection(file, item);
    if (level == Level::Location) return WriteLocationSection(file, item, &repeated_);
    return true;
  }

 private:
  RepeatedValues repeated_{kLineCount};
};

using Entries = FamilyEntries<StandardWriter, WriteStandardLocationFile>;

}  // namespace

Family StandardFamily() {
  return Entries::Row({.name = "<Standard>", .filter = "ERP format *erp| *.erp"});
}

bool WriteStandardLocation(AtomicTextFile& file, const SPVItem& location) {
  return WriteLocationSection(file, location);
}

bool WriteStandardLocationFile(const SPVItem& location, const std::filesystem::path& folder,
                               std::int16_t locationCount) {
  std::string name = location.ParentName;
  if (locationCount > 1) name += "_" + location.ItemName;
  return WriteFileInFolder(location, folder, Vb::UCase(name + ".erp"),
                           [&](AtomicTextFile& file) { WriteStandardLocation(file, location); });
}

// The entry names.

bool WriteStandardFile(const std::filesystem::path& path) {
  return Entries::File(path);
}
bool WriteStandardComponent(AtomicTextFile& file, const SPVItem& component) {
  return Entries::Component(file, component);
}
bool WriteStandardUcs(AtomicTextFile& file, const SPVItem& ucs) {
  return Entries::Ucs(file, ucs);
}
bool WriteStandardElectrode(AtomicTextFile& file, const SPVItem& electrode) {
  return Entries::Electrode(file, electrode);
}
void WriteStandardMultiFiles() {
  Entries::MultiFiles();
}
bool WriteStandardFilesOfComponent(const SPVItem& component, const std::filesystem::path& folder) {
  return Entries::FilesOfComponent(component, folder);
}
bool WriteStandardFilesOfUcs(const SPVItem& ucs, const std::filesystem::path& folder) {
  return Entries::FilesOfUcs(ucs, folder);
}
bool WriteStandardFilesOfElectrode(const SPVItem& electrode, const std::filesystem::path& folder) {
  return Entries::FilesOfElectrode(electrode, folder);
}

}  // namespace sparvo::Output
