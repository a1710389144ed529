/*
 * Adapts the PageControls interface to the form's Qt widgets, so page logic can read and change
 * controls by name and index without handling widgets itself. The object holds only a reference to
 * the form's Controls. The private helper W resolves a ControlRef to its widget through that
 * reference, and Grid does the same for the table controls the grid methods work on.
 */
#pragma once

// The page tables' view of the main window: PageControls over the form's widgets.

class QTableWidget;

#include "pages/PageControls.h"
#include "ui/form/Form.h"

namespace sparvo::ui {

class WidgetPageControls : public PageControls {
 public:
  // The Controls is held by reference, not copied, so the form's Controls must outlive this
  // object.
  explicit WidgetPageControls(const Controls& controls) : controls_(controls) {}

  std::string Text(ControlRef control) const override;
  void SetText(ControlRef control, const std::string& text) override;
  std::vector<std::string> Entries(ControlRef control) const override;
  void SetEntries(ControlRef control, const std::vector<std::string>& entries) override;
  int SelectedEntry(ControlRef control) const override;
  void SelectEntry(ControlRef control, int position) override;
  bool Checked(ControlRef control) const override;
  void SetChecked(ControlRef control, bool checked) override;
  int CheckState(ControlRef control) const override;
  void SetCheckState(ControlRef control, int state) override;
  int SelectedOption(std::string_view group) const override;
  void SelectOption(std::string_view group, int index) override;
  bool Locked(ControlRef control) const override;
  void SetLocked(ControlRef control, bool locked, TabOrder tabOrder) override;
  bool Enabled(ControlRef control) const override;
  void SetEnabled(ControlRef control, bool enabled) override;
  bool Visible(ControlRef control) const override;
  bool TextRed(ControlRef control) const override;
  void SetTextRed(ControlRef control, bool red) override;
  void SetFocus(ControlRef control) override;
  void Message(const std::string& text) override;
  int GridRows(ControlRef grid) const override;
  void SetGridRows(ControlRef grid, int rows) override;
  int GridColumns(ControlRef grid) const override;
  std::string CellText(ControlRef grid, int row, int column) const override;
  void SetCellText(ControlRef grid, int row, int column, const std::string& text) override;
  void InsertGridRow(ControlRef grid, int row) override;
  void RemoveGridRow(ControlRef grid, int row) override;
  int GridRow(ControlRef grid) const override;
  int GridColumn(ControlRef grid) const override;
  void SetGridCell(ControlRef grid, int row, int column) override;
  void SetVisible(ControlRef control, bool visible) override;
  void ShowPicture(ControlRef image, std::string_view imageList, int number) override;

 private:
  // The lookup uses both the reference's name and its index, so controls in an indexed group
  // resolve one by one; the result is whatever Controls::Widget returns for that pair.
  QWidget* W(ControlRef control) const { return controls_.Widget(control.name, control.index); }
  QTableWidget* Grid(ControlRef control) const;
  // A reference member makes the class non-assignable, and ties every instance to one Controls for
  // its whole life.
  const Controls& controls_;
};

}  // namespace sparvo::ui
