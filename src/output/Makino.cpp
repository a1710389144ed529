#include "output/Makino.h"

#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/Globals.h"
#include "output/Output.h"
#include "util/Vb.h"

namespace sparvo::Output {
namespace {

// How a line gets what stands between its key and its tail.
enum class Get {
  Nothing,
  Joined,      // the value joined to the text: a number in its shortest form, no blanks
  Item,        // the value as an item of its own: a number with a blank before and after
  Trimmed,     // joined, blanks trimmed at both ends
  ComboCode,   // the value's code in its list as a number: " 3 ", " 0 " when not in the list
  UnlessNone,  // joined; nothing for the value "None" exactly
  Position,    // the four values X, Y, Z and C of the attribute's stem, joined by blanks
  RecordNumber,
  Names,           // the electrode's name, ":" and the location's name
  ElectrodeCount,  // the electrodes of all the component's UCSs
  LocationCount,   // the locations of the record's electrode
  Spares,          // the spare lines of the item
};

enum class Of { Component, Electrode, Location };

struct MakinoLine {
  std::string_view key;
  Get get = Get::Nothing;
  Of of = Of::Location;
  std::string_view attribute = {};
  std::string_view tail = {};  // written after the value
};

constexpr std::string_view kQuote = "\"";

constexpr MakinoLine kHeader[] = {
    {"[header]"},
    {"Version = ", Get::Item, Of::Component, "SPV::MKNO_EPX_VER"},
    {"Sender = \"", Get::Item, Of::Component, "SPV::MKNO_SENDER", kQuote},
    {"Receiver = \"", Get::Item, Of::Component, "SPV::MKNO_RECEIVER", kQuote},
    {"ECount=", Get::ElectrodeCount, Of::Component},
    {"[extension]"},
    {"Title = \"", Get::Item, Of::Component, "SPV::MKNO_TITLE", kQuote},
    {"Comment = \"", Get::Item, Of::Component, "SPV::MKNO_COMMENT", kQuote},
    {"Piece = ", Get::Item, Of::Component, "SPV::MKNO_NO_WRK_PIECE"},
    {"Image = \"", Get::Item, Of::Component, "SPV::MKNO_IMG_PATH", kQuote},
    // Two blanks before "=" in the header, one in the records.
    {"Geometry  = \"", Get::Item, Of::Component, "SPV::MKNO_DOC_PATH", kQuote},
    {"", Get::Spares, Of::Component},
};

constexpr MakinoLine kRecord[] = {
    {"[edm", Get::RecordNumber, Of::Location, {}, "]"},
    {"Type=0"},
    {"Name=", Get::Names},
    {"Holder = ", Get::Trimmed, Of::Electrode, "SPV::MKNO_HOLDER"},
    {"Work = ", Get::Item, Of::Electrode, "SPV::MKNO_WORK"},
    {"Image = \"", Get::Item, Of::Electrode, "SPV::MKNO_ELEC_IMGPATH", kQuote},
    {"Geometry = \"", Get::Item, Of::Electrode, "SPV::MKNO_ELEC_DOCPATH", kQuote},
    {"Note=", Get::Joined, Of::Electrode, "RAVODAV::EL_NOTE"},
    {"Material=", Get::ComboCode, Of::Electrode, "RAVODAV::MATERIAL"},
    {"Rough E Reduction=", Get::Joined, Of::Electrode, "SPV::MKNO_ROUGH_REDUC"},
    {"Middle E Reduction=", Get::Joined, Of::Electrode, "SPV::MKNO_MIDDL_REDUC"},
    {"Finish E Reduction=", Get::Joined, Of::Electrode, "SPV::MKNO_FINIS_REDUC"},
    {"Reduction type=", Get::Joined, Of::Electrode, "SPV::MKNO_REDUC_TYPE"},
    {"Burn volume=", Get::Joined, Of::Electrode, "SPV::MKNO_BURN_VOL"},
    {"Area=", Get::Joined, Of::Electrode, "SPV::MKNO_AREA"},
    {"Surroundings=", Get::Joined, Of::Electrode, "SPV::MKNO_SUROUND"},
    {"Open surroundings=", Get::Joined, Of::Electrode, "SPV::MKNO_OPEN_SUROUND"},
    {"Shape length=", Get::Joined, Of::Electrode, "SPV::MKNO_SHAPE_LENGTH"},
    {"Side taper=", Get::Joined, Of::Electrode, "SPV::MKNO_SIDE_TAPER"},
    {"No of multi shapes=", Get::Joined, Of::Electrode, "SPV::MKNO_NO_OF_MUL_SHAP"},
    {"Orbit Pattern=", Get::UnlessNone, Of::Electrode, "SPV::MKNO_ORBIT_PATT"},
    {"PCount=", Get::LocationCount, Of::Electrode},
    {"", Get::Spares, Of::Electrode},
    {"Comment0=", Get::Joined, Of::Location, "SPV::MKNO_COMMENT_LOC"},
    {"v0=", Get::Position, Of::Location, "SPARVO::Ini", " 0"},
    {"v1=", Get::Position, Of::Location, "SPARVO::Start", " 0"},
    {"v2=", Get::Position, Of::Location, "SPARVO::End", " 1"},
    {"", Get::Spares, Of::Location},
};

constexpr MakinoLine kMacro[] = {
    {"#24 = ", Get::Joined, Of::Location, "SPARVO::EndX", " (X)"},
    {"#25 = ", Get::Joined, Of::Location, "SPARVO::EndY", " (Y)"},
    {"#26 = ", Get::Joined, Of::Location, "SPARVO::EndZ", " (Z)"},
};

// What the lines of one table are written from; an unset item is never asked for.
struct Lines {
  const SPVItem* component = nullptr;
  const SPVItem* electrode = nullptr;
  const SPVItem* location = nullptr;
  std::int16_t recordNumber = 0;

