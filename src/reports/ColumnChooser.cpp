/*
 * Holds the column chooser's state as one ColState per template, in the same order as the template
 * array. The two displayed lists and every move are derived from that vector. The usual order is
 * TemplatesOfGrid, then LoadColumnStates, then BuildColumnLists to show the lists and MoveEntries
 * after each move. ApplyColumnVisibility writes the result back into the shared templates.
 */
#include "reports/ColumnChooser.h"

#include <algorithm>

#include "reports/ReportTables.h"
#include "util/Vb.h"

namespace sparvo::ColumnChooser {

ParamArray* TemplatesOfGrid(std::string_view repGrid) {
  const auto& names = FillRepTbl::kGridNames;
  // The position of the name in kGridNames is cast to ReportGrid, so that list must follow the
  // enum's order.
  const auto named = std::find(names.begin(), names.end(), repGrid);
  if (named == names.end()) return nullptr;
  // Returns the address of the grid's own array, so a later ApplyColumnVisibility through this
  // pointer changes the templates the reports use.
  return &FillRepTbl::TemplatesOf(static_cast<FillRepTbl::ReportGrid>(named - names.begin()));
}

ColStates LoadColumnStates(const ParamArray& templates, std::string_view machine) {
  ColStates states;
  states.reserve(templates.size());
  for (const auto& tmpl : templates) {
    if (!FillRepTbl::IsColumnOfMachine(*tmpl, machine)) {
      states.push_back(kNeverOffered);
    } else if (tmpl->Visible == 1) {
      states.push_back(kDisplayed);
    } else if (tmpl->Visible == 0) {
      states.push_back(kAvailable);
    } else {
      states.push_back(kNeverOffered);
    }
  }
  return states;
}

std::string ColumnListText(const Parameter& tmpl) {
  // A spare column is listed by its TrnName.
  if (FillRepTbl::IsSpare(tmpl.ZorName)) return tmpl.TrnName;
  const std::string label2 = FillRepTbl::LabelIdsToText(tmpl.ReportLabels().Label2);
  const std::string label3 = FillRepTbl::LabelIdsToText(tmpl.ReportLabels().Label3);
  // For example, Label2 "Temp" and Label3 "Max" give "Temp:Max", while two equal texts give just
  // "Max".
  return label2 == label3 ? label3 : label2 + ":" + label3;
}

ColumnLists BuildColumnLists(const ParamArray& templates, const ColStates& states) {
  ColumnLists lists;
  // Stops at the shorter of the two vectors.
  for (std::size_t i = 0; i < templates.size() && i < states.size(); ++i) {
    if (states[i] == kDisplayed) lists.displayed.push_back(ColumnListText(*templates[i]));
    if (states[i] == kAvailable) lists.available.push_back(ColumnListText(*templates[i]));
  }
  return lists;
}

void MoveEntries(ColStates& states, ColState from, ColState to,
                 const std::vector<int>& selectedPositions) {
  // The list is built before anything moves, so every position refers to the list as the user saw
  // it.
  std::vector<std::size_t> listed;  // template index of each entry of the `from` list
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i] == from) listed.push_back(i);
  }
  for (int position : selectedPositions) {
    if (position >= 0 && static_cast<std::size_t>(position) < listed.size()) {
      // For example, with states {Displayed, Available, NeverOffered, Available}, moving Available
      // position 1 changes template 3 to Displayed.
      states[listed[static_cast<std::size_t>(position)]] = to;
    }
  }
}

void ApplyColumnVisibility(ParamArray& templates, const ColStates& states) {
  // Never-offered templates, and any templates beyond states, keep their Visible value.
  for (std::size_t i = 0; i < templates.size() && i < states.size(); ++i) {
    if (states[i] == kDisplayed) templates[i]->Visible = 1;
    if (states[i] == kAvailable) templates[i]->Visible = 0;
  }
}

}  // namespace sparvo::ColumnChooser
