#include "output/Ingersoll.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "model/Globals.h"
#include "output/Output.h"
#include "util/Vb.h"

namespace sparvo::Output {
namespace {

// The variant by the save dialog's filter index.
enum class Format { Full, Standard, Minimal };

Format FormatOf(FilterIndex variant) {
  if (variant == 1) return Format::Full;
  if (variant == 2) return Format::Standard;
  return Format::Minimal;
}

// Which records carry a line.
enum class In {
  Every,
  Technology,        // the full and the standard variant
  FirstOfElectrode,  // the full variant; the standard one in the first record of an electrode
  Full,
};

// Whose parameter a line writes.
enum class Of { Component, Electrode, Location };

// How a line gets its value. Values follow their key directly, numbers in the general form.
enum class Get {
  ComponentName,
  Text,
  EndUnlessAtStart,  // the end value; the key alone outside the full variant when end = start
  ElectrodeLines,    // the numbered electrode and undersize lines
  FirstWord,         // the code in front of a value made of a code, a blank and a description
  MachineCode,       // the first word; no line at all for an empty value
  ListIndex,         // the value's index in the parameter's list, -1 when not in it
  ListIndexPlusOne,
  Depth,     // the value divided by the unit factor, without its sign, "0.0000"
  Cavities,  // the cavity list, once per run
  Nothing,   // the empty line that ends a record
};

struct RecordLine {
  std::string_view key;
  Get get;
  Of of = Of::Location;
  std::string_view attribute = {};
  In in = In::Every;
  std::string_view startAttribute = {};  // for Get::EndUnlessAtStart
};

constexpr RecordLine kRecord[] = {
    {"Workpiece:", Get::ComponentName},
    {"SX=", Get::Text, Of::Location, "SPARVO::StartX"},
    {"SY=", Get::Text, Of::Location, "SPARVO::StartY"},
    {"SZ=", Get::Text, Of::Location, "SPARVO::StartZ"},
    {"SC=", Get::Text, Of::Location, "SPARVO::StartCAng"},
    {"DX=", Get::EndUnlessAtStart, Of::Location, "SPARVO::EndX", In::Every, "SPARVO::StartX"},
    {"DY=", Get::EndUnlessAtStart, Of::Location, "SPARVO::EndY", In::Every, "SPARVO::StartY"},
    {"DZ=", Get::Text, Of::Location, "SPARVO::EndZ"},
    {"DC=", Get::EndUnlessAtStart, Of::Location, "SPARVO::EndCAng", In::Every, "SPARVO::StartCAng"},
    {"", Get::ElectrodeLines, Of::Electrode},
    {"Orbit: ", Get::FirstWord, Of::Electrode, "SPV::INGR_ORBIT"},
    {"EdmTechnology:", Get::Text, Of::Component, "SPV::INGR_TECHNOLOGY", In::Technology},
    {"EdmWpMaterial=", Get::ListIndex, Of::Component, "RAVODAV::MATERIAL", In::FirstOfElectrode},
    {"EdmElGeometry=", Get::ListIndex, Of::Electrode, "SPV::INGR_ELEC_GEOM", In::FirstOfElectrode},
    {"EdmFrontArea=", Get::Text, Of::Electrode, "SPV::INGR_AREA", In::FirstOfElectrode},
    {"EdmDepth=", Get::Depth, Of::Electrode, "RAVODAV::BOTTOM_Z", In::FirstOfElectrode},
    {"EdmBigArea=", Get::ListIndex, Of::Electrode, "SPV::INGR_BIGLATERALAREA",
     In::FirstOfElectrode},
    {"EdmSurfaceVdi=", Get::Text, Of::Electrode, "SPV::INGR_QLTY_TRGT_VDI", In::FirstOfElectrode},
    {"EdmPriority=", Get::ListIndex, Of::Electrode, "SPV::INGR_BURN_PRIORITY",
     In::FirstOfElectrode},
    {"EdmFlushing=", Get::ListIndex, Of::Electrode, "SPV::INGR_FLUSHING", In::FirstOfElectrode},
    {"EdmFlushingDetail=", Get::ListIndex, Of::Electrode, "SPV::INGR_FLUSHING_DETAILS",
     In::FirstOfElectrode},
    {"EdmElMaterial=", Get::ListIndex, Of::Electrode, "RAVODAV::MATERIAL", In::FirstOfElectrode},
    {"1.EdmElUndersize=", Get::Text, Of::Electrode, "RAVODAV::SPARK_GAP_1", In::FirstOfElectrode},
    {"2.EdmElUndersize=", Get::Text, Of::Electrode, "RAVODAV::SPARK_GAP_2", In::FirstOfElectrode},
    {"3.EdmElUndersize=", Get::Text, Of::Electrode, "RAVODAV::SPARK_GAP_3", In::Full},
    {"4.EdmElUndersize=", Get::Text, Of::Electrode, "RAVODAV::SPARK_GAP_4", In::Full},
    {"EdmStartBiting=", Get::ListIndex, Of::Location, "SPV::INGR_BITING", In::FirstOfElectrode},
    {"EdmTaperAngle=", Get::Text, Of::Electrode, "SPV::INGE_TAPER_ANGLE", In::Full},
    {"EdmElLength=", Get::Text, Of::Electrode, "SPV::INGE_ELEC_LENGTH", In::Full},
    {"EdmWpLocation=", Get::ListIndex, Of::Component, "SPV::INGR_LOCALITY", In::FirstOfElectrode},
    {"EdmTipAngle=", Get::Text, Of::Electrode, "SPV::INGE_TIP_ANGLE", In::FirstOfElectrode},
    {"MtcElGeomSpecial=", Get::ListIndex, Of::Electrode, "SPV::INGR_ELEC_GEOMSPCL",
     In::FirstOfElectrode},
    {"MtcFinishSwitch=", Get::ListIndexPlusOne, Of::Electrode, "SPV::INGR_FINISH_SWITCH",
     In::FirstOfElectrode},
    {"MCode1=", Get::MachineCode, Of::Location, "SPV::INGR_MACHINE_COD1", In::Full},
    {"MCode2=", Get::MachineCode, Of::Location, "SPV::INGR_MACHINE_COD2", In::Full},
    {"MCode3=", Get::MachineCode, Of::Location, "SPV::INGR_MACHINE_COD3", In::Full},
    {"1.ISO before Stpos:", Get::Text, Of::Location, "SPV::INGR_ISO_BEFORPOS", In::Full},
    {"1.ISO before EDM:", Get::Text, Of::Location, "SPV::INGR_ISO_BEFOREDM", In::Full},
    {"1.ISO after EDM:", Get::Text, Of::Location, "SPV::INGR_ISO_AFTEREDM", In::Full},
    // The controller reads these keys with their blanks as they stand.
    {"1. Rotation C: ", Get::Text, Of::Location, "SPV::INGR_ROTAT_C", In::Full},
    {"1. Sequ no =", Get::Text, Of::Electrode, "SPV::INGR_SEQNO1", In::Full},
    {"2. Sequ no =", Get::Text, Of::Electrode, "SPV::INGR_SEQNO2", In::Full},
    {"3. Sequ no =", Get::Text, Of::Electrode, "SPV::INGR_SEQNO3", In::Full},
    {"4. Sequ no =", Get::Text, Of::Electrode, "SPV::INGR_SEQNO4", In::Full},
    {"", Get::Cavities, Of::Component, "SPV::INGR_POS_LIST", In::Full},
    {"WP Pos List=", Get::Text, Of::Component, "SPV::INGR_WP_POS_LIST", In::Full},
    {"", Get::Nothing},
};

constexpr std::string_view kCavityCoordinates[] = {
    "CavityListX=", "CavityListY=", "CavityListZ=", "CavityListC="};

// What one record is written from.
struct Record {
  const SPVItem& component;
  const SPVItem& electrode;
  const SPVItem& location;
  Format format;
  bool firstLocation;

