// Grid columns sized to their texts within the grid's width.

#include <QApplication>
#include <QFontMetrics>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "ui/form/GridFit.h"

namespace sparvo::ui {
namespace {

// Each case gives the widths the texts need, the room, and the widths expected. The spare room is
// shared out evenly: 10 spare pixels over three columns give 4, 3, 3, with the first column taking
// the odd pixel. When room is short, the widest columns are cut to one common cap. At room 250 the
// cap is 100 (20 + 100 + 30 + 100). At room 200 it is 75 (20 + 75 + 30 + 75).
TEST(FittedWidths, ShareSpareRoomAndCutOnlyTheWidestWhenShort) {
  struct Case {
    std::vector<int> needed;
    int room;
    std::vector<int> widths;
  };
  // Two columns needing 50 each in a room of 60 both fall to the cap of 30. No columns give no
  // widths.
  const Case cases[] = {
      {{40, 40, 40}, 120, {40, 40, 40}},
      {{40, 40, 40}, 130, {44, 43, 43}},
      // Too little room: the narrow columns stay whole, the widest share what is left.
      {{20, 100, 30, 200}, 200, {20, 75, 30, 75}},
      {{20, 100, 30, 200}, 250, {20, 100, 30, 100}},
      {{50, 50}, 60, {30, 30}},
      {{}, 100, {}},
  };
  for (const Case& c : cases) {
    const std::vector<int> widths = FittedWidths(c.needed, c.room);
    EXPECT_EQ(widths, c.widths) << c.room;
    // The widths never add up to more than the room, and a negative room allows a total of zero at
    // most.
    EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0), std::max(c.room, 0));
  }
}

TEST(KeepColumnsFitted, EveryColumnShowsItsTextAndNoneLeavesTheGrid) {
  QTableWidget grid(3, 5);
  grid.resize(300, 120);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  // Fitting is switched on before any item is set, so the widths asserted below come from later
  // text changes, not from this call.
  KeepColumnsFitted(grid);
  const char* headers[] = {"Name", "X", "Y", "Z", "C"};
  for (int column = 0; column < 5; ++column) {
    grid.setItem(0, column, new QTableWidgetItem(headers[column]));
  }
  grid.setItem(1, 1, new QTableWidgetItem("-1234.5678"));
  grid.setItem(2, 0, new QTableWidgetItem("a long location name"));
  // Lets the grid handle the events the new items raised before widths are read.
  QApplication::processEvents();
  const QFontMetrics metrics(grid.font());
  int total = 0;
  for (int column = 0; column < 5; ++column) {
    total += grid.columnWidth(column);
    EXPECT_GT(grid.columnWidth(column), metrics.horizontalAdvance(headers[column])) << column;
  }
  EXPECT_GT(grid.columnWidth(1), metrics.horizontalAdvance("-1234.5678"));
  // Together with the next check, the columns fill the viewport to within 5 pixels without
  // spilling past it.
  EXPECT_LE(total, grid.viewport()->width());
  EXPECT_GE(total, grid.viewport()->width() - 5);

  // A narrower grid keeps the C column in sight.
  grid.resize(200, 120);
  // Lets the resize reach the grid, so the columns are fitted anew to the narrower viewport.
  QApplication::processEvents();
  total = 0;
  for (int column = 0; column < 5; ++column) total += grid.columnWidth(column);
  EXPECT_LE(total, grid.viewport()->width());
  EXPECT_GT(grid.columnWidth(4), metrics.horizontalAdvance("C"));
}

}  // namespace
}  // namespace sparvo::ui
