#pragma once

// The column chooser's rules, without its window: which templates of a grid it offers, the two
// lists it shows, moving entries between them, and writing the choice into the templates.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ItemModel.h"

namespace sparvo::ColumnChooser {

// One state per template of the chosen array, so any number of templates is offered.
enum ColState : std::int8_t { kAvailable = 0, kDisplayed = 1, kNeverOffered = 2 };
using ColStates = std::vector<ColState>;

// The templates of the grid the report window names ("Component", "Electrode", "Location");
// nullptr for any other text.
ParamArray* TemplatesOfGrid(std::string_view repGrid);

// Switched-off spares and other machines' templates are never offered; the others are displayed
// when Visible is 1, available when 0, never offered otherwise.
ColStates LoadColumnStates(const ParamArray& templates, std::string_view machine);

// A spare's output name; otherwise the Label2 and Label3 texts joined by ":", or the Label3
// text alone when the two are equal.
std::string ColumnListText(const Parameter& tmpl);

struct ColumnLists {
  std::vector<std::string> available;
  std::vector<std::string> displayed;
};
// Both lists in template order.
ColumnLists BuildColumnLists(const ParamArray& templates, const ColStates& states);

// Moves the entries at the given positions (from 0) of the `from` list to `to`: the k-th entry
// of a list stands for the k-th template in that state. Positions past the list change nothing.
void MoveEntries(ColStates& states, ColState from, ColState to,
                 const std::vector<int>& selectedPositions);

// Visible 1 for displayed, 0 for available; templates never offered keep theirs.
void ApplyColumnVisibility(ParamArray& templates, const ColStates& states);

}  // namespace sparvo::ColumnChooser
