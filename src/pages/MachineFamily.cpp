/*
 * Converts between machine families and the machine list's entry names through one name table
 * whose positions are the enum values, so the table's order must match the enum's. MachineFamilyAt
 * and FindMachineFamily return nullopt for anything outside the table.
 */
#include "pages/MachineFamily.h"

#include <algorithm>
#include <array>

namespace sparvo::ui {
namespace {

constexpr std::array<std::string_view, kMachineFamilyCount> kMachineNames = {
    "<Standard>", "AGIE (WINSTAT)", "MITSUBISHI",      "INGERSOLL",
    "MAKINO",     "CHARMILLES",     "CHARMILLES - DPC"};

}  // namespace

std::string_view MachineName(MachineFamily family) {
  return kMachineNames[static_cast<int>(family)];
}

std::optional<MachineFamily> MachineFamilyAt(int listIndex) {
  if (listIndex < 0 || listIndex >= kMachineFamilyCount) return std::nullopt;
  return static_cast<MachineFamily>(listIndex);
}

// The offset of the match is the family because the table follows the enum. For example, "MAKINO"
// is found at offset 4, which is MachineFamily::Makino, while "makino" or " MAKINO" find nothing.
std::optional<MachineFamily> FindMachineFamily(std::string_view trimmedText) {
  const auto found = std::find(kMachineNames.begin(), kMachineNames.end(), trimmedText);
  if (found == kMachineNames.end()) return std::nullopt;
  return static_cast<MachineFamily>(found - kMachineNames.begin());
}

}  // namespace sparvo::ui
