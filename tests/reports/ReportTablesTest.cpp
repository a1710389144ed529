/*
 * Tests FillRepTbl's table building on an item tree made in memory. It covers the component,
 * electrode and location tables with their three header rows, data rows, column formats and
 * merges. It also covers the helpers they rely on: label lookup, machine filtering of parameter
 * names, value display, header-click sorting and merge calculation. TwoUcs fills the global
 * template lists and item tree that the fill functions read. ReportTest resets the model globals
 * around each test, so every TwoUcsTest starts from a fresh tree. Table rows 0–2 are the header
 * and each later row is one item.
 */
#include "reports/ReportTables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "ReportFixture.h"

namespace sparvo::testing {
namespace {

using FillRepTbl::CellFormat;
using FillRepTbl::CellRange;
using FillRepTbl::ReportGrid;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;
using Rows = std::vector<std::vector<std::string>>;

// Component "Insert" with UCS U1 (E1 with L1 and L2, E2 without locations), U2 (E3 with L1)
// and U3 without electrodes. Templates cover the column rules: a switched-off spare, a spare
// column, family columns of two machines, hidden and never-offered templates.
struct TwoUcs {
  Tree tree;

  TwoUcs() {
    // Label ids are the text numbers less 4000, so "105" reads text 4105, Component Parameters.
    // Visible 0 hides a template and 2 never offers it. Index 1 has default "unused" and an empty
    // value, and is left out of every component table below. SPARE_2's value "abc" is shown under
    // its item's output name, Owner.
    gWorkPieceParams = {
        Template("RAVODAV::MATERIAL", "105", "109", "109"),
        Template("RAVODAV::SPARE_1", "105", "109", "109", 1, "unused", false, "S1"),
        Template("RAVODAV::SPARE_2", "105", "109", "109", 1, "", false, "S2"),
        Template("SPV::AGIE_DIST", "153", "155", "161", 1, "0", true),
        Template("SPV::AGIE_HIDDEN", "153", "155", "162", 0),
        Template("SPV::INGR_BURN_PRIORITY", "300", "301", "301"),
        Template("SPV::MTBS_X", "105", "161", "161", 2),
    };
    gElectrodeParams = {
        Template("RAVODAV::EL_MATERIAL", "126", "109", "109"),
        Template("RAVODAV::ORBIT", "126", "110", "110", 1, "0", true),
        Template("SPV::AGIE_X", "153", "155", "161"),
        Template("SPV::AGIE_Y", "153", "155", "162"),
        Template("RAVODAV::SPARE_1", "126", "109", "109", 1, "x", false, "ES1"),
    };
    gLocationParams = {
        Template("SPARVO::POS_X", "140", "141", "161", 1, "0", true),
        Template("RAVODAV::SPARE_1", "126", "109", "109", 1, "", false, "LS1"),
    };
    // Electrodes hang under the UCS children, and each location is keyed by its electrode's key, a
    // colon and its own name.
    SPVItem& c = tree.Component("Insert");
    Set(c, "RAVODAV::MATERIAL", "Steel");
    Set(c, "RAVODAV::SPARE_1", "");
    Set(c, "RAVODAV::SPARE_2", "abc", "Owner");
    Set(c, "SPV::AGIE_DIST", "12.5");
    Set(c, "SPV::AGIE_HIDDEN", "1");
    Set(c, "SPV::INGR_BURN_PRIORITY", "3");
    Set(c, "SPV::MTBS_X", "4");
    tree.Child("Insert", "U1");
    tree.Child("Insert", "U2");
    tree.Child("Insert", "U3");
    Electrode("U1", "E1", "Copper", "0.25", "1", "s", "E1 spare");
    Electrode("U1", "E2", "Copper", "", 1.5, "t", "E2 spare");
    Electrode("U2", "E3", "Graphite", "rough", "7", "u", "E3 spare");
    Location("E1", "L1", "10", "s1", "E1L1 spare");
    Location("E1", "L2", "-2.5", "", "E1L2 spare");
    Location("E3", "L1", "4", "", "E3L1 spare");
  }

