#pragma once

// The column chooser "Choose columns" (frmCustomCol): which report columns one grid of the report
// window shows. It offers the templates of the grid that MainReport::mRepGrid names for the
// report machine, moves them between the available and the displayed list, and on OK writes
// their Visible values and has the report window fill its grids again. The defaults file gets
// the choice only from the report window's Apply or OK.

#include <QDialog>

#include <functional>
#include <memory>
#include <string_view>

#include "model/ItemModel.h"
#include "reports/ColumnChooser.h"
#include "ui/form/Form.h"

namespace sparvo {

class MainReport;

class FrmCustomCol : public QDialog {
 public:
  // Loads the dialog: the templates of the report's grid, both lists, the captions.
  explicit FrmCustomCol(MainReport& report);
  ~FrmCustomCol() override;
  FrmCustomCol(const FrmCustomCol&) = delete;
  FrmCustomCol& operator=(const FrmCustomCol&) = delete;

  const ui::Controls& Controls() const { return *controls_; }
  template <class W>
  W* Get(std::string_view name) const {
    return controls_->Get<W>(name);
  }
  // One state per template of the chosen array; empty when the report names no grid.
  const ColumnChooser::ColStates& ColState() const { return mColState; }

 private:
  void Form_Load();
  void LoadColumnLists();
  void RebuildColumnLists();
  void LocalizeCaptions();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdOK_Click();
  // The selected entries of the list move to the other state.
  void MoveSelected(std::string_view list, ColumnChooser::ColState from,
                    ColumnChooser::ColState to);

  MainReport& report_;
  std::unique_ptr<ui::Controls> controls_;
  ParamArray* templates_ = nullptr;
  ColumnChooser::ColStates mColState;
};

// The report popup's "Customize columns...": a freshly loaded dialog shown modally over the
// report window. True when OK closed it.
bool ShowColumnChooser(MainReport& report);

// The same with the dialog's run given: the product's runs it modally, a test presses its
// buttons and returns.
bool CustomizeColumns(MainReport& report, const std::function<void(FrmCustomCol&)>& run);

}  // namespace sparvo
