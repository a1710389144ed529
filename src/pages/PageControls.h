#pragma once

// What the page tables and their interpreter need of the main window's controls, by the name and
// index of the control inventory (ui/inventory/MainEdmInventory.h). The window implements it over
// its widgets; tests implement it in memory. Nothing here knows a widget toolkit.

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "pages/inventory/Inventory.h"

namespace sparvo::ui {

struct ControlRef {
  std::string_view name;
  int index = kNoIndex;

  friend auto operator<=>(const ControlRef&, const ControlRef&) = default;
};

// How locking a control treats its place in the tab order: a locked text box leaves it, while the
// stage material combos only change their read-only flag and colour.
enum class TabOrder { FollowLock, Keep };

class PageControls {
 public:
  virtual ~PageControls() = default;

  // A text box's text; a combo box's text (its chosen entry, or what was typed into one that
  // takes text).
  virtual std::string Text(ControlRef control) const = 0;
  virtual void SetText(ControlRef control, const std::string& text) = 0;

  // A combo or list box's entries; setting them clears the list first and leaves no entry chosen.
  virtual std::vector<std::string> Entries(ControlRef control) const = 0;
  virtual void SetEntries(ControlRef control, const std::vector<std::string>& entries) = 0;
  // The chosen entry's position, -1 for none; choosing -1 clears the choice.
  virtual int SelectedEntry(ControlRef control) const = 0;
  virtual void SelectEntry(ControlRef control, int position) = 0;

  virtual bool Checked(ControlRef control) const = 0;
  virtual void SetChecked(ControlRef control, bool checked) = 0;
  // A check box's state: 0 clear, 1 ticked, 2 greyed (shown only when code sets it).
  virtual int CheckState(ControlRef control) const { return Checked(control) ? 1 : 0; }
  virtual void SetCheckState(ControlRef control, int state) { SetChecked(control, state != 0); }
  // The chosen option button of a control array (its index), -1 for none.
  virtual int SelectedOption(std::string_view group) const = 0;
  virtual void SelectOption(std::string_view group, int index) = 0;

  // Locked: read-only with the button-face colour; open: editable with the window colour.
  virtual bool Locked(ControlRef control) const = 0;
  virtual void SetLocked(ControlRef control, bool locked, TabOrder tabOrder) = 0;
  virtual bool Enabled(ControlRef control) const = 0;
  virtual void SetEnabled(ControlRef control, bool enabled) = 0;
  virtual bool Visible(ControlRef control) const = 0;
  // A text box's text in red (a position out of order) or in the normal text colour.
  virtual bool TextRed(ControlRef control) const = 0;
  virtual void SetTextRed(ControlRef control, bool red) = 0;
  virtual void SetFocus(ControlRef control) = 0;

  // A modal message box with the OK button only and no title of its own.
  virtual void Message(const std::string& text) = 0;

  // A grid's cells by row and column from 0; row 0 is a grid's header row where it has one.
  // Setting the row count keeps the cells of the rows that remain and adds empty rows at the end.
  virtual int GridRows(ControlRef grid) const = 0;
  virtual void SetGridRows(ControlRef grid, int rows) = 0;
  virtual int GridColumns(ControlRef grid) const = 0;
  // A cell outside the grid is an error (std::out_of_range).
  virtual std::string CellText(ControlRef grid, int row, int column) const = 0;
  virtual void SetCellText(ControlRef grid, int row, int column, const std::string& text) = 0;
  // An empty row put in before `row` (Rows: at the end), or the row taken out.
  virtual void InsertGridRow(ControlRef grid, int row) = 0;
  virtual void RemoveGridRow(ControlRef grid, int row) = 0;
  // The current cell; -1 for none.
  virtual int GridRow(ControlRef grid) const = 0;
  virtual int GridColumn(ControlRef grid) const = 0;
  virtual void SetGridCell(ControlRef grid, int row, int column) = 0;
  virtual void SetVisible(ControlRef control, bool visible) = 0;
  // The image shows picture `number` (from 1) of the image list; 0 shows none.
  virtual void ShowPicture(ControlRef image, std::string_view imageList, int number) = 0;
};

// The machine list's text without surrounding blanks: the chosen machine family.
std::string ChosenMachine(const PageControls& controls);

}  // namespace sparvo::ui