  void Electrode(const std::string& ucs, const std::string& name, const std::string& material,
                 Variant orbit, Variant x, const std::string& spare, const std::string& spareName) {
    SPVItem& e = tree.Child(ucs, name);
    Set(e, "RAVODAV::EL_MATERIAL", material);
    Set(e, "RAVODAV::ORBIT", std::move(orbit));
    Set(e, "SPV::AGIE_X", std::move(x));
    Set(e, "SPV::AGIE_Y", "2");
    Set(e, "RAVODAV::SPARE_1", spare, spareName);
  }
  void Location(const std::string& electrode, const std::string& name, const std::string& x,
                const std::string& spare, const std::string& spareName) {
    SPVItem& l = tree.Location(electrode, name);
    Set(l, "SPARVO::POS_X", x);
    Set(l, "RAVODAV::SPARE_1", spare, spareName);
  }
};

SPVItem& Item(const std::string& key) {
  return *gItems->Item(Variant(key));
}

void RemoveChildren(const std::string& key) {
  while (Item(key).Relations->Count() > 0) Item(key).Relations->Remove(1L);
}

class TwoUcsTest : public ReportTest {
 protected:
  TwoUcs fixture;
};

// Machine names are trimmed before matching, so "  INGERSOLL " picks template 5. ColCount is the
// number of templates plus the name column. AGIE_DIST is unit dependent, so "12.5" shows as
// "12.5000".
TEST_F(TwoUcsTest, ComponentTableFollowsTheMachine) {
  struct Case {
    std::string machine;
    std::vector<std::size_t> templates;
    Rows cells;
  };
  const std::vector<Case> cases = {
      {"<Standard>",
       {0, 2},
       {{"Component Name", "Component Parameters", "Component Parameters"},
        {"Component Name", "Material", "Owner"},
        {"Component Name", "Material", "Owner"},
        {"Insert", "Steel", "abc"}}},
      {"AGIE (WINSTAT)",
       {0, 2, 3},
       {{"Component Name", "Component Parameters", "Component Parameters", "AGIE"},
        {"Component Name", "Material", "Owner", "Distance"},
        {"Component Name", "Material", "Owner", "X"},
        {"Insert", "Steel", "abc", "12.5000"}}},
      {"  INGERSOLL ",
       {0, 2, 5},
       {{"Component Name", "Component Parameters", "Component Parameters", "INGERSOLL"},
        {"Component Name", "Material", "Owner", "Priority"},
        {"Component Name", "Material", "Owner", "Priority"},
        {"Insert", "Steel", "abc", "3"}}},
      // Its only template is never offered (Visible 2).
      {"MITSUBISHI",
       {0, 2},
       {{"Component Name", "Component Parameters", "Component Parameters"},
        {"Component Name", "Material", "Owner"},
        {"Component Name", "Material", "Owner"},
        {"Insert", "Steel", "abc"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    const auto tables = FillRepTbl::FillComponentTables(Item("Insert"), c.machine);
    EXPECT_EQ(tables.component.templateIndexes, c.templates);
    EXPECT_EQ(tables.component.cells, c.cells);
    EXPECT_EQ(tables.component.ColCount(), static_cast<int>(c.templates.size()) + 1);
  }
}

TEST_F(TwoUcsTest, ElectrodeTableHasTheRowsOfBothUcsAndTheirMerges) {
  // Electrodes of both UCS share one table: E3 from U2 follows E1 and E2 from U1.
  const auto tables = FillRepTbl::FillComponentTables(Item("Insert"), "AGIE (WINSTAT)");
  // The spare column is labelled from E1's output name. ORBIT is unit dependent, so "0.25" shows
  // with four decimals, while "rough" and E2's empty value are kept as they are.
  const Rows expected = {
      {"Electrode Name", "Electrode parameters", "Electrode parameters", "AGIE", "AGIE",
       "Electrode parameters"},
      {"Electrode Name", "Material", "Comment", "Distance", "Distance", "E1 spare"},
      {"Electrode Name", "Material", "Comment", "X", "Y", "E1 spare"},
      {"E1", "Copper", "0.2500", "1", "2", "s"},
      {"E2", "Copper", "", "1.5", "2", "t"},
      {"E3", "Graphite", "rough", "7", "2", "u"},
  };
  EXPECT_EQ(tables.electrode.cells, expected);
  EXPECT_THAT(tables.electrode.formats,
              ElementsAre(CellFormat::AsStored, CellFormat::AsStored, CellFormat::Fixed4,
                          CellFormat::AsStored, CellFormat::AsStored, CellFormat::AsStored));
  // Ranges are 0-based {first row, first column, last row, last column} within the table. Column
  // 5's group title equals columns 1–2 but is not adjacent to them, so it is not merged. In the
  // data rows, Copper for E1 and E2 merges, and Y, which is "2" for all three electrodes, merges
  // over rows 3–5.
  const std::vector<CellRange> merges = {
      // Header: name over three rows, group titles across, equal labels down.
      {0, 0, 2, 0},
      {0, 1, 0, 2},
      {0, 3, 0, 4},
      {1, 3, 1, 4},
      {1, 1, 2, 1},
      {1, 2, 2, 2},
      {1, 5, 2, 5},
      // Data: equal values of neighbouring rows.
      {3, 1, 4, 1},
      {3, 4, 5, 4}};
  EXPECT_THAT(tables.electrode.merges, UnorderedElementsAreArray(merges));
}

TEST_F(TwoUcsTest, LocationTableAndSpareNamesFollowTheItems) {
  auto tables = FillRepTbl::FillComponentTables(Item("Insert"), "<Standard>");
  // The location header is that of the last electrode's first location.
  EXPECT_EQ(tables.location.RowCount(), 3);
  EXPECT_EQ(tables.location.cells[1],
            (std::vector<std::string>{"Location Name", "Pos", "E3L1 spare"}));
  // FillLocationTable adds E1's locations under their full keys. POS_X is unit dependent, so "10"
  // shows as "10.0000".
  FillRepTbl::FillLocationTable(tables.location, Item("E1"));
  const Rows expected = {
      {"Location Name", "Position", "Electrode parameters"},
      {"Location Name", "Pos", "E3L1 spare"},
      {"Location Name", "X", "E3L1 spare"},
      {"E1:L1", "10.0000", "s1"},
      {"E1:L2", "-2.5000", ""},
  };
  EXPECT_EQ(tables.location.cells, expected);
  // The spare templates carry the names the files and the column chooser show.
  EXPECT_EQ(gWorkPieceParams[2]->TrnName, "Owner");
  EXPECT_EQ(gWorkPieceParams[1]->TrnName, "S1");  // switched off: not shown, not renamed
  EXPECT_EQ(gElectrodeParams[4]->TrnName, "E1 spare");
  EXPECT_EQ(gLocationParams[1]->TrnName, "E3L1 spare");

  // Filling for E2, which has no locations, leaves only the header. This shows the data rows of
  // the previous electrode are replaced, not appended to.
  FillRepTbl::FillLocationTable(tables.location, Item("E2"));
  EXPECT_EQ(tables.location.RowCount(), 3);
}

TEST_F(TwoUcsTest, MissingLevelsGiveHeadersWithoutRows) {
  struct Case {
    std::string name;
    std::function<void()> change;
    int electrodeRows;
    std::string electrodeSpare;  // row 1 of the spare column
  };
  // With U1 emptied, E3 still gives a row but does not rename the spare column, which keeps ES1.
  // E2 removed from gItems but still listed in U1's relations is skipped. With no electrode
  // templates, only the name column remains.
  const std::vector<Case> cases = {
      {"no UCS", [] { RemoveChildren("Insert"); }, 0, "ES1"},
      {"first UCS without electrodes", [] { RemoveChildren("U1"); }, 1, "ES1"},
      {"a child whose item is missing", [] { gItems->Remove("E2"); }, 2, "E1 spare"},
      {"no electrode templates", [] { gElectrodeParams.clear(); }, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Constructing TwoUcs again replaces gItems and all three template lists, so each case changes
    // a full tree.
    TwoUcs fresh;
    c.change();
    const auto tables = FillRepTbl::FillComponentTables(Item("Insert"), "<Standard>");
    EXPECT_EQ(tables.component.DataRowCount(), 1);
    EXPECT_EQ(tables.electrode.DataRowCount(), c.electrodeRows);
    if (!c.electrodeSpare.empty()) {
      EXPECT_EQ(tables.electrode.Text(1, tables.electrode.ColCount() - 1), c.electrodeSpare);
    } else {
      EXPECT_EQ(tables.electrode.ColCount(), 1);
      EXPECT_EQ(tables.electrode.cells[3], std::vector<std::string>{"E1"});
    }
    EXPECT_EQ(tables.location.RowCount(), 3);
  }
}

// Unit-dependent values show with four decimals and the current separator: "1.00005" rounds to
// "1.0001" and "12,5" parses under ','. Text that does not parse stays as it is. Other columns
// show strings as stored, while a numeric 0.5 takes the separator. Null shows empty and
// surrounding blanks are kept.
TEST_F(ReportTest, ValuesShowAsTheirColumnFormats) {
  struct Case {
    bool unitDependent;
    Variant value;
    char separator;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {true, "12.5", '.', "12.5000"},    {true, "12,5", ',', "12,5000"},
      {true, 2.25, '.', "2.2500"},       {true, "", '.', ""},
      {true, "deep", '.', "deep"},       {true, "1.00005", '.', "1.0001"},
      {false, "12.5", '.', "12.5"},      {false, 0.5, ',', "0,5"},
      {false, Variant::Null(), '.', ""}, {false, "  a  ", '.', "  a  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Vb::ScopedDecimalSeparator separator(c.separator);
    gLocationParams = {Template("SPARVO::POS_X", "140", "141", "161", 1, "0", c.unitDependent)};
    SPVItem item;
    item.ItemName = "L";
    Set(item, "SPARVO::POS_X", c.value);
    // With a null item, BuildHeader gives only the three header rows, so AddRow's row is row 3 and
    // POS_X is column 1.
    auto table = FillRepTbl::BuildHeader(ReportGrid::Location, "<Standard>", nullptr);
    FillRepTbl::AddRow(table, item, "E:L");
    EXPECT_EQ(table.Text(3, 1), c.shown);
  }
}

// Ids are separated by commas, trimmed and cut to whole numbers ("106.7" reads 106). A numeric id
// without a text still adds its blank to the join. Non-numeric and empty parts add nothing. "1e99"
// and "999" on their own give empty text.
TEST_F(ReportTest, LabelIdsToText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"106", "Component Name"},
      {" 106 ", "Component Name"},
      {"106.7", "Component Name"},
      {"105,106", "Component Parameters Component Name"},
      {"105, 106", "Component Parameters Component Name"},
      // A number without a text keeps its blank between two texts.
      {"105,999,106", "Component Parameters  Component Name"},
      {"999", ""},
      {"", ""},
      {"abc,106", "Component Name"},
      {"106,", "Component Name"},
      {"1e99", ""},
  };
  for (const auto& [ids, text] : cases) {
    EXPECT_EQ(FillRepTbl::LabelIdsToText(ids), text) << ids;
  }
}

// A name with no machine marker belongs to every machine. A marker chooses only its machine, which
// is compared after trimming but with exact letter case. CHRM belongs to CHARMILLES only, while
// DPC belongs to "CHARMILLES - DPC". A name carrying markers of two machines is offered to
// neither.
TEST(IsParamForReportMachine, MarkersChooseTheirMachine) {
  struct Case {
    std::string name;
    std::string machine;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"RAVODAV::MATERIAL", "<Standard>", true},
      {"RAVODAV::MATERIAL", "MAKINO", true},
      {"SPV::AGIE_QLT_TRG", "AGIE (WINSTAT)", true},
      {"SPV::AGIE_QLT_TRG", "<Standard>", false},
      {"SPV::AGIE_QLT_TRG", " AGIE (WINSTAT)  ", true},
      {"SPV::AGIE_QLT_TRG", "agie (winstat)", false},
      {"SPV::MTBS_OFFSET", "MITSUBISHI", true},
      {"SPV::MTSB_TOOL", "MITSUBISHI", true},
      {"SPV::MTSB_TOOL", "MAKINO", false},
      {"SPV::INGR_BURN_PRIORITY", "INGERSOLL", true},
      {"SPV::INGE_TIP_ANGLE", "INGERSOLL", true},
      {"SPV::INGE_TIP_ANGLE", "CHARMILLES", false},
      {"SPV::MKNO_SPEED", "MAKINO", true},
      {"SPV::CHRM_MODE", "CHARMILLES", true},
      {"SPV::CHRM_MODE", "CHARMILLES - DPC", false},
      {"SPV::DPC_S", "CHARMILLES - DPC", true},
      {"SPV::DPC_S", "CHARMILLES", false},
      {"spv::agie_x", "<Standard>", true},  // markers count with their letter case
      {"X_SPV::MKNO_Y", "MAKINO", true},    // anywhere in the name
      {"SPV::AGIE_SPV::MKNO", "AGIE (WINSTAT)", false},
      {"SPV::AGIE_SPV::MKNO", "MAKINO", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillRepTbl::IsParamForReportMachine(c.name, c.machine), c.expected)
        << c.name << " / " << c.machine;
  }
}

TEST_F(TwoUcsTest, SortingAlternatesAndKeepsNumbersApart) {
  auto tables = FillRepTbl::FillComponentTables(Item("Insert"), "AGIE (WINSTAT)");
  auto& table = tables.electrode;
  // Column 3 gets "10", "9" and text. Descending order puts E3's text before 10 before 9, so the
  // numbers compare as numbers and not as text.
  table.cells[3][3] = "10";
  table.cells[4][3] = "9";
  table.cells[5][3] = "abc";
  FillRepTbl::SortState state;
  struct Click {
    int column;
    FillRepTbl::SortType sortType;
    int clearColumn;
    int picture;
    std::vector<std::string> names;
  };
  // The first click on a column sorts descending, and a second click on the same column sorts
  // ascending. Clicking another column sorts it descending and asks to clear the previous column's
  // picture, which is 3 here. The first click clears 0.
  const std::vector<Click> clicks = {
      {3, FillRepTbl::kSortDescending, 0, 10, {"E3", "E1", "E2"}},
      {3, FillRepTbl::kSortAscending, 3, 11, {"E2", "E1", "E3"}},
      {1, FillRepTbl::kSortDescending, 3, 10, {"E3", "E2", "E1"}},
  };
  for (const Click& click : clicks) {
    const auto sort = FillRepTbl::NextHeaderSort(state, click.column);
    EXPECT_EQ(sort.sortType, click.sortType);
    EXPECT_EQ(sort.clearColumn, click.clearColumn);
    EXPECT_EQ(sort.picture, click.picture);
    // The Copper tie between E2 and E1 keeps their previous order, so the result is E3, E2, E1.
    FillRepTbl::SortRows(table, click.column, sort.sortType);
    EXPECT_EQ((std::vector<std::string>{table.Text(3, 0), table.Text(4, 0), table.Text(5, 0)}),
              click.names);
  }
  // "Copper" rows stay neighbours after the last sort: their merge follows them.
  EXPECT_THAT(table.merges, ::testing::Contains(CellRange{4, 1, 5, 1}));
  EXPECT_THAT(table.merges, ::testing::Not(::testing::Contains(CellRange{3, 1, 4, 1})));
}

TEST_F(TwoUcsTest, HeaderClicksAndRowsByName) {
  const auto tables = FillRepTbl::FillComponentTables(Item("Insert"), "AGIE (WINSTAT)");
  const auto& table = tables.electrode;
  // A click counts only on label rows 1–2 where it hits a column's lowest label. That is either
  // the row 2 cell, or a label merged down through row 2 such as Material at row 1. Row 0, data
  // rows and out-of-range columns or rows never count.
  const std::vector<std::tuple<int, int, bool>> clicks = {
      {2, 3, true},  {1, 1, true},  // rows 1 and 2 hold "Material"
      {1, 3, false},                // "Distance" above "X"
      {0, 1, false}, {3, 1, false}, {2, 6, false}, {6, 1, false}, {2, -1, false}};
  for (const auto& [row, col, header] : clicks) {
    EXPECT_EQ(FillRepTbl::IsHeaderClick(table, row, col), header) << row << "," << col;
  }
  // Names are trimmed but matched with letter case, and -1 means no row. The search finds the
  // header text at row 1 rather than row 0, and E2 and E3 are found at rows 4 and 5.
  const std::vector<std::pair<std::string, int>> names = {
      {"E2", 4}, {"  E3 ", 5}, {"e2", -1}, {"Electrode Name", 1}, {"E9", -1}};
  for (const auto& [name, row] : names) {
    EXPECT_EQ(FillRepTbl::FindRowByName(table, name), row) << name;
  }
}

TEST(MergeBlock, MergesGrowIntoRectangles) {
  struct Case {
    std::string name;
    Rows texts;
    std::vector<CellRange> merges;
    Rows after;
  };
  // In the first case, an all-empty first column merges into column -1, the cell left of the
  // block, which becomes sheet column A in the workbook. In the second case, A's L-shaped cells
  // grow into the rectangle {1,1,2,2}, blanking B. In the third case, merges blank every cell they
  // cover except the first.
  const std::vector<Case> cases = {
      {"an empty name header merges with the empty cell to its left",
       {{"", "A"}, {"", "B"}, {"", "C"}},
       {{0, -1, 2, 0}},
       {{"", "A"}, {"", "B"}, {"", "C"}}},
      {"a merge meeting another takes the rectangle around both",
       {{"N", "G", "G"}, {"N", "A", "A"}, {"N", "A", "B"}},
       {{1, 1, 2, 2}, {0, 0, 2, 0}, {0, 1, 0, 2}},
       {{"N", "G", ""}, {"", "A", ""}, {"", "", ""}}},
      {"a cell emptied by its merge to the left no longer merges up",
       {{"N", "", "L"}, {"N", "L", "L"}, {"N", "K", "M"}},
       {{0, 0, 2, 0}, {1, 1, 1, 2}},
       {{"N", "", "L"}, {"", "L", ""}, {"", "K", "M"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows texts = c.texts;
    EXPECT_THAT(FillRepTbl::MergeBlock(texts), UnorderedElementsAreArray(c.merges));
    EXPECT_EQ(texts, c.after);
  }
}

}  // namespace
}  // namespace sparvo::testing