  const SPVItem& Owner(Of of) const {
    const SPVItem* item = of == Of::Component   ? component
                          : of == Of::Electrode ? electrode
                                                : location;
    if (!item) throw std::logic_error("a Makino line asks for an item it was not given");
    return *item;
  }

  const Variant& Value(const MakinoLine& line, std::string_view attribute) const {
    return Param(Owner(line.of), attribute).Value;
  }

  std::string Middle(const MakinoLine& line) const {
    switch (line.get) {
      case Get::Nothing:
      case Get::Spares:
        return "";
      case Get::Joined:
        return AsText(Value(line, line.attribute));
      case Get::Item:
        return Vb::PrintItem(Value(line, line.attribute));
      case Get::Trimmed:
        return Vb::Trim(AsText(Value(line, line.attribute)));
      case Get::ComboCode:
        return Vb::PrintItem(ComboCode(Param(Owner(line.of), line.attribute)));
      case Get::UnlessNone: {
        const std::string text = AsText(Value(line, line.attribute));
        return text == "None" ? "" : text;
      }
      case Get::Position: {
        const std::string_view stem = line.attribute;
        return AsText(Value(line, JoinedName(stem, "X"))) + " " +
               AsText(Value(line, JoinedName(stem, "Y"))) + " " +
               AsText(Value(line, JoinedName(stem, "Z"))) + " " +
               AsText(Value(line, JoinedName(stem, "CAng")));
      }
      case Get::RecordNumber:
        return std::to_string(recordNumber);
      case Get::Names:
        return Owner(Of::Electrode).ItemName + ":" + Owner(Of::Location).ItemName;
      case Get::ElectrodeCount: {
        long count = 0;
        for (const auto& ucs : *Owner(line.of).Relations) {
          count += ItemOf(ucs->ItemName).Relations->Count();
        }
        return std::to_string(count);
      }
      case Get::LocationCount:
        return std::to_string(Owner(line.of).Relations->Count());
    }
    return "";
  }

  // Throws at the first line that cannot be written.
  template <std::size_t N>
  void Write(AtomicTextFile& file, const MakinoLine (&table)[N]) const {
    for (const MakinoLine& line : table) {
      if (line.get == Get::Spares) {
        if (!WriteSpareLines(file, Owner(line.of))) throw std::runtime_error("a spare is unread");
        continue;
      }
      file.WriteLine(std::string(line.key) + Middle(line) + std::string(line.tail));
    }
  }
};

// The number written in the record, counted on for the next one.
std::int16_t NextEdmNo() {
  if (gMakinoEdmNo == std::numeric_limits<std::int16_t>::max()) {
    throw std::overflow_error("too many Makino records");
  }
  return gMakinoEdmNo++;
}

class MakinoWriter : public FamilyWriter {
 public:
  bool Begin(Level level, AtomicTextFile& file, const SPVItem& item) override {
    if (level == Level::Component) {
      gMakinoEdmNo = 0;
      Lines{.component = &item}.Write(file, kHeader);
    }
    if (level == Level::Location) return WriteMakinoLocation(file, item);
    return true;
  }
};

// Every location of an electrode gets a file named after both, however many there are.
bool WriteMacroFile(const SPVItem& location, const std::filesystem::path& folder, std::int16_t) {
  return WriteMakinoLocationFile(location, folder);
}

using Entries = FamilyEntries<MakinoWriter, WriteMacroFile>;

}  // namespace

Family MakinoFamily() {
  return Entries::Row({.name = "MAKINO", .filter = "Makino format *epx| *.epx"});
}

bool WriteMakinoLocation(AtomicTextFile& file, const SPVItem& location) {
  try {
    const SPVItem& electrode = ItemOf(location.ParentName);
    Lines{.electrode = &electrode, .location = &location, .recordNumber = NextEdmNo()}.Write(
        file, kRecord);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool WriteMakinoLocationFile(const SPVItem& location, const std::filesystem::path& folder) {
  return WriteFileInFolder(
      location, folder, location.ParentName + "_" + location.ItemName + ".m",
      [&](AtomicTextFile& file) { Lines{.location = &location}.Write(file, kMacro); });
}

// The entry names.

bool WriteMakinoFile(const std::filesystem::path& path) {
  return Entries::File(path);
}
bool WriteMakinoComponent(AtomicTextFile& file, const SPVItem& component) {
  return Entries::Component(file, component);
}
bool WriteMakinoUcs(AtomicTextFile& file, const SPVItem& ucs) {
  return Entries::Ucs(file, ucs);
}
bool WriteMakinoElectrode(AtomicTextFile& file, const SPVItem& electrode) {
  return Entries::Electrode(file, electrode);
}
void WriteMakinoMultiFiles() {
  Entries::MultiFiles();
}
bool WriteMakinoFilesOfComponent(const SPVItem& component, const std::filesystem::path& folder) {
  return Entries::FilesOfComponent(component, folder);
}
bool WriteMakinoFilesOfUcs(const SPVItem& ucs, const std::filesystem::path& folder) {
  return Entries::FilesOfUcs(ucs, folder);
}
bool WriteMakinoFilesOfElectrode(const SPVItem& electrode, const std::filesystem::path& folder) {
  return Entries::FilesOfElectrode(electrode, folder);
}

}  // namespace sparvo::Output
