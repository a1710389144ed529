#pragma once

// The spare-parameter dialog's rules without a window: the five slots as the dialog shows them,
// the check of OK, and applying a definition to every item of a level and to the defaults file.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ItemModel.h"
#include "model/XMLIni.h"

namespace sparvo::ui {

inline constexpr int kSpareSlots = 5;
inline constexpr std::string_view kSwitchedOff = "UNUSED";

struct SpareSlot {
  bool enabled = false;
  std::string name;   // the output name box
  std::string value;  // the default value box
};
using SpareSlots = std::array<SpareSlot, kSpareSlots>;  // slot n at [n - 1]

// A default "UNUSED" in any letter case switches a spare off.
bool IsSwitchedOff(const Variant& defaultVal);

// The slots of a level's list as the dialog loads them; none when the list lacks a spare.
std::optional<SpareSlots> LoadSpareSlots(const std::shared_ptr<ParamList>& list);

// The first enabled slot (1 to 5) whose name box is empty, 0 when every enabled slot is named.
int FirstUnnamedSlot(const SpareSlots& definition);

// The items of a node tag's level, in tree order: the component, every electrode of every UCS,
// or every location of those electrodes; none for another tag. Relations naming no item are
// passed over.
std::vector<std::shared_ptr<SPVItem>> LevelItems(std::string_view tag);

// What one slot shows on the main window's page after OK.
struct SparePageSlot {
  std::string caption;  // the label
  std::string text;     // the box
  bool on = false;      // box open, label and box shown
};

enum class SpareOutcome {
  Applied,     // the items and the defaults file hold the definition
  Incomplete,  // the level's list lacks a spare: nothing written, the page hides the spares
  SaveFailed,  // the defaults file refused the save: every item is as it was
};

struct SpareResult {
  SpareOutcome outcome = SpareOutcome::Applied;
  std::array<SparePageSlot, kSpareSlots> page;
};

// OK of the dialog once every enabled slot has a name. `selectedKey` is the item whose list the
// dialog loaded (the shown node's item). For a complete list each slot goes to every item of the
// tag's level: its default, its output name, and its value (kept when the name is unchanged
// regardless of letter case, the default when renamed, empty when off). The list is then saved
// as the level's defaults; a failed save puts every item back. A box shows the shown item's own
// value, so the next store of the page keeps it.
SpareResult ApplySpareDefinition(std::string_view tag, std::string_view selectedKey,
                                 const SpareSlots& definition, IXMLIni* ini);

}  // namespace sparvo::ui
