/*
 * Builds the location page's trajectory rows from motion steps and writes grid cells as CSV.
 * Column 0 holds the step number, 1 the kind label, 2 start or end, 3 to 5 X, Y and Z, and 6 the
 * angle; cells a row does not use stay empty. The labels come from the localization texts, read
 * once per call.
 */
#include "pages/Trajectory.h"

#include "util/LoadLocalization.h"
#include "util/TextFile.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

constexpr int kFirstCoordinate = 3;  // X, then Y and Z
constexpr int kAngleColumn = 6;

std::string Fixed4(double value) {
  return Vb::Format(value, "0.0000");
}

TrajectoryRow PointRow(const std::string& step, const std::string& label, const std::string& end,
                       const std::array<double, 3>& point, double unitFactor) {
  TrajectoryRow row;
  row[0] = step;
  row[1] = label;
  row[2] = end;
  for (std::size_t axis = 0; axis < point.size(); ++axis) {
    // Four decimals after the unit division, e.g. 25.4 with factor 25.4 gives "1.0000".
    row[kFirstCoordinate + axis] = Fixed4(point[axis] / unitFactor);
  }
  return row;
}

}  // namespace

TrajectoryTable TrajectoryRows(const std::vector<MotionEntry>& motion, double unitFactor) {
  TrajectoryTable table;
  const std::string translation = LoadLocalization::Text(kTextTrajectoryTranslation);
  const std::string rotation = LoadLocalization::Text(kTextTrajectoryRotation);
  const std::string start = LoadLocalization::Text(kTextTrajectoryStart);
  const std::string end = LoadLocalization::Text(kTextTrajectoryEnd);
  for (std::size_t i = 0; i < motion.size(); ++i) {
    const MotionEntry& entry = motion[i];
    const std::string step = " " + std::to_string(i + 1);
    // The host's steps carry no kind: an angle of 0 is a translation.
    if (entry.Angle == 0) {
      // Pushed before the two rows, so it names the grid row of the start row. After one rotation
      // step, a translation's pair sits on grid rows 2 and 3, and 2 is recorded.
      table.mergedPairs.push_back(static_cast<int>(table.rows.size()) + 1);
      table.rows.push_back(PointRow(step, translation, start, entry.FromPoint, unitFactor));
      table.rows.push_back(PointRow(step, translation, end, entry.ToPoint, unitFactor));
    } else {
      TrajectoryRow row;
      row[0] = step;
      row[1] = rotation;
      row[kAngleColumn] = Fixed4(entry.Angle);
      table.rows.push_back(row);
    }
  }
  return table;
}

std::string TrajectoryCsv(const std::vector<std::vector<std::string>>& cells) {
  std::string text;
  for (const auto& row : cells) {
    // Each row uses its own length; an empty row gives a bare CR LF.
    for (std::size_t column = 0; column < row.size(); ++column) {
      if (column > 0) text += ',';
      text += CsvCell(row[column], ',');
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace sparvo::ui
