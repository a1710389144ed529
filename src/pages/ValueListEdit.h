#pragma once

// The value-list editor's rules without a window: the dialog's list and entry field as a state,
// the commands on it, and what OK does to the parameter and the defaults file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ItemModel.h"
#include "model/XMLIni.h"

namespace sparvo::ui {

inline constexpr std::string_view kNoneEntry = "<NONE>";

struct EditListState {
  std::vector<std::string> entries;
  int selected = -1;  // the first selected entry, -1 for none
  std::string field;  // the entry field "TextIn"
};

// What the four list buttons allow in a state.
struct EditListButtons {
  bool add = false;
  bool remove = false;
  bool up = false;
  bool down = false;
};

// Add after a field change: enabled exactly when the field holds text.
bool AddEnabled(const EditListState& state);
// After a click into the list: up and down with a selection, remove unless it is "<NONE>".
EditListButtons ButtonsForSelection(const EditListState& state);

// Entries are unique regardless of letter case; "<NONE>" cannot be removed. Each gives whether
// it changed the list.
bool AddEntry(EditListState& state);
bool RemoveEntry(EditListState& state);
bool MoveEntryUp(EditListState& state);
bool MoveEntryDown(EditListState& state);

// Whether the accepted entries differ from the list: another count, or another name at some
// position regardless of letter case.
bool ListDiffers(const ValueList& list, const std::vector<std::string>& entries);

// The defaults-file group of a tree node's tag: "Component", "Electrode", "Location"; none for a
// UCS or any other tag.
std::optional<EDMElementType> ElementTypeOfTag(std::string_view tag);

// The default the level's entry holds in the loaded file now, matched by name regardless of
// letter case; none when the file has no such entry.
std::optional<Variant> CurrentLevelDefault(const IXMLIni& ini, EDMElementType type,
                                           std::string_view zorName);

// Writes the accepted entries of `param` as the level's choices into the defaults file, with the
// level's current default (the parameter's own when the file has no entry). The parameter is not
// touched. True when the file was written.
bool SaveEditedList(IXMLIni& ini, EDMElementType type, const Parameter& param,
                    const std::vector<std::string>& entries);

// Rebuilds the list from the accepted entries: names in order, indexes from 0.
void ReplaceListEntries(ValueList& list, const std::vector<std::string>& entries);

}  // namespace sparvo::ui
