#pragma once

// The location page's 3D trajectory table: the rows written from a location's motion steps, and
// the CSV text the table is saved as. No toolkit here: the window copies the rows into its grid
// and hands the grid's cells back for the file.

#include <array>
#include <string>
#include <vector>

#include "model/ItemModel.h"

namespace sparvo::ui {

inline constexpr int kTrajectoryColumns = 7;
using TrajectoryRow = std::array<std::string, kTrajectoryColumns>;

struct TrajectoryTable {
  // The rows under the header row, in the grid's order: grid row 1 is rows[0].
  std::vector<TrajectoryRow> rows;
  // The grid row of the first of each translation step's two rows; the step's number and label
  // (columns 0 and 1) show once over both rows.
  std::vector<int> mergedPairs;
};

// A translation step gives two rows (its start and end points, divided by the unit factor); a
// rotation step one row with its angle, which no unit factor touches. Steps are numbered from 1
// with a leading blank, the place of a sign.
TrajectoryTable TrajectoryRows(const std::vector<MotionEntry>& motion, double unitFactor);

// The table as CSV text: every row in order, cells joined by "," and every line ended by CR LF.
// A cell holding a "," or a quote is quoted, its quotes doubled, so that a number written with a
// decimal comma stays one cell.
std::string TrajectoryCsv(const std::vector<std::vector<std::string>>& cells);

}  // namespace sparvo::ui
