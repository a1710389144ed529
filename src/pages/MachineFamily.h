#pragma once

// The machine families as the machine list holds them. The code knows a family by its position
// in the list, never by the list's (possibly translated) text.

#include <optional>
#include <string_view>

namespace sparvo::ui {

// The machine list's entries, each valued as its index in the list (the index the settings keep).
enum class MachineFamily {
  Standard,       // "<Standard>"
  Agie,           // "AGIE (WINSTAT)"
  Mitsubishi,     // "MITSUBISHI"
  Ingersoll,      // "INGERSOLL"
  Makino,         // "MAKINO"
  Charmilles,     // "CHARMILLES"
  CharmillesDpc,  // "CHARMILLES - DPC"
};
inline constexpr int kMachineFamilyCount = 7;

std::string_view MachineName(MachineFamily family);
// The family of the list's entry at that index; nullopt outside 0 to 6.
std::optional<MachineFamily> MachineFamilyAt(int listIndex);
// The family whose name equals the text exactly, letter case counting (the caller trims the
// text); nullopt for any other text, the empty text included.
std::optional<MachineFamily> FindMachineFamily(std::string_view trimmedText);

}  // namespace sparvo::ui
