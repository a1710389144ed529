#include "ui/form/GridFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <numeric>

#include "ui/form/EventHook.h"

namespace sparvo::ui {

namespace {

// Beside its text a cell shows the grid line and a margin on each side.
constexpr int kCellPadding = 8;

void FitColumns(QTableWidget& grid) {
  const QFontMetrics metrics(grid.font());
  std::vector<int> columns;
  std::vector<int> needed;
  for (int column = 0; column < grid.columnCount(); ++column) {
    if (grid.isColumnHidden(column)) continue;
    int widest = metrics.horizontalAdvance(QStringLiteral("00"));
    if (grid.horizontalHeader()->isVisible()) {
      if (const QTableWidgetItem* header = grid.horizontalHeaderItem(column)) {
        widest = std::max(widest, metrics.horizontalAdvance(header->text()));
      }
    }
    for (int row = 0; row < grid.rowCount(); ++row) {
      // A text spread over several columns asks nothing of each.
      if (grid.columnSpan(row, column) > 1) continue;
      if (const QTableWidgetItem* cell = grid.item(row, column)) {
        widest = std::max(widest, metrics.horizontalAdvance(cell->text()));
      }
    }
    columns.push_back(column);
    needed.push_back(widest + kCellPadding);
  }
  const std::vector<int> widths = FittedWidths(needed, grid.viewport()->width());
  for (std::size_t i = 0; i < columns.size(); ++i) grid.setColumnWidth(columns[i], widths[i]);
}

}  // namespace

std::vector<int> FittedWidths(const std::vector<int>& needed, int room) {
  std::vector<int> widths = needed;
  if (widths.empty()) return widths;
  const int count = static_cast<int>(widths.size());
  const int total = std::accumulate(widths.begin(), widths.end(), 0);
  if (total <= room) {
    const int extra = room - total;
    for (int i = 0; i < count; ++i) widths[i] += extra / count + (i < extra % count ? 1 : 0);
    return widths;
  }
  // The common width of the cut columns: the largest that keeps the sum within the room.
  std::vector<int> sorted = needed;
  std::sort(sorted.begin(), sorted.end());
  int whole = 0;  // what the columns narrower than the cut take
  int cut = std::max(room / count, 1);
  for (int i = 0; i < count; ++i) {
    const int rest = count - i;
    const int share = (room - whole) / rest;
    if (sorted[i] > share) {
      cut = std::max(share, 1);
      break;
    }
    whole += sorted[i];
  }
  for (int& width : widths) width = std::min(width, cut);
  return widths;
}

void KeepColumnsFitted(QTableWidget& grid) {
  // While the grid is being destroyed its model still reports what it drops; the grid is then no
  // table any more, and nothing is fitted.
  QPointer<QWidget> watched(&grid);
  const auto fit = [watched] {
    if (auto* table = qobject_cast<QTableWidget*>(watched.data())) FitColumns(*table);
  };
  auto pending = std::make_shared<bool>(false);
  // Filling a grid changes many cells at once: one fit after them.
  const auto fitSoon = [watched, pending, fit] {
    if (*pending || !watched) return;
    *pending = true;
    QTimer::singleShot(0, watched.data(), [pending, fit] {
      *pending = false;
      fit();
    });
  };
  // The header's floor would widen a narrow column past the room given to it.
  grid.horizontalHeader()->setMinimumSectionSize(1);
  QAbstractItemModel* model = grid.model();
  QObject::connect(model, &QAbstractItemModel::dataChanged, &grid, fitSoon);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &grid, fitSoon);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, &grid, fitSoon);
  QObject::connect(model, &QAbstractItemModel::columnsInserted, &grid, fitSoon);
  QObject::connect(model, &QAbstractItemModel::columnsRemoved, &grid, fitSoon);
  QObject::connect(model, &QAbstractItemModel::modelReset, &grid, fitSoon);
  new EventHook(grid.viewport(), [fit](QEvent* event) {
    if (event->type() == QEvent::Resize) fit();
    return false;
  });
  new EventHook(&grid, [fit](QEvent* event) {
    if (event->type() == QEvent::Show) fit();
    return false;
  });
  FitColumns(grid);
}

}  // namespace sparvo::ui
