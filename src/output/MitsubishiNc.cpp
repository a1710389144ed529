/*
 * Writes a component's Mitsubishi NC program. It writes a "%" header with the program number and
 * "/DEF-P", then the spare lines, then one word line per location and holder slot in use, then the
 * "/DEF-T" and "/DEF-W" tables and a closing "%". The location lines come electrode by electrode
 * when the main window asks for output by location, and otherwise slot by slot across all
 * electrodes. The three writers run inside Guarded, so an exception below becomes a false result,
 * and a false from a nested writer stops the walk.
 */
#include <string>
#include <string_view>
#include <vector>

#include "output/MainWindowServices.h"
#include "output/Mitsubishi.h"
#include "output/MitsubishiLines.h"
#include "util/KeyedCollection.h"

namespace sparvo::Output {
namespace {

using namespace Mitsubishi;

// The words of one NC line, in the controller's order.
constexpr Field kNcWords[] = {
    {"W", Get::Whole, Of::Location, "SPV::MTSB_WORKOFFSET"},
    {"SX", Get::Coordinate, Of::Location, "SPARVO::StartX"},
    {"SY", Get::Coordinate, Of::Location, "SPARVO::StartY"},
    {"SZ", Get::StartZSum},
    {"SC", Get::Coordinate, Of::Location, "SPARVO::StartCAng"},
    {"Z", Get::Coordinate, Of::Location, "SPARVO::EndZ"},
    {"E", Get::Text, Of::Location, "SPV::MTSB_EPACK"},
    {"D", Get::FirstWord, Of::Location, "SPV::MTSB_DVAL"},
    {"T", Get::HolderText},
    {"R", Get::StageOffset, Of::Electrode, "RAVODAV::OFFSET_"},
    {"M", Get::FirstWord, Of::Location, "SPV::MTSB_MCODE"},
};

// An ordered list that keeps the first of texts equal but for case. It starts with one empty
// entry, which the first text that is not equal to it takes over.
class DefinitionList {
 public:
  // Case is ignored in the comparison, and the first spelling added is the one kept, so adding
  // "h1", "H1" and "h2" gives "h1" and "h2".
  void Add(const std::string& text) {
    for (const std::string& entry : entries_) {
      if (EqualsNoCase(entry, text)) return;
    }
    // Only the initial placeholder is replaced; an empty text added first matches it and changes
    // nothing.
    if (entries_.size() == 1 && entries_.front().empty()) {
      entries_.front() = text;
    } else {
      entries_.push_back(text);
    }
  }

  // A list given no text still writes one line for its empty entry: the letter followed by "Q0P6".
  void Write(AtomicTextFile& file, std::string_view title, std::string_view letter) const {
    file.WriteLine(title);
    for (const std::string& entry : entries_) {
      file.WriteLine(std::string(letter) + entry + "Q0P6");
    }
  }

 private:
  std::vector<std::string> entries_{""};
};

// All lines of the first holder of every electrode, then those of the second, and so on.
bool WriteInOperationOrder(AtomicTextFile& file, const SPVItem& component) {
  // Every location is visited once per slot, and at an unused slot the callback returns true so
  // the walk goes on. The slot 1 lines of every electrode therefore come first, electrode after
  // electrode, and then all the slot 2 lines.
  for (int slot = 1; slot <= kHolderSlots; ++slot) {
    const bool written = EachChildItem(component, [&](const SPVItem& ucs) {
      return EachChildItem(ucs, [&](const SPVItem& electrode) {
        return EachChildItem(electrode, [&](const SPVItem& location) {
          return !SlotInUse(electrode, slot) || WriteMitsubishiNcLocation(file, location, slot);
        });
      });
    });
    if (!written) return false;
  }
  return true;
}

}  // namespace

bool WriteMitsubishiNcComponent(AtomicTextFile& file, const SPVItem& component) {
  return Guarded([&] {
    file.WriteLine("%");
    file.WriteLine(AsText(Param(component, "SPV::MTSB_PROGNO").Value) + "/*AP*");
    file.WriteLine("PTN=*");
    file.WriteLine("/DEF-P");
    if (!WriteSpareLines(file, component)) return false;
    const bool written =
        MainWindow().OutputByLocation()
            ? EachChildItem(component,
                            [&](const SPVItem& ucs) {
                              return WriteUcsElectrodes(file, ucs, WriteMitsubishiNcElectrode);
                            })
            : WriteInOperationOrder(file, component);
    if (!written) return false;
    // Written only after every location line has succeeded.
    WriteMitsubishiNcDefinitions(file, component);
    file.WriteLine("%");
    return true;
  });
}

bool WriteMitsubishiNcElectrode(AtomicTextFile& file, const SPVItem& electrode) {
  return Guarded([&] {
    if (!WriteSpareLines(file, electrode)) return false;
    return EachChildItem(electrode, [&](const SPVItem& location) {
      for (int slot = 1; slot <= kHolderSlots; ++slot) {
        // For each location, the slots in use are written in order 1 to 4 before the next
        // location.
        if (SlotInUse(electrode, slot) && !WriteMitsubishiNcLocation(file, location, slot)) {
          return false;
        }
      }
      return true;
    });
  });
}

bool WriteMitsubishiNcLocation(AtomicTextFile& file, const SPVItem& location, int slot) {
  return Guarded([&] {
    // The component is left null, so the word table may use no Of::Component field and no
    // HolderCount; the electrode is found by the location's parent name.
    const Where where{
        .electrode = &ItemOf(location.ParentName), .location = &location, .slot = slot};
    WriteWords(file, kNcWords, where);
    // Spare lines follow the words of each slot, so a location written for two slots gets its
    // spare lines twice.
    return WriteSpareLines(file, location);
  });
}

void WriteMitsubishiNcDefinitions(AtomicTextFile& file, const SPVItem& component) {
  DefinitionList holders;
  DefinitionList workOffsets;
  // The walk's results are ignored, and a holder that SlotInUse cannot convert throws out to the
  // caller's Guarded.
  EachChildItem(component, [&](const SPVItem& ucs) {
    return EachChildItem(ucs, [&](const SPVItem& electrode) {
      for (int slot = 1; slot <= kHolderSlots; ++slot) {
        if (SlotInUse(electrode, slot)) {
          holders.Add(AsText(Param(electrode, HolderName(slot)).Value));
        }
      }
      // The work offsets as held, not in the "0" form of the NC lines.
      return EachChildItem(electrode, [&](const SPVItem& location) {
        // Taken from every location of every electrode, whatever slots are in use.
        workOffsets.Add(AsText(Param(location, "SPV::MTSB_WORKOFFSET").Value));
        return true;
      });
    });
  });
  holders.Write(file, "/DEF-T", "T");
  workOffsets.Write(file, "/DEF-W", "W");
}

}  // namespace sparvo::Output
