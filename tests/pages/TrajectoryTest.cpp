// The location page's trajectory table without a window: the rows written from the motion steps
// and the CSV text the table is saved as.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ItemModel.h"
#include "pages/Trajectory.h"
#include "util/LoadLocalization.h"
#include "util/StringTable.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

class TrajectoryTest : public ::testing::Test {
 protected:
  TrajectoryTest() {
    // The table supplies the words the expected rows hold: "Start" and "End" mark a translation's
    // two rows, "Rotation" and "Linear" the step kind. Each test installs it afresh, so all of
    // them read the same words.
    LoadLocalization::gResDllHandle = std::make_unique<const StringTable>(
        StringTable::Parse("7062\tStart\n7063\tEnd\n7064\tRotation\n7065\tLinear\n"));
  }
  // Frees the table the constructor set up, so no test leaves it behind for the next one.
  ~TrajectoryTest() override { LoadLocalization::FreeResourceLibrary(); }
};

// Fields go in the order start point, end point, angle; a translation keeps the angle at zero.
MotionEntry Translation(std::array<double, 3> from, std::array<double, 3> to) {
  return {from, to, 0};
}
// A rotation leaves both points empty and carries only the angle.
MotionEntry Rotation(double angle) {
  return {{}, {}, angle};
}

TEST_F(TrajectoryTest, RowsOfTranslationsAndRotations) {
  // A translation yields a Start row and an End row under one step number, a rotation one row with
  // the angle alone. In the first case mergedPairs {1, 3} goes with rows 0–1 and 2–3, the two
  // translations; in the second, the one translation at rows 1–2 gives {2}. With unit factor 2,
  // the point 10, -4, 7 becomes 5, -2, 3.5 and 0.5 becomes 0.25, while the angle -30.5 stays.
  const struct {
    const char* name;
    std::vector<MotionEntry> motion;
    double unitFactor;
    std::vector<TrajectoryRow> rows;
    std::vector<int> mergedPairs;
  } cases[] = {
      {"two translations then a rotation",
       {Translation({1, 2, 3}, {1, 2, -2}), Translation({1, 2, -2}, {1.5, 2, -2}), Rotation(90)},
       1.0,
       {{" 1", "Linear", "Start", "1.0000", "2.0000", "3.0000", ""},
        {" 1", "Linear", "End", "1.0000", "2.0000", "-2.0000", ""},
        {" 2", "Linear", "Start", "1.0000", "2.0000", "-2.0000", ""},
        {" 2", "Linear", "End", "1.5000", "2.0000", "-2.0000", ""},
        {" 3", "Rotation", "", "", "", "", "90.0000"}},
       {1, 3}},
      {"unit factor 2 divides the points, never the angle",
       {Rotation(-30.5), Translation({10, -4, 7}, {10, -4, 0.5})},
       2.0,
       {{" 1", "Rotation", "", "", "", "", "-30.5000"},
        {" 2", "Linear", "Start", "5.0000", "-2.0000", "3.5000", ""},
        {" 2", "Linear", "End", "5.0000", "-2.0000", "0.2500", ""}},
       {2}},
      {"rotations only merge nothing",
       {Rotation(45), Rotation(45)},
       1.0,
       {{" 1", "Rotation", "", "", "", "", "45.0000"},
        {" 2", "Rotation", "", "", "", "", "45.0000"}},
       {}},
      {"no steps", {}, 1.0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TrajectoryTable table = TrajectoryRows(c.motion, c.unitFactor);
    EXPECT_EQ(table.rows, c.rows);
    EXPECT_EQ(table.mergedPairs, c.mergedPairs);
  }
}

TEST_F(TrajectoryTest, StepNumbersKeepTheirLeadingBlankPastNine) {
  // Eleven steps reach two digits; " 10" and " 11" show the blank is a fixed prefix, not padding
  // to a width of two.
  const std::vector<MotionEntry> motion(11, Rotation(5));
  const TrajectoryTable table = TrajectoryRows(motion, 1.0);
  ASSERT_EQ(table.rows.size(), 11u);
  EXPECT_EQ(table.rows[9][0], " 10");
  EXPECT_EQ(table.rows[10][0], " 11");
}

TEST_F(TrajectoryTest, CoordinatesFollowTheLocalesSeparator) {
  // With ',' as the separator, 12.5 prints as "12,5000": four decimals, with the separator taken
  // from the scoped setting.
  const Vb::ScopedDecimalSeparator comma(',');
  const TrajectoryTable table = TrajectoryRows({Translation({12.5, 0, -1}, {0, 0, 0})}, 1.0);
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0][3], "12,5000");
  EXPECT_EQ(table.rows[0][5], "-1,0000");
}

TEST_F(TrajectoryTest, CsvHasOneCrLfLinePerRowFromTheHeader) {
  const std::vector<std::vector<std::string>> cells = {
      {"Step", "Motion", "", "X", "Y", "Z", "Angle"},
      {" 1", "Linear", "Start", "12,5000", "0,0000", "-1,0000", ""},
      {"", "", "", "", "", "", ""},
      {" 2", "say \"hi\"", "", "", "", "", "90.0000"},
  };
  // A cell holding a comma or a quote is quoted, with its inner quotes doubled; other cells stay
  // bare, even with a leading blank. Every line ends in CR LF, the last one too; seven empty cells
  // give six commas, and no rows give an empty string.
  EXPECT_EQ(TrajectoryCsv(cells),
            "Step,Motion,,X,Y,Z,Angle\r\n"
            " 1,Linear,Start,\"12,5000\",\"0,0000\",\"-1,0000\",\r\n"
            ",,,,,,\r\n"
            " 2,\"say \"\"hi\"\"\",,,,,90.0000\r\n");
  EXPECT_EQ(TrajectoryCsv({}), "");
}

}  // namespace
}  // namespace sparvo::ui
