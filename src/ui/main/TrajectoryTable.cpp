// The location page's 3D trajectory table: the grid FlexGridDPC(4) in TrajectoryFrame, filled
// from the location's motion steps, and its save button with "Open 3D trajectory file".

#include <QCheckBox>
#include <QTableWidget>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "host/Calculations.h"
#include "model/Globals.h"
#include "output/Output.h"
#include "pages/Trajectory.h"
#include "platform/Services.h"
#include "ui/main/MainEDM.h"
#include "ui/main/OutputCommand.h"
#include "util/TextFile.h"

namespace sparvo {
namespace {

// The index of FlexGridDPC that holds the trajectory.
constexpr int kTrajectoryGrid = 4;
// One "description|pattern" pair, for CSV files.
constexpr std::string_view kTrajectoryFilter = "*.CSV|*.CSV";

// An empty QTableWidget cell has no item, so one is made on first use and handed to the grid.
void SetText(QTableWidget* grid, int row, int column, const std::string& text) {
  auto* cell = grid->item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem();
    grid->setItem(row, column, cell);
  }
  cell->setText(QString::fromStdString(text));
}

// Every cell as text, row by row and including row 0, with "" for cells that have no item.
std::vector<std::vector<std::string>> CellTexts(const QTableWidget* grid) {
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(grid->rowCount()));
  for (int row = 0; row < grid->rowCount(); ++row) {
    for (int column = 0; column < grid->columnCount(); ++column) {
      const auto* cell = grid->item(row, column);
      cells[static_cast<std::size_t>(row)].push_back(cell ? cell->text().toStdString() : "");
    }
  }
  return cells;
}

}  // namespace

void MainEDM::InitTrajectoryTable(const SPVItem& location) {
  auto* grid = Get<QTableWidget>("FlexGridDPC", kTrajectoryGrid);
  if (location.MotionList.empty()) {
    // The rows of the location shown before stay, out of sight.
    Get<QWidget>("TrajectoryFrame")->setVisible(false);
  } else {
    Get<QWidget>("TrajectoryFrame")->setVisible(true);
    const ui::TrajectoryTable table = ui::TrajectoryRows(location.MotionList, gUnitFactor);
    grid->clearSpans();
    // Shrinking to one row first drops the earlier location's rows and their items, so only row 0
    // survives and the new rows start empty.
    grid->setRowCount(1);
    grid->setRowCount(1 + static_cast<int>(table.rows.size()));
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      for (int column = 0; column < ui::kTrajectoryColumns; ++column) {
        SetText(grid, static_cast<int>(i) + 1, column,
                table.rows[i][static_cast<std::size_t>(column)]);
      }
    }
    // Each pair joins grid rows first and first+1 in columns 0 and 1, with row numbers as
    // TrajectoryRows gives them.
    for (const int first : table.mergedPairs) {
      grid->setSpan(first, 0, 2, 1);
      grid->setSpan(first, 1, 2, 1);
    }
    grid->resizeRowsToContents();
  }
  // Runs in both branches, so rows kept from an earlier location also get the alignment.
  for (int row = 0; row < grid->rowCount(); ++row) {
    for (int column = 0; column < ui::kTrajectoryColumns; ++column) {
      if (auto* cell = grid->item(row, column)) {
        cell->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
      }
    }
  }
}

void MainEDM::Cmd_3DTra_Save_Click() {
  const auto* node = Get<QTreeWidget>("tvElecTree")->currentItem();
  FileDialogRequest request;
  request.title = std::string(OutputCommand::kDialogTitle);
  request.filter = std::string(kTrajectoryFilter);
  // The location's electrode.
  if (node && node->parent()) request.fileName = node->parent()->text(0).toStdString();
  request.initialDir = Calculations::ActiveDocumentFolder();
  // Replacing a file is the user's choice, never a silent one.
  request.overwritePrompt = true;
  const FileChoice choice = FileDialogs().SaveFile(request);
  if (choice.path.empty()) return;

  // When Commit fails, the failure message shows and the editor is not opened.
  AtomicTextFile file(choice.path);
  // The CSV is built from the grid's texts as shown, not from the motion list.
  file.Write(ui::TrajectoryCsv(CellTexts(Get<QTableWidget>("FlexGridDPC", kTrajectoryGrid))));
  if (!file.Commit()) {
    Output::ShowOutputFailure();
    return;
  }
  if (Get<QCheckBox>("Chk_3DTrag")->isChecked()) OutputCommand::OpenInEditor(choice.path);
}

}  // namespace sparvo
