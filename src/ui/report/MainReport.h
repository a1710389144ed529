#pragma once

// The report window "Sparvo Report": the set-up of the component for one machine family in the
// component, electrode and location grids, the report's general information, the report files
// and the report popup. The grids only show the report tables; the tables come from
// reports/ReportTables.h.

#include <QDialog>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "model/ItemModel.h"
#include "reports/ReportTables.h"
#include "ui/form/Form.h"

class QAction;
class QMenu;
class QMenuBar;
class QPoint;
class QTableWidget;

namespace sparvo {

class MainReport : public QDialog {
 public:
  // Client area in twips, below the menu bar.
  static constexpr int kClientWidth = 9720;
  static constexpr int kClientHeight = 9960;

  explicit MainReport(QWidget* parent = nullptr);
  ~MainReport() override;
  MainReport(const MainReport&) = delete;
  MainReport& operator=(const MainReport&) = delete;

  const ui::Controls& Controls() const { return *controls_; }
  template <class W>
  W* Get(std::string_view name, int index = ui::kNoIndex) const {
    return controls_->Get<W>(name, index);
  }
  // A menu entry of the window's menus or of the report popup, by its name.
  QAction* Action(std::string_view name) const;
  QMenuBar* MenuBar() const { return menuBar_; }

  // Runs once, before the window is shown: selection from the host, machine from the settings
  // store, the grids, the general information, the captions.
  void Load();

  // The machine selection: picture, tables, current rows, column widths.
  void cmbxMachines_Click();
  // The trimmed text of the chosen machine entry.
  std::string MachineText() const;

  // The item the window opened on and its level ("Component", "Ucs", "Electrode", "Location").
  const std::shared_ptr<SPVItem>& StartItem() const { return mStartItem; }
  const std::string& StartKind() const { return mStartKind; }

  // The table a grid shows.
  const FillRepTbl::ReportTable& Table(FillRepTbl::ReportGrid grid) const;
  QTableWidget* Grid(FillRepTbl::ReportGrid grid) const;

  // Grid procedures.
  void DoSort(FillRepTbl::ReportGrid grid, int column, FillRepTbl::SortType sortType);
  void FG_AutosizeCols(QTableWidget* grid);
  void SelectGridRowByName(const std::string& name, FillRepTbl::ReportGrid grid);
  void HighlightCurrentRow(FillRepTbl::ReportGrid grid);
  // A left click on a grid cell, at the row and column under the mouse (a merged cell answers
  // for the row under the pointer, not for its first row): the header sort of the electrode and
  // location grids.
  void GridClick(FillRepTbl::ReportGrid grid, int row, int column);
  // The sort picture of a grid's header cell: 10 up, 11 down, 0 none.
  int SortPicture(FillRepTbl::ReportGrid grid, int column) const;

  // The report popup for a right click on the grid's row: the entries made visible, mRepGrid and
  // mRepMnuName set. The popup is shown at the pointer without a loop of its own; its entries
  // are hidden again once the chosen command has run.
  QMenu* PreparePopup(FillRepTbl::ReportGrid grid, int row);
  QMenu* Popup() const { return popup_; }
  void HidePopupEntries();
  // The name (column-0 text) of the grid's highlighted data row; "" when none is highlighted.
  std::string HighlightedName(FillRepTbl::ReportGrid grid) const;
  // "Customize columns...": the column chooser for the grid mRepGrid names.
  void mnuRepCust_Click();

  // A report file of the kind ("RepAll", "RepComp", "RepElcs", "RepThisElc", "RepThisLoc"); the
  // "This" kinds report the item keyed by itemName.
  void SaveReportOutputInXLFile(const std::string& repType, const std::string& itemName = {});

  // Apply: the boxes into the report item, the report item to the host, the column choice into
  // the defaults file. False, after a message, when a write failed.
  bool ApplyChanges();
  void OkClicked();

  std::string mRepGrid;     // the grid that last offered the column chooser
  std::string mRepMnuName;  // the row key for the popup's "This" report kinds

 protected:
  // The grids' mouse: a right button moves no row and pops the menu up on release; a left
  // release notes the row and column under the pointer for the click.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct GridState {
    FillRepTbl::ReportTable table;
    QTableWidget* widget = nullptr;
    FillRepTbl::SortState sort;
    std::string lastName;
    bool enterOn = false;
    std::map<int, int> pictures;  // header column -> picture
  };

  void BuildMenus();
  void WireEvents();
  void SetButtonPictures();
  void LocalizeCaptions();
  void FindHostSelectedItem();
  void LoadGeneralInfo();
  void StoreGeneralInfo();
  void EnableApply(bool enabled);
  void ShowTable(GridState& state);
  void CurrentCellChanged(FillRepTbl::ReportGrid grid, int row, int previousRow);
  void ShowPopup(FillRepTbl::ReportGrid grid, int row, const QPoint& at);
  // "This Electrode" and "This Location" are offered while their grid highlights a row.
  void EnableThisEntries();
  GridState& State(FillRepTbl::ReportGrid grid);
  const GridState& State(FillRepTbl::ReportGrid grid) const;

  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QMenu* popup_ = nullptr;
  std::unique_ptr<ui::Controls> controls_;
  std::map<std::string, QAction*, std::less<>> actions_;
  std::array<GridState, 3> grids_;
  std::shared_ptr<SPVItem> mStartItem;
  std::string mStartKind;
  int lastFilterIndex_ = 1;
  int mouseRow_ = -1;  // under the pointer at the last left release in a grid
  int mouseCol_ = -1;
  bool pressAgain_ = false;  // a left press handed to the grid by eventFilter itself
};

}  // namespace sparvo