  bool Carries(const RecordLine& line) const {
    switch (line.in) {
      case In::Every:
        return true;
      case In::Technology:
        return format != Format::Minimal;
      case In::FirstOfElectrode:
        return format == Format::Full || (format == Format::Standard && firstLocation);
      case In::Full:
        return format == Format::Full;
    }
    return false;
  }

  const SPVItem& Owner(Of of) const {
    switch (of) {
      case Of::Component:
        return component;
      case Of::Electrode:
        return electrode;
      case Of::Location:
        break;
    }
    return location;
  }

  std::string Text(Of of, std::string_view attribute) const {
    return AsText(Param(Owner(of), attribute).Value);
  }

  // The numbered lines of the electrode values that are filled; all four in the full variant.
  void WriteElectrodeLines(AtomicTextFile& file) const {
    int m = 0;
    for (char k = '1'; k <= '4'; ++k) {
      const std::string name = Text(Of::Electrode, std::string("SPV::INGR_ELEC") + k);
      if (name.empty() && format != Format::Full) continue;
      const std::string undersize = Text(Of::Electrode, std::string("SPV::INGR_UNDERSZ") + k);
      const std::string number = std::to_string(++m);
      file.WriteLine(number + ".Electrode:" + name + " " + number + ".Undersize=" + undersize);
    }
  }

