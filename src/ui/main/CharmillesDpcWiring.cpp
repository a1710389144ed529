// Joins the events of the Charmilles and DPC pages to the window's controls: the txtCharm number
// rule with the variable's scroll bar, the pass count, the clear distance's check and the cavity
// Z cell, the DPC grids' floating cell editor txtSprLoc(0) with its check of the number columns,
// and their row menu (formEdit's mnuDPCGrid). What the events decide
// lives in ui/pages/CharmillesDpcPages.

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>

#include <algorithm>
#include <string>

#include "pages/CharmillesDpcPages.h"
#include "pages/FieldRules.h"
#include "pages/PageControls.h"
#include "ui/form/EventHook.h"
#include "ui/form/Form.h"
#include "ui/form/WidgetUtils.h"
#include "ui/main/MainEDM.h"

namespace sparvo {

namespace {

constexpr int kLeftButton = 1, kRightButton = 2;
constexpr int kEnter = 13, kEscape = 27, kHash = '#';
constexpr int kClearance = 6;
// The variable's range: every whole number its box can keep.
constexpr int kLowestVariable = 1, kHighestVariable = 32000;

// The editor laid over the grid's current cell.
void PlaceEditor(const QTableWidget& grid, QLineEdit& editor) {
  const QRect cell = grid.visualRect(grid.model()->index(grid.currentRow(), grid.currentColumn()));
  const QPoint topLeft = grid.viewport()->mapTo(editor.parentWidget(), cell.topLeft());
  editor.setGeometry(QRect(topLeft, QSize(cell.width(), editor.height())));
  editor.raise();
}

}  // namespace

void MainEDM::WireCharmillesDpcEvents() {
  ui::Controls& controls = *controls_;
  ui::PageControls& pages = *pages_;

  auto* scroll = Get<QScrollBar>("VScroll1");
  // A spin control: the upper arrow, the up key and the wheel turned up count up. A vertical
  // scroll bar lowers its value that way, so it holds the variable negated.
  scroll->setRange(-kHighestVariable, -kLowestVariable);
  scroll->setValue(-kLowestVariable);
  // The wheel steps the variable by one a notch, over the scroll bar and over the box.
  for (QWidget* over : {static_cast<QWidget*>(scroll), Get<QWidget>("txtCharm", 1)}) {
    new ui::EventHook(over, [scroll](QEvent* event) {
      if (event->type() != QEvent::Wheel) return false;
      const int notches =
          static_cast<QWheelEvent*>(event)->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
      if (notches != 0) scroll->setValue(scroll->value() - notches);
      return true;
    });
  }
  controls.OnChange("txtCharm", [&pages, scroll](int index) {
    if (const auto position = ui::CharmChange(pages, index)) scroll->setValue(-*position);
  });
  controls.OnChange("VScroll1", [&pages, scroll](int) {
    pages.SetText({"txtCharm", 1}, std::to_string(-scroll->value()));
  });
  controls.OnLostFocus("txtCharm", [&pages](int index) {
    if (index == 11) ui::ApplyDpcPassCount(pages);
  });
  controls.OnChange("txtSprLoc", [&pages](int index) { ui::SprLocChange(pages, index); });
  controls.OnValidate("txtSprLoc", [this, &pages](int index, bool& cancel) {
    if (index == kClearance) cancel = ui::ValidateClearance(pages, *SelectedNodeItem());
  });

  auto* editor = Get<QLineEdit>(ui::kDpcEditor.name, ui::kDpcEditor.index);
  const auto closeEditor = [&pages, editor] {
    editor->hide();
    pages.SetText(ui::kDpcEditor, "");
  };
  for (int grid : controls.Indexes("FlexGridDPC")) {
    if (grid > ui::kCavityGrid) continue;
    // Cells are edited through the floating editor alone.
    Get<QTableWidget>("FlexGridDPC", grid)->setEditTriggers(QAbstractItemView::NoEditTriggers);
  }
  controls.OnMouseDown("FlexGridDPC", [closeEditor, editor](int grid, int, int, double, double) {
    if (grid <= ui::kCavityGrid && !editor->isHidden()) closeEditor();
  });
  controls.OnMouseUp("FlexGridDPC", [this, &pages, editor](int grid, int button, int, double x,
                                                           double y) {
    if (grid > ui::kCavityGrid) return;
    auto* table = Get<QTableWidget>("FlexGridDPC", grid);
    if (button == kRightButton) {
      if (grid != ui::kPartGrid && grid != ui::kToolGrid) return;
      const int dpi = table->logicalDpiX();
      const QPoint inGrid(static_cast<int>(x * dpi / 1440.0), static_cast<int>(y * dpi / 1440.0));
      ShowDpcGridPopup(grid, table->viewport()->mapFrom(table, inGrid));
      return;
    }
    if (button != kLeftButton) return;
    if (!ui::DpcEditorOpens(pages, grid)) {
      editor->hide();
      return;
    }
    mDpcEditGrid = grid;
    mDpcEditRow = table->currentRow();
    mDpcEditCol = table->currentColumn();
    PlaceEditor(*table, *editor);
    mDpcEditBefore = pages.CellText({"FlexGridDPC", grid}, mDpcEditRow, mDpcEditCol);
    pages.SetText(ui::kDpcEditor, mDpcEditBefore);
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    ui::MarkChanged(pages);
  });
  controls.OnKeyPress(ui::kDpcEditor.name, [&pages](int index, int& key) {
    // "#" separates the stored cells; Enter and Escape must not reach the window's default and
    // cancel buttons (Escape changes nothing).
    if (index != ui::kDpcEditor.index) return;
    if (key == kHash) ui::DpcHashRefused(pages);
    if (key == kHash || key == kEnter || key == kEscape) key = 0;
  });
  controls.OnKeyUp(ui::kDpcEditor.name,
                   [this, &pages, editor, closeEditor](int index, int key, int) {
                     if (index != ui::kDpcEditor.index || editor->isHidden()) return;
                     // A pasted "#" is refused as a typed one is.
                     const std::string text = ui::DpcEditorText(pages.Text(ui::kDpcEditor));
                     if (text != pages.Text(ui::kDpcEditor)) {
                       pages.SetText(ui::kDpcEditor, text);
                       ui::DpcHashRefused(pages);
                     }
                     const ui::ControlRef grid{"FlexGridDPC", mDpcEditGrid};
                     pages.SetGridCell(grid, mDpcEditRow, mDpcEditCol);
                     pages.SetCellText(grid, mDpcEditRow, mDpcEditCol, text);
                     if (key != kEnter) return;
                     if (CheckDpcEdit()) {
                       closeEditor();
                     } else {
                       // The editor stays on the cell, ready for the next try.
                       editor->selectAll();
                     }
                   });
  controls.OnValidate(ui::kDpcEditor.name, [this, editor](int index, bool& cancel) {
    // Enter has checked the text of an editor it closed.
    if (index == ui::kDpcEditor.index && !editor->isHidden()) cancel = !CheckDpcEdit();
  });
  controls.OnLostFocus(ui::kDpcEditor.name, [closeEditor](int index) {
    if (index == ui::kDpcEditor.index) closeEditor();
  });

  dpcGridPopup_ = new QMenu(QStringLiteral("&Edit2"), this);
  dpcGridPopup_->setObjectName(QStringLiteral("mnuDPCGrid"));
  Utils::TakeWindowFont(*dpcGridPopup_);
  QAction* add = dpcGridPopup_->addAction(QStringLiteral("Add Row"));
  add->setObjectName(QStringLiteral("mnuAddRow"));
  QAction* remove = dpcGridPopup_->addAction(QStringLiteral("Remove Row"));
  remove->setObjectName(QStringLiteral("mnuRemoveRow"));
  connect(add, &QAction::triggered, this,
          [this, &pages] { ui::RunHandler([&] { ui::DpcAddRow(pages, flexGridIndex_); }); });
  connect(remove, &QAction::triggered, this,
          [this, &pages] { ui::RunHandler([&] { ui::DpcRemoveRow(pages, flexGridIndex_); }); });
}

bool MainEDM::CheckDpcEdit() {
  return ui::CheckDpcEditor(*pages_, mDpcEditGrid, mDpcEditRow, mDpcEditCol, mDpcEditBefore);
}

void MainEDM::ShowDpcGridPopup(int grid, const QPoint& at) {
  auto* table = Get<QTableWidget>("FlexGridDPC", grid);
  const ui::ControlRef ref{"FlexGridDPC", grid};
  // Below the last row the last row is meant.
  int row = table->rowAt(at.y());
  if (row < 0) row = table->rowCount() - 1;
  row = ui::DpcMenuRow(*pages_, grid, row);
  if (row < 0) return;
  pages_->SetGridCell(ref, row, 0);
  table->clearSelection();
  table->setRangeSelected(
      QTableWidgetSelectionRange(row, 0, row, std::min(4, table->columnCount() - 1)), true);
  dpcGridPopup_->actions()[1]->setEnabled(ui::DpcRemoveRowEnabled(*pages_, grid));
  flexGridIndex_ = grid;
  dpcGridPopup_->popup(table->viewport()->mapToGlobal(at));
}

}  // namespace sparvo
