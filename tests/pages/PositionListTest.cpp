// The Ingersoll position list: the "#"-joined text the job file reads and the grid that shows it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "pages/PositionList.h"

namespace sparvo::ui::test {
namespace {

using PositionRows = std::vector<PositionRow>;

// The grid as the window creates it: the header row only.
void HeaderOnly(FakeControls& controls) {
  controls.At(kPositionGrid).cells = {{"Name", "X", "Y", "Z", "C"}};
}

TEST(PositionListTest, ListsLoadIntoTheGridAndSaveBackUnchanged) {
  const struct {
    const char* name;
    std::string list;
    PositionRows rows;
  } cases[] = {
      {"no positions", "", {}},
      {"one position", "P1#1#2#3#4", {{"P1", "1", "2", "3", "4"}}},
      {"seven cells: the remainder in a short row",
       "P1#1#2#3#4#P2#5",
       {{"P1", "1", "2", "3", "4"}, {"P2", "5", "", "", ""}}},
      {"seven cells of one location",
       "P1#1#2#3#4#P1#5",
       {{"P1", "1", "2", "3", "4"}, {"", "5", "", "", ""}}},
      {"fifteen cells, one location: its name on its first row",
       "P1#1#2#3#4#P1#5#6#7#8#P1#9#10#11#12",
       {{"P1", "1", "2", "3", "4"}, {"", "5", "6", "7", "8"}, {"", "9", "10", "11", "12"}}},
      {"a name coming back is a location of its own",
       "A#1#1#1#1#B#2#2#2#2#A#3#3#3#3",
       {{"A", "1", "1", "1", "1"}, {"B", "2", "2", "2", "2"}, {"A", "3", "3", "3", "3"}}},
      {"first, first, second",
       "A#1#1#1#1#A#2#2#2#2#B#3#3#3#3",
       {{"A", "1", "1", "1", "1"}, {"", "2", "2", "2", "2"}, {"B", "3", "3", "3", "3"}}},
      {"letter case counts",
       "Pocket#1#1#1#1#pocket#2#2#2#2",
       {{"Pocket", "1", "1", "1", "1"}, {"pocket", "2", "2", "2", "2"}}},
      {"a trailing blank counts",
       "Pocket#1#1#1#1#Pocket #2#2#2#2",
       {{"Pocket", "1", "1", "1", "1"}, {"Pocket ", "2", "2", "2", "2"}}},
      {"empty cells stay cells", "#####", {{"", "", "", "", ""}, {"", "", "", "", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PositionGridRows(c.list), c.rows);

    FakeControls controls;
    HeaderOnly(controls);
    FillIngersollPosGrid(controls, c.list);
    EXPECT_EQ(controls.GridRows(kPositionGrid), static_cast<int>(c.rows.size()) + 1);
    EXPECT_EQ(controls.CellText(kPositionGrid, 0, 0), "Name") << "the header stays";
    EXPECT_EQ(PositionGridCells(controls), c.rows);
    const std::optional<std::string> saved = GetIngersollPosList(controls, c.list);
    if (c.rows.empty()) {
      EXPECT_FALSE(saved) << "no data rows: the stored list stays as it was";
    } else {
      EXPECT_EQ(saved, c.list);
    }
  }
}

TEST(PositionListTest, TheJoinCarriesAGroupsNameDownToEveryRow) {
  // Whole rows join the same with or without the stored text they came from.
  EXPECT_EQ(PositionListText({{"A", "1", "1", "1", "1"},
                              {"", "2", "2", "2", "2"},
                              {"", "3", "3", "3", "3"},
                              {"B", "4", "4", "4", "4"}}),
            "A#1#1#1#1#A#2#2#2#2#A#3#3#3#3#B#4#4#4#4");
  // An empty name on the first row stays empty down to the next named row.
  EXPECT_EQ(PositionListText(
                {{"", "1", "1", "1", "1"}, {"", "2", "2", "2", "2"}, {"B", "3", "3", "3", "3"}}),
            "#1#1#1#1##2#2#2#2#B#3#3#3#3");
  EXPECT_EQ(PositionListText({}), std::nullopt);
}

TEST(PositionListTest, AnEditedGridSavesWholeRows) {
  FakeControls controls;
  HeaderOnly(controls);
  FillIngersollPosGrid(controls, "P1#1#2#3#4#P2#5");
  controls.SetCellText(kPositionGrid, 1, 1, "9.0000");
  EXPECT_EQ(GetIngersollPosList(controls, "P1#1#2#3#4#P2#5"), "P1#9.0000#2#3#4#P2#5###");

  // A stored position without its name is saved with the name above: the writer would open a
  // location without a name for it.
  FillIngersollPosGrid(controls, "A#1#2#3#4##5#6#7#8");
  EXPECT_EQ(GetIngersollPosList(controls, "A#1#2#3#4##5#6#7#8"), "A#1#2#3#4#A#5#6#7#8");
  FillIngersollPosGrid(controls, "A#1#2#3#4##5");
  EXPECT_EQ(GetIngersollPosList(controls, "A#1#2#3#4##5"), "A#1#2#3#4#A#5###");

  // A grid filled from another list is an edit of the stored one.
  FillIngersollPosGrid(controls, "Q#1#1#1#1");
  EXPECT_EQ(GetIngersollPosList(controls, "P1#1#2#3#4"), "Q#1#1#1#1");
}

TEST(PositionListTest, AFillReplacesEveryRowOfTheLastList) {
  FakeControls controls;
  HeaderOnly(controls);
  FillIngersollPosGrid(controls, "A#1#1#1#1#B#2#2#2#2#C#3#3#3#3");
  FillIngersollPosGrid(controls, "D#4#4#4");
  EXPECT_EQ(PositionGridCells(controls), (PositionRows{{"D", "4", "4", "4", ""}}));
  FillIngersollPosGrid(controls, "");
  EXPECT_EQ(controls.GridRows(kPositionGrid), 1);
}

}  // namespace
}  // namespace sparvo::ui::test
