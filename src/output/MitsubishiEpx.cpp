/*
 * Writes the Mitsubishi EPX files of version 0,9 and 1,0 from tables of Field lines, which
 * WriteLines fills from the component, electrode, location or holder slot held in a Where, plus
 * loops over the holder slots. Version 0,9 writes title, header, extension and file lines, then
 * per location a name line and one block per holder slot in use, each closed by the location's
 * point line, then "[end of file]". Version 1,0 restarts gMitsubishiEdmCount, writes header,
 * count, extension and file lines, then per electrode one "[edm<n>]" section per slot in use, each
 * followed by a comment and three point lines for every location. Each writer runs inside Guarded
 * and gives false once a child write has given false.
 */
#include <array>
#include <string>
#include <string_view>

#include "model/Globals.h"
#include "output/Mitsubishi.h"
#include "output/MitsubishiLines.h"
#include "util/Vb.h"

namespace sparvo::Output {
namespace {

using namespace Mitsubishi;

// The header and extension lines that both versions write.
constexpr Field kEpxHeader[] = {
    {"[header]", Get::Key},
    {"Version = ", Get::AsHeld, Of::Component, "SPV::MTSB_EPX_VER"},
    {"Sender = ", Get::Quoted, Of::Component, "SPV::MTSB_SENDER"},
    {"Receiver = ", Get::Quoted, Of::Component, "SPV::MTSB_RECEIVER"},
};
constexpr Field kEpxExtension[] = {
    {"[extension]", Get::Key},
    {"Title = ", Get::Quoted, Of::Component, "SPV::MTSB_TITLE"},
    {"Comment = ", Get::Quoted, Of::Component, "SPV::MTSB_COMMENT"},
    {"Piece = ", Get::AsHeld, Of::Component, "SPV::MTSB_NO_WRK_PIECE"},
};

// Only version 0,9 writes this title, and it comes before the header lines.
constexpr Field kEpx09Title[] = {{"EDM position information exchange file", Get::Key}};
constexpr Field kEpx09Files[] = {
    {"BMP = ", Get::Quoted, Of::Component, "SPV::MTSB_IMG_PATH"},
    {"DOC = ", Get::Quoted, Of::Component, "SPV::MTSB_DOC_PATH"},
    {"[edm]", Get::Key},
    // The whole count-and-info text.
    {"r_TotalNumber = ", Get::AsHeld, Of::Component, "SPV::MTSB_TOTAL_NUM"},
};

// Written once per location, before the first block of a slot in use.
constexpr Field kEpx09Name[] = {{"Name = ", Get::ElectrodeName}};

// One block per location and holder slot in use; the point line follows it.
constexpr Field kEpx09Block[] = {
    {"Holder = ", Get::HolderQuoted},
    {"Plane = ", Get::AsHeld, Of::Electrode, "SPV::MTSB_PLANE"},
    {"Clearance = ", Get::Fixed3PerUnit, Of::Electrode, "RAVODAV::BLANK_CLEARANCE"},
    {"", Get::WarnEmptyStartZ},
    {"StartDepth = ", Get::Fixed3, Of::Location, "SPV::MTSB_StartZ"},
    {"Cangle = ", Get::Fixed3, Of::Electrode, "SPV::MTSB_C_ANGL"},
    {"Bangle = ", Get::AsHeld, Of::Electrode, "SPV::MTSB_B_ANGL"},
    {"Note = ", Get::Quoted, Of::Electrode, "SPV::MTSB_NOTE"},
    {"a_Points = 1,5", Get::Key},
};

// The 1,0 writer opens one "[edm" section per holder slot in use, so the sections follow slots,
// not electrodes.
constexpr Field kEpx10Count[] = {{"ECount = ", Get::HolderCount}};
constexpr Field kEpx10Files[] = {
    {"Image = ", Get::Quoted, Of::Component, "SPV::MTSB_IMG_PATH"},
    // Two blanks before the equals sign here and one in the sections, as stored files have it.
    {"Geometry  = ", Get::Quoted, Of::Component, "SPV::MTSB_DOC_PATH"},
};

// One "[edm" section per holder slot in use, before the electrode's locations.
constexpr Field kEpx10Section[] = {
    {"Type = ", Get::AsHeld, Of::Electrode, "SPV::MTSB_TYPE"},
    {"Name = ", Get::ElectrodeName},
    {"Holder = ", Get::HolderTrimmed},
    {"Work = ", Get::AsHeld, Of::Electrode, "SPV::MTSB_WORK"},
    {"Image = ", Get::Quoted, Of::Electrode, "SPV::MTSB_ELEC_IMGPATH"},
    {"Geometry = ", Get::Quoted, Of::Electrode, "SPV::MTSB_ELEC_DOCPATH"},
    {"Note = ", Get::Quoted, Of::Electrode, "SPV::MTSB_NOTE"},
    // The count of the electrode's count-and-info text.
    {"PCount = ", Get::FirstField, Of::Electrode, "SPV::MTSB_MACH_PNTS"},
};

// BeforeLine makes the location writer call WarnIfStartZEmpty just before that point line.
enum class Warn { No, BeforeLine };

// The initial, start and end point of a version 1,0 location.
struct PointLine {
  std::array<std::string_view, 4> coordinates;  // X, Y, Z, C
  std::string_view mode;
  Warn warn;
};

// Z of the start and end points comes from the SPV::MTSB_ attributes, while X, Y and C come from
// the SPARVO:: ones.
constexpr PointLine kEpx10Points[] = {
    {{"SPARVO::IniX", "SPARVO::IniY", "SPARVO::IniZ", "SPARVO::IniCAng"},
     "SPV::MTSB_MODE_INI",
     Warn::No},
    {{"SPARVO::StartX", "SPARVO::StartY", "SPV::MTSB_StartZ", "SPARVO::StartCAng"},
     "SPV::MTSB_MODE_STRT",
     Warn::BeforeLine},
    {{"SPARVO::EndX", "SPARVO::EndY", "SPV::MTSB_EndZ", "SPARVO::EndCAng"},
     "SPV::MTSB_MODE_END",
     Warn::No},
};

// A version 0,9 location writes only its end point.
constexpr std::array<std::string_view, 4> kEpx09PointCoordinates = {
    "SPARVO::EndX", "SPARVO::EndY", "SPV::MTSB_EndZ", "SPARVO::EndCAng"};

// The "0.000" format gives three decimals, so 12.5 is written as "12.500".
std::string Fixed3(const SPVItem& item, std::string_view attribute) {
  return Vb::Format(Param(item, attribute).Value, "0.000");
}

// Locations are numbered from 0 within their electrode.
int LocationNumber(const SPVItem& location) {
  // With GetLocationIndex counting from 1, the second location gets 1, and version 1,0 writes it
  // as "Comment1" with v3 to v5.
  return GetLocationIndex(location) - 1;
}

}  // namespace

bool WriteMitsubishiEpx09Component(AtomicTextFile& file, const SPVItem& component) {
  return Guarded([&] {
    const Where where{.component = &component};
    WriteLines(file, kEpx09Title, where);
    WriteLines(file, kEpxHeader, where);
    WriteLines(file, kEpxExtension, where);
    WriteLines(file, kEpx09Files, where);
    if (!EachChildItem(component, [&](const SPVItem& ucs) {
          return WriteUcsElectrodes(file, ucs, WriteMitsubishiEpx09Electrode);
        })) {
      return false;
    }
    file.WriteLine("[end of file]");
    return true;
  });
}

bool WriteMitsubishiEpx09Electrode(AtomicTextFile& file, const SPVItem& electrode) {
  return Guarded([&] {
    return EachChildItem(electrode, [&](const SPVItem& location) {
      Where where{.electrode = &electrode, .location = &location};
      bool named = false;
      // A location whose electrode has no slot in use writes nothing, not even its name line.
      for (where.slot = 1; where.slot <= kHolderSlots; ++where.slot) {
        if (!SlotInUse(electrode, where.slot)) continue;
        if (!named) WriteLines(file, kEpx09Name, where);
        named = true;
        WriteLines(file, kEpx09Block, where);
        // The point line closes each block, so a location in two slots writes its point line
        // twice.
        if (!WriteMitsubishiEpx09Location(file, location)) return false;
      }
      return true;
    });
  });
}

bool WriteMitsubishiEpx09Location(AtomicTextFile& file, const SPVItem& location) {
  return Guarded([&] {
    // The "0" format writes the location number with no decimals, ahead of the four end
    // coordinates.
    std::string line = Vb::Format(static_cast<double>(LocationNumber(location)), "0");
    for (std::string_view attribute : kEpx09PointCoordinates) {
      line += " " + Fixed3(location, attribute);
    }
    file.WriteLine(line);
    return true;
  });
}

bool WriteMitsubishiEpx10Component(AtomicTextFile& file, const SPVItem& component) {
  return Guarded([&] {
    // The reset comes before the sections, so a whole file numbers them from "[edm0]". An
    // electrode written by itself continues from the last count.
    gMitsubishiEdmCount = 0;
    const Where where{.component = &component};
    WriteLines(file, kEpxHeader, where);
    WriteLines(file, kEpx10Count, where);
    WriteLines(file, kEpxExtension, where);
    WriteLines(file, kEpx10Files, where);
    return EachChildItem(component, [&](const SPVItem& ucs) {
      return WriteUcsElectrodes(file, ucs, WriteMitsubishiEpx10Electrode);
    });
  });
}

bool WriteMitsubishiEpx10Electrode(AtomicTextFile& file, const SPVItem& electrode) {
  return Guarded([&] {
    Where where{.electrode = &electrode};
    for (where.slot = 1; where.slot <= kHolderSlots; ++where.slot) {
      if (!SlotInUse(electrode, where.slot)) continue;
      // The counter goes up once per slot in use, across all electrodes, so two electrodes with
      // two slots each give "[edm0]" to "[edm3]".
      file.WriteLine("[edm" + std::to_string(gMitsubishiEdmCount) + "]");
      ++gMitsubishiEdmCount;
      WriteLines(file, kEpx10Section, where);
      // Every location of the electrode is repeated in the section of each slot in use. A false
      // from any location ends the electrode with false.
      if (!EachChildItem(electrode, [&](const SPVItem& location) {
            return WriteMitsubishiEpx10Location(file, location);
          })) {
        return false;
      }
    }
    return true;
  });
}

bool WriteMitsubishiEpx10Location(AtomicTextFile& file, const SPVItem& location) {
  return Guarded([&] {
    const int number = LocationNumber(location);
    // No blank stands before the equals sign here, and the comment is quoted as stored.
    file.WriteLine("Comment" + std::to_string(number) + "= \"" +
                   AsText(Param(location, "SPV::MTSB_COMMENT_LOC").Value) + "\"");
    // Each location has three points numbered on from 3 times its number, so location 2 writes v6,
    // v7 and v8 for its initial, start and end point.
    int point = 3 * number;
    for (const PointLine& pointLine : kEpx10Points) {
      if (pointLine.warn == Warn::BeforeLine) WarnIfStartZEmpty(location);
      std::string line = "v" + std::to_string(point++) + "=";
      for (std::string_view attribute : pointLine.coordinates) {
        line += " " + Fixed3(location, attribute);
      }
      // The index itself, not the combo code; printed as a number, so it brings its own blanks.
      line += " " + Vb::PrintItem(Variant(ComboIndex(Param(location, pointLine.mode))));
      file.WriteLine(line);
    }
    return true;
  });
}

}  // namespace sparvo::Output