  void Write(AtomicTextFile& file, const RecordLine& line) const {
    const std::string key(line.key);
    switch (line.get) {
      case Get::ComponentName:
        file.WriteLine(key + component.ItemName);
        return;
      case Get::Text:
        file.WriteLine(key + Text(line.of, line.attribute));
        return;
      case Get::EndUnlessAtStart: {
        // The subtraction is made in every variant: a value that is no number fails the record.
        const SPVItem& item = Owner(line.of);
        const Variant& end = Param(item, line.attribute).Value;
        const double moved = Vb::CDbl(end) - Vb::CDbl(Param(item, line.startAttribute).Value);
        file.WriteLine(key + (moved != 0 || format == Format::Full ? AsText(end) : ""));
        return;
      }
      case Get::ElectrodeLines:
        WriteElectrodeLines(file);
        return;
      case Get::FirstWord:
        file.WriteLine(key + GetFirstWord(Text(line.of, line.attribute)));
        return;
      case Get::MachineCode: {
        const std::string code = Text(line.of, line.attribute);
        if (!code.empty()) file.WriteLine(key + GetFirstWord(code));
        return;
      }
      case Get::ListIndex:
        file.WriteLine(key + std::to_string(ComboIndex(Param(Owner(line.of), line.attribute))));
        return;
      case Get::ListIndexPlusOne:
        file.WriteLine(key + std::to_string(ComboCode(Param(Owner(line.of), line.attribute))));
        return;
      case Get::Depth: {
        const double bottom = Vb::CDbl(Param(Owner(line.of), line.attribute).Value);
        file.WriteLine(key + F4(std::fabs(bottom / gUnitFactor)));
        return;
      }
      case Get::Cavities:
        if (!gIngrCavityListPending) return;
        WriteIngersollCavityList(Text(line.of, line.attribute), file);
        gIngrCavityListPending = false;
        return;
      case Get::Nothing:
        file.WriteLine(key);
        return;
    }
  }
};

class IngersollWriter : public FamilyWriter {
 public:
  explicit IngersollWriter(FilterIndex variant) : variant_(variant) {}

  bool Begin(Level level, AtomicTextFile& file, const SPVItem& item) override {
    if (level == Level::Electrode) firstLocation_ = true;
    if (level != Level::Location) return true;
    const bool written = WriteIngersollLocation(file, item, variant_, firstLocation_);
    firstLocation_ = false;
    return written;
  }

 private:
  FilterIndex variant_;
  // A walk that starts at a location writes it as the first of its electrode.
  bool firstLocation_ = true;
};

using Entries = FamilyEntries<IngersollWriter>;

}  // namespace

Family IngersollFamily() {
  return Entries::Row({.name = "INGERSOLL",
                       .filter = "Ingersoll format *zjq| *.zjq|"
                                 "Ingersoll standard format *ing| *.ing|"
                                 "Ingersoll minimal format *ing| *.ing|",
                       .startRun = [] { gIngrCavityListPending = true; }});
}

bool WriteIngersollLocation(AtomicTextFile& file, const SPVItem& location, FilterIndex variant,
                            bool firstLocation) {
  try {
    const Record record{ItemOf(gRootName), ItemOf(location.ParentName), location, FormatOf(variant),
                        firstLocation};
    for (const RecordLine& line : kRecord) {
      if (record.Carries(line)) record.Write(file, line);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void WriteIngersollCavityList(std::string_view cavityList, AtomicTextFile& file) {
  const std::vector<std::string> cells = ListCells(cavityList);
  constexpr std::size_t kCellsPerRow = 5;
  for (std::size_t row = 0; row + kCellsPerRow <= cells.size(); row += kCellsPerRow) {
    // Rows of one cavity follow each other under one name line; case counts.
    if (row == 0 || cells[row] != cells[row - kCellsPerRow]) {
      file.WriteLine("CavityList:" + cells[row]);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      file.WriteLine(std::string(kCavityCoordinates[k]) + cells[row + 1 + k]);
    }
  }
}

// The entry names.

bool WriteIngersollFile(const std::filesystem::path& path, FilterIndex variant) {
  return Entries::File(path, variant);
}
bool WriteIngersollComponent(AtomicTextFile& file, const SPVItem& component, FilterIndex variant) {
  return Entries::Component(file, component, variant);
}
bool WriteIngersollUcs(AtomicTextFile& file, const SPVItem& ucs, FilterIndex variant) {
  return Entries::Ucs(file, ucs, variant);
}
bool WriteIngersollElectrode(AtomicTextFile& file, const SPVItem& electrode, FilterIndex variant) {
  return Entries::Electrode(file, electrode, variant);
}

}  // namespace sparvo::Output
