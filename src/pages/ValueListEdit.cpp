/*
 * Implements the value-list editor on a plain EditListState: the button rules, the add, remove and
 * move commands, and the compare that decides whether OK changed anything. It also writes the
 * accepted entries to the defaults file. Every command checks the selection against the entries'
 * size before indexing, and names compare without letter case.
 */
#include "pages/ValueListEdit.h"

#include <algorithm>
#include <utility>

#include "util/KeyedCollection.h"

namespace sparvo::ui {

namespace {

bool Listed(const EditListState& state, std::string_view text) {
  return std::any_of(state.entries.begin(), state.entries.end(),
                     [&](const std::string& entry) { return EqualsNoCase(entry, text); });
}

bool HasSelection(const EditListState& state) {
  return state.selected >= 0 && state.selected < static_cast<int>(state.entries.size());
}

bool SelectedIsNone(const EditListState& state) {
  // The caller must have checked HasSelection.
  return EqualsNoCase(state.entries[static_cast<std::size_t>(state.selected)], kNoneEntry);
}

// Swaps the selected entry with its neighbour `step` away; the selection follows it.
bool MoveSelected(EditListState& state, int step) {
  const int target = state.selected + step;
  // With entries a, b and c and c selected, step 1 gives target 3, past the end, so nothing moves.
  // With no selection nothing moves either.
  if (!HasSelection(state) || target < 0 || target >= static_cast<int>(state.entries.size())) {
    return false;
  }
  std::swap(state.entries[static_cast<std::size_t>(state.selected)],
            state.entries[static_cast<std::size_t>(target)]);
  state.selected = target;
  return true;
}

}  // namespace

bool AddEnabled(const EditListState& state) {
  return !state.field.empty();
}

EditListButtons ButtonsForSelection(const EditListState& state) {
  EditListButtons buttons;
  buttons.add = AddEnabled(state);
  if (HasSelection(state)) {
    // Up and down open even at the ends, where MoveSelected then refuses.
    buttons.up = buttons.down = true;
    buttons.remove = !SelectedIsNone(state);
  }
  return buttons;
}

bool AddEntry(EditListState& state) {
  // Duplicates are judged without letter case: "abc" is refused when "ABC" is listed.
  if (state.field.empty() || Listed(state, state.field)) return false;
  if (!HasSelection(state)) {
    // With no selection the new entry goes last and the field keeps its text. With a selection the
    // entry goes right after it and the field is emptied.
    state.entries.push_back(state.field);
    return true;
  }
  state.entries.insert(state.entries.begin() + state.selected + 1, std::exchange(state.field, {}));
  return true;
}

bool RemoveEntry(EditListState& state) {
  if (!HasSelection(state) || SelectedIsNone(state)) return false;
  state.entries.erase(state.entries.begin() + state.selected);
  // The selection is cleared rather than moved to a neighbour.
  state.selected = -1;
  return true;
}

bool MoveEntryUp(EditListState& state) {
  return MoveSelected(state, -1);
}

bool MoveEntryDown(EditListState& state) {
  return MoveSelected(state, 1);
}

bool ListDiffers(const ValueList& list, const std::vector<std::string>& entries) {
  // Checking the count first keeps entries[position] in range below.
  if (list.Count() != static_cast<long>(entries.size())) return true;
  std::size_t position = 0;
  for (const auto& entry : list) {
    if (!EqualsNoCase(entry->ValueName, entries[position++])) return true;
  }
  return false;
}

std::optional<EDMElementType> ElementTypeOfTag(std::string_view tag) {
  if (tag == "Component") return eltpWorkPiece;
  if (tag == "Electrode") return eltpElectrode;
  if (tag == "Location") return eltpLocation;
  return std::nullopt;
}

std::optional<Variant> CurrentLevelDefault(const IXMLIni& ini, EDMElementType type,
                                           std::string_view zorName) {
  ParamArray templates;
  if (!ini.GetParamList(type, templates)) return std::nullopt;
  for (const auto& param : templates) {
    // Template entries with an empty name never match, so an empty zorName finds nothing.
    if (!param->ZorName.empty() && EqualsNoCase(param->ZorName, zorName)) return param->DefaultVal;
  }
  return std::nullopt;
}

bool SaveEditedList(IXMLIni& ini, EDMElementType type, const Parameter& param,
                    const std::vector<std::string>& entries) {
  // One item's default may be older than the file's; the list edit must not roll it back.
  Parameter saved = param;
  saved.DefaultVal = CurrentLevelDefault(ini, type, param.ZorName).value_or(param.DefaultVal);
  saved.CmbxValList = std::make_shared<ValueList>();
  ReplaceListEntries(*saved.CmbxValList, entries);
  return ini.SaveDefaultsValeuLst(saved, type);
}

void ReplaceListEntries(ValueList& list, const std::vector<std::string>& entries) {
  // Removes from the end down to position 1, so each Remove names a position that still exists.
  for (long position = list.Count(); position >= 1; --position) list.Remove(position);
  std::int16_t index = 0;
  for (const std::string& entry : entries) list.add(entry, index++);
}

}  // namespace sparvo::ui
