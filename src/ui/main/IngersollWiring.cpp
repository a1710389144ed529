// Joins the events of the Ingersoll pages to the window's controls: the numeric checks, Flushing,
// the machine-code buttons, and the position grid's cell editor and row menu (formEdit's
// mnuPosLst). What the events decide lives in ui/pages/IngersollFields.

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

#include <array>
#include <string_view>
#include <utility>

#include "pages/IngersollFields.h"
#include "pages/PageControls.h"
#include "pages/PositionList.h"
#include "ui/form/WidgetUtils.h"
#include "ui/main/MainEDM.h"

namespace sparvo {

namespace {

constexpr std::string_view kNumericFields[] = {"txtIngr_ElcLen",  "txtIngr_TipAngl",
                                               "txtIngr_TprAngt", "txtIngrUnderSz",
                                               "txtIngr_SeqNo",   "txtIngr_Rot_C"};

// The menu's items: object name and caption.
constexpr std::array<std::pair<const char*, const char*>, 3> kPosListItems = {{
    {"mnuAddPosLst", "Add Position"},
    {"mnuAddPosLParams", "Add Location"},
    {"mnuDel", "Delete"},
}};

// The editor laid over the grid's current cell.
void PlaceEditor(const QTableWidget& grid, QLineEdit& editor) {
  const QRect cell = grid.visualRect(grid.model()->index(grid.currentRow(), grid.currentColumn()));
  const QPoint topLeft = grid.viewport()->mapTo(editor.parentWidget(), cell.topLeft());
  editor.setGeometry(QRect(topLeft, cell.size()));
  editor.raise();
}

}  // namespace

bool MainEDM::IngrLstMCodAddVal(const std::string& iStr) const {
  return ui::IngrLstMCodAddVal(pages_->Entries(ui::kChosenCodes), iStr);
}

void MainEDM::WireIngersollEvents() {
  ui::Controls& controls = *controls_;
  ui::PageControls& pages = *pages_;

  controls.OnClick("cmbxIngrElec", [&pages](int index) { ui::IngrElecClick(pages, index); });
  controls.OnClick("cmdIngrMCMove", [&pages](int index) { ui::IngrMCMoveClick(pages, index); });
  for (std::string_view field : kNumericFields) {
    controls.OnValidate(field, [this, &pages, field](int index, bool& cancel) {
      cancel = ui::ValidateIngrField(pages, {field, index}, *SelectedNodeItem());
    });
  }

  auto* grid = Get<QTableWidget>(ui::kPositionGrid.name);
  auto* editor = Get<QLineEdit>(ui::kPositionEditor.name);
  // Cells are edited through txtIngr_Edit alone.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

  controls.OnDblClick(ui::kPositionGrid.name, [&pages, grid, editor](int) {
    if (!ui::PosGridEditorOpens(pages)) return;
    PlaceEditor(*grid, *editor);
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    pages.SetText(ui::kPositionEditor,
                  pages.CellText(ui::kPositionGrid, grid->currentRow(), grid->currentColumn()));
    editor->selectAll();
  });
  const auto closeEditor = [grid, editor] {
    editor->hide();
    grid->setFocus(Qt::OtherFocusReason);
  };
  controls.OnKeyPress(ui::kPositionEditor.name, [&pages, editor, closeEditor](int, int& key) {
    // Enter and Escape end the edit here; the window's default and cancel buttons never see them.
    if (key == 13) {
      key = 0;
      if (ui::CheckPosEditor(pages) != ui::EditorCheck::Accepted) {
        // The editor stays on the cell with the text it shows now, ready for the next try.
        editor->show();
        editor->setFocus(Qt::OtherFocusReason);
        editor->selectAll();
        return;
      }
      ui::CommitPosEditor(pages);
      closeEditor();
    } else if (key == 27) {
      key = 0;
      closeEditor();
    }
  });
  controls.OnValidate(ui::kPositionEditor.name, [&pages, editor](int, bool& cancel) {
    // Enter has checked the text of an editor it closed.
    if (editor->isHidden()) return;
    cancel = ui::CheckPosEditor(pages) != ui::EditorCheck::Accepted;
  });
  controls.OnLostFocus(ui::kPositionEditor.name, [editor](int) { editor->hide(); });
  controls.OnLeaveCell(ui::kPositionGrid.name, [&pages, editor](int) {
    if (editor->isHidden()) return;
    ui::CommitPosEditor(pages);
    editor->hide();
  });

  posListPopup_ = new QMenu(QStringLiteral("&Edit"), this);
  posListPopup_->setObjectName(QStringLiteral("mnuPosLst"));
  Utils::TakeWindowFont(*posListPopup_);
  const std::array<void (*)(ui::PageControls&), 3> actions = {ui::AddPosition, ui::AddLocation,
                                                              ui::DeletePosition};
  for (std::size_t i = 0; i < kPosListItems.size(); ++i) {
    QAction* item = posListPopup_->addAction(QString::fromLatin1(kPosListItems[i].second));
    item->setObjectName(QString::fromLatin1(kPosListItems[i].first));
    connect(item, &QAction::triggered, this,
            [&pages, action = actions[i]] { ui::RunHandler([&] { action(pages); }); });
  }
  controls.OnMouseUp(
      ui::kPositionGrid.name, [this, grid](int, int button, int, double x, double y) {
        if (button != 2) return;
        const int dpi = grid->logicalDpiX();
        const QPoint inGrid(static_cast<int>(x * dpi / 1440.0), static_cast<int>(y * dpi / 1440.0));
        ShowPosListPopup(grid->viewport()->mapFrom(grid, inGrid));
      });
}

void MainEDM::ShowPosListPopup(const QPoint& at) {
  auto* grid = Get<QTableWidget>(ui::kPositionGrid.name);
  // Below the last row the last row is meant.
  int row = grid->rowAt(at.y());
  if (row < 0) row = grid->rowCount() - 1;
  if (row < 0) return;
  pages_->SetGridCell(ui::kPositionGrid, row, 0);
  grid->clearSelection();
  grid->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, grid->columnCount() - 1), true);

  const ui::PosListMenuState state = ui::PosListMenuStates(*pages_);
  const QList<QAction*> items = posListPopup_->actions();
  items[0]->setEnabled(state.addPosition);
  items[1]->setEnabled(state.addLocation);
  items[2]->setEnabled(state.remove);
  posListPopup_->popup(grid->viewport()->mapToGlobal(at));
}

}  // namespace sparvo
