// The "CHARMILLES" location page and the "CHARMILLES - DPC" pages: the grid-list codec, what each
// page loads and stores, the txtCharm number rule, the pass count, the cavity Z cell, the cell
// editor's reach and the row menu.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "pages/CharmillesDpcPages.h"
#include "pages/FieldRules.h"

namespace sparvo::ui::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// All three tables are elements of one FlexGridDPC control array, and the element index selects
// the table.
const ControlRef kParts{"FlexGridDPC", kPartGrid};
const ControlRef kTools{"FlexGridDPC", kToolGrid};
const ControlRef kCavity{"FlexGridDPC", kCavityGrid};

// Splits on '|' and keeps empty cells. For example, "1|A||" gives {"1","A","",""}, and an empty
// string gives one empty cell, because the last cell is always pushed.
std::vector<std::string> Row(std::string_view cells) {
  std::vector<std::string> row;
  std::string cell;
  for (char c : cells) {
    if (c == '|') {
      row.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  row.push_back(cell);
  return row;
}

// columns is the table width and numbered marks a first column of row numbers. Only the part table
// is numbered here.
struct CodecCase {
  const char* name;
  int columns;
  bool numbered;
  std::string list;
  Rows rows;          // as the table shows them
  std::string saved;  // what the table gives back
};

// Twenty cells make exactly two tool rows of ten cells each.
const std::string kTwoTools = "T1#0.1#1#5#0#0#0#0#2#1#T2#0.2#2#6#10#20#30#90#3#0";

// The cases show that loading renumbers a part list's first column from 1, as in 7#A becoming 1#A.
// A partial row is kept only when the row count rounds up: 12 part cells are 1.5 rows and give 1
// row, 4 cells give 1 padded row, and 16 tool cells give 2 rows, the last padded. Saving writes
// every cell of every shown row, so the padding comes back as trailing '#'.
const CodecCase kCodecCases[] = {
    {"empty part list", kPartCells, true, "", {}, ""},
    {"empty tool list", kToolCells, false, "", {}, ""},
    {"one part, its stored number replaced",
     kPartCells,
     true,
     "7#A#1#2#3#4#5#6",
     {Row("1|A|1|2|3|4|5|6")},
     "1#A#1#2#3#4#5#6"},
    {"two parts",
     kPartCells,
     true,
     "1#P1#3#10#0#0#5#0#2#P2#4#10#50#0#5#90",
     {Row("1|P1|3|10|0|0|5|0"), Row("2|P2|4|10|50|0|5|90")},
     "1#P1#3#10#0#0#5#0#2#P2#4#10#50#0#5#90"},
    {"two whole tool rows come back unchanged",
     kToolCells,
     false,
     kTwoTools,
     {Row("T1|0.1|1|5|0|0|0|0|2|1"), Row("T2|0.2|2|6|10|20|30|90|3|0")},
     kTwoTools},
    {"one and a half part rows: the half row is dropped",
     kPartCells,
     true,
     "1#A#1#2#3#4#5#6#9#B#7#8",
     {Row("1|A|1|2|3|4|5|6")},
     "1#A#1#2#3#4#5#6"},
    {"half a part row makes a row with empty cells",
     kPartCells,
     true,
     "1#A#1#2",
     {Row("1|A|1|2||||")},
     "1#A#1#2####"},
    {"a short last tool row is padded",
     kToolCells,
     false,
     "T1#1#2#3#4#5#6#7#8#9#T2#1#2#3#4#5",
     {Row("T1|1|2|3|4|5|6|7|8|9"), Row("T2|1|2|3|4|5||||")},
     "T1#1#2#3#4#5#6#7#8#9#T2#1#2#3#4#5####"},
};

// Each case is a round trip: the list is loaded into rows, then written back, and both steps are
// compared.
TEST(DpcGridListTest, ListsLoadAndSaveByWholeRows) {
  for (const CodecCase& c : kCodecCases) {
    SCOPED_TRACE(c.name);
    const Rows rows = DpcGridRows(c.list, c.columns, c.numbered);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(DpcGridListText(rows), c.saved);
  }
}

// The count is cells divided by columns plus the header row, rounded half to even, minus the
// header. For 20 part cells that is 2.5 + 1 = 3.5, which rounds to 4 and leaves 3 rows. The result
// is 64-bit, so 3,000,000,000 tool cells give 300,000,000 rows, and zero columns give 0 instead of
// a division.
TEST(DpcGridListTest, RowsAreCountedPastSixteenBits) {
  struct Case {
    std::size_t cells;
    int columns;
    std::int64_t rows;
  };
  const Case cases[] = {
      {0, kPartCells, 0},
      {12, kPartCells, 1},  // 2.5 with the header, to the even 2
      {4, kPartCells, 1},   // 1.5 with the header, to the even 2
      {20, kPartCells, 3},  // 3.5 with the header, to the even 4
      {32766 * 8, kPartCells, 32766},
      {32767 * 8, kPartCells, 32767},
      {40000 * 10, kToolCells, 40000},
      {std::size_t{3'000'000'000}, kToolCells, 300'000'000},
      {5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells) + " cells");
    EXPECT_EQ(DpcGridRowCount(c.cells, c.columns), c.rows);
  }
}

// A list of `rows` rows of the table's width, each row's cells "r<row>c<column>".
std::string LongList(int rows, int columns) {
  std::string list;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (!list.empty()) list += '#';
      list += "r" + std::to_string(r) + "c" + std::to_string(c);
    }
  }
  return list;
}

// Each test starts on the DPC machine. The tables are seeded with a header row plus one empty data
// row, with 8 part columns, 10 tool columns and 7 cavity columns.
class CharmillesDpcPagesTest : public ::testing::Test {
 protected:
  CharmillesDpcPagesTest()
      : component(tree.Component()),
        electrode(tree.Electrode("E1")),
        location(tree.Location("E1", "L1")) {
    controls.ChooseMachine("CHARMILLES - DPC");
    controls.At(kParts).cells = {Row("N|Name|Mag|H|X|Y|Z|Rot"), Row("1|||||||")};
    controls.At(kTools).cells = {std::vector<std::string>(10, "h"), std::vector<std::string>(10)};
    controls.At(kCavity).cells = {std::vector<std::string>(7, "h"), std::vector<std::string>(7)};
  }

  TestTexts texts;
  ItemTree tree;
  SPVItem& component;
  SPVItem& electrode;
  SPVItem& location;
  FakeControls controls;
};

TEST_F(CharmillesDpcPagesTest, TheJobPageMovesThePartTableAndItsTexts) {
  // Three parts stored with the numbers 7, 8 and 9.
  Set(component, "SPV::DPC_PART_LIST", "7#A#1#2#3#4#5#6#8#B#1#2#3#4#5#6#9#C#1#2#3#4#5#6");
  Set(component, "SPV::DPC_JOB_TYPE", " T ");
  Set(component, "SPV::DPC_JOB_COMMENT", "c");
  InitDpcCompFrame(controls, component);
  // Header plus three data rows, and the numbers now run 1 to 3 in place of 7 to 9.
  EXPECT_EQ(controls.GridRows(kParts), 4);
  EXPECT_EQ(controls.CellText(kParts, 0, 1), "Name") << "the header row stays";
  EXPECT_EQ(controls.CellText(kParts, 3, 0), "3");
  EXPECT_EQ(controls.Text({"txtComp", 3}), " T ");

  // Remove Row on row 1 keeps the old numbers until the next load.
  controls.SetGridCell(kParts, 1, 0);
  // The grid cell at row 1 is selected, so part A is removed.
  DpcRemoveRow(controls, kPartGrid);
  controls.SetText({"txtComp", 4}, "d");
  SaveDpcCompData(controls, component);
  // The save writes the numbers the grid shows, 2 and 3. Renumbering happens only on load.
  EXPECT_EQ(ValueOf(component, "SPV::DPC_PART_LIST"), Variant("2#B#1#2#3#4#5#6#3#C#1#2#3#4#5#6"));
  EXPECT_EQ(ValueOf(component, "SPV::DPC_JOB_COMMENT"), Variant("d"));
  // A data save leaves the stored default untouched.
  EXPECT_EQ(DefaultOf(component, "SPV::DPC_PART_LIST"), Variant());

  InitDpcCompFrame(controls, component);
  EXPECT_EQ(controls.CellText(kParts, 2, 0), "2");
  SaveDpcCompDefaults(controls, component);
  // After the reload has renumbered the rows, the defaults save stores 1 and 2.
  EXPECT_EQ(DefaultOf(component, "SPV::DPC_PART_LIST"), Variant("1#B#1#2#3#4#5#6#2#C#1#2#3#4#5#6"));
}

TEST_F(CharmillesDpcPagesTest, AListTooLongForItsTableIsKeptAndTheRestOfThePageLoads) {
  struct Case {
    const char* what;
    ControlRef table;
    int columns;
    const char* attribute;
    const char* name;
  };
  const Case cases[] = {
      {"part list", kParts, kPartCells, "SPV::DPC_PART_LIST", "The part list"},
      {"tool list", kTools, kToolCells, "SPV::DPC_TOOL_LIST", "The tool list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool parts = c.table == kParts;
    SPVItem& item = parts ? component : electrode;
    // One row past the table's limit, which the message below gives as 32766 rows.
    const std::string list = LongList(kMostDpcGridRows + 1, c.columns);
    Set(item, c.attribute, list);
    Set(item, parts ? "SPV::DPC_JOB_COMMENT" : "SPV::DPC_SHAPE_COMMENT", "loaded");
    controls.messages.clear();
    parts ? InitDpcCompFrame(controls, item) : InitDpcElecFrame(controls, item);
    ASSERT_EQ(controls.messages.size(), 1u);
    EXPECT_EQ(controls.messages[0], std::string(c.name) + " has 32767 rows, more than the table " +
                                        "can show (32766). The list is kept as it is stored " +
                                        "and cannot be edited here.");
    // Only the header is shown and the table is disabled. The comment box after it still loads, so
    // the page is not left half filled.
    EXPECT_EQ(controls.GridRows(c.table), 1);
    EXPECT_FALSE(controls.Enabled(c.table));
    EXPECT_EQ(controls.Text(parts ? ControlRef{"txtComp", 4} : ControlRef{"txtCharm", 12}),
              "loaded");

    // Neither saver empties the stored list.
    parts ? SaveDpcCompData(controls, item) : SaveDpcElecData(controls, item);
    parts ? SaveDpcCompDefaults(controls, item) : SaveDpcElecDefaults(controls, item);
    EXPECT_EQ(ValueOf(item, c.attribute), Variant(list));
    // The defaults save leaves the default empty rather than copying the kept list into it.
    EXPECT_EQ(DefaultOf(item, c.attribute), Variant());

    // The largest list the table holds loads whole, and the table is open again.
    const std::string longest = LongList(kMostDpcGridRows, c.columns);
    item.Params->Item(c.attribute)->Value = Variant(longest);
    controls.messages.clear();
    parts ? InitDpcCompFrame(controls, item) : InitDpcElecFrame(controls, item);
    EXPECT_TRUE(controls.messages.empty());
    EXPECT_TRUE(controls.Enabled(c.table));
    // Exactly at the limit the whole list loads, giving the header plus 32766 rows.
    EXPECT_EQ(controls.GridRows(c.table), kMostDpcGridRows + 1);
    parts ? SaveDpcCompData(controls, item) : SaveDpcElecData(controls, item);
    // Only the tool list is compared, because the part list's first column is renumbered on load
    // and so no longer matches LongList's "r<row>c0" cells.
    if (!parts) {
      EXPECT_EQ(ValueOf(item, c.attribute), Variant(longest));
    }
  }
}

// An empty list adds no data row, and saving the bare table writes an empty string back rather
// than a row of blanks.
TEST_F(CharmillesDpcPagesTest, AnEmptyPartListLeavesTheHeaderAlone) {
  Set(component, "SPV::DPC_PART_LIST", "");
  InitDpcCompFrame(controls, component);
  EXPECT_EQ(controls.GridRows(kParts), 1);
  SaveDpcCompData(controls, component);
  EXPECT_EQ(ValueOf(component, "SPV::DPC_PART_LIST"), Variant(""));
}

TEST_F(CharmillesDpcPagesTest, TheShapePageStoresAllButTheDepth) {
  // U1 to U5 are stored as "1" to "5". The text boxes run from txtCharm 6 to 10, so index 10 shows
  // "5".
  for (int u = 1; u <= 5; ++u) Set(electrode, "SPV::DPC_U_" + std::to_string(u), std::to_string(u));
  Set(electrode, "SPV::DPC_TOOL_LIST", kTwoTools);
  Set(electrode, "SPV::DPC_MATERIAL", "Graphite ", "Copper");
  Set(electrode, "SPV::DPC_APPLICATION", "Own text", "A1");
  Set(electrode, "SPV::DPC_CYCLE", "", "C2");
  Set(electrode, "SPV::DPC_SURFACE_FIN", "12");
  Set(electrode, "SPV::DPC_DEPTH", "7.0000");
  Set(electrode, "SPV::DPC_ELEC_LEN", "40");
  Set(electrode, "SPV::DPC_TOOL_DIA", "6");
  Set(electrode, "SPV::DPC_MACH_PASS", "3");
  Set(electrode, "SPV::DPC_SHAPE_COMMENT", " note ");
  controls.SetEntries({"cmbCharm", 1}, {"Copper", "Graphite"});
  controls.SetEntries({"cmbCharm", 2}, {"A1", "A2"});
  controls.SetEntries({"cmbCharm", 3}, {"C1", "C2"});
  // The entry chosen before the load is replaced by the stored typed text.
  controls.SelectEntry({"cmbCharm", 2}, 1);

  InitDpcElecFrame(controls, electrode);
  EXPECT_EQ(controls.Text({"txtCharm", 10}), "5");
  EXPECT_EQ(controls.GridRows(kTools), 3);
  // The stored "Graphite " matches the entry once its blank is ignored.
  EXPECT_EQ(controls.Text({"cmbCharm", 1}), "Graphite") << "the entry without the blank";
  EXPECT_EQ(controls.Text({"cmbCharm", 2}), "Own text") << "a typed name shows again";
  EXPECT_EQ(controls.Text({"cmbCharm", 3}), "C2") << "an empty value: the default's entry";
  EXPECT_EQ(controls.Text({"txtCharm", 3}), "7.0000");
  EXPECT_EQ(controls.Text({"txtCharm", 12}), " note ");

  controls.SetCellText(kTools, 2, 0, "T9");
  // The depth box is edited, but the save below still leaves the stored depth at 7.0000.
  controls.SetText({"txtCharm", 3}, "99");
  controls.SetText({"cmbCharm", 1}, "Brass");
  SaveDpcElecData(controls, electrode);
  EXPECT_EQ(ValueOf(electrode, "SPV::DPC_TOOL_LIST"),
            Variant("T1#0.1#1#5#0#0#0#0#2#1#T9#0.2#2#6#10#20#30#90#3#0"));
  EXPECT_EQ(ValueOf(electrode, "SPV::DPC_MATERIAL"), Variant("Brass"));
  EXPECT_EQ(ValueOf(electrode, "SPV::DPC_APPLICATION"), Variant("Own text"));
  EXPECT_EQ(ValueOf(electrode, "SPV::DPC_DEPTH"), Variant("7.0000")) << "never stored";
  EXPECT_EQ(ValueOf(electrode, "SPV::DPC_SHAPE_COMMENT"), Variant(" note "));
}

TEST_F(CharmillesDpcPagesTest, TheCavityPageShowsTheLocationAndStoresTheAngles) {
  Set(location, "SPARVO::EndX", "1.5");
  Set(location, "SPARVO::EndY", "2");
  Set(location, "SPARVO::StartZ", "10.0000");
  Set(location, "SPARVO::EndCAng", "90");
  Set(location, "SPARVO::EndZ", "-3");
  Set(location, "SPV::DPC_S", "5");
  Set(location, "SPV::DPC_A_DEG", "90");
  Set(location, "SPV::DPC_B_DEG", "0");
  InitDpcLocFrame(controls, location);
  // The third cell is StartZ plus S, 10 + 5 = 15. The other cells come straight from EndX, EndY,
  // EndCAng, EndZ and the two angles.
  EXPECT_EQ(controls.At(kCavity).cells[1], Row("1.5|2|15|90|-3|90|0"));
  EXPECT_EQ(controls.Text({"txtSprLoc", 7}), "10.0000");
  EXPECT_EQ(controls.Text({"txtSprLoc", 6}), "5");

  controls.SetText({"txtSprLoc", 6}, "2.5");
  // Changing S at txtSprLoc 6 recomputes the Z cell, giving 10 + 2.5 = 12.5.
  SprLocChange(controls, 6);
  EXPECT_EQ(controls.CellText(kCavity, 1, 2), "12.5");
  // The X cell is edited, but EndX keeps 1.5 below. Of the cells, only the angle at column 5 is
  // stored.
  controls.SetCellText(kCavity, 1, 0, "99");
  controls.SetCellText(kCavity, 1, 5, "45");
  SaveDpcLocData(controls, location);
  EXPECT_EQ(ValueOf(location, "SPV::DPC_A_DEG"), Variant("45"));
  EXPECT_EQ(ValueOf(location, "SPV::DPC_S"), Variant("2.5"));
  EXPECT_EQ(ValueOf(location, "SPARVO::EndX"), Variant("1.5"));
  EXPECT_EQ(ValueOf(location, "SPARVO::StartZ"), Variant("10.0000"));
}

TEST_F(CharmillesDpcPagesTest, TheCavityZReadsNumbersAsTheJobWriterDoes) {
  // An empty S counts as 0 and so does an empty start Z, while an S that is not a number gives no
  // text at all.
  EXPECT_EQ(CavityZText("10", ""), "10");
  EXPECT_EQ(CavityZText("", ""), "0");
  EXPECT_EQ(CavityZText("10", "2.5"), "12.5");
  EXPECT_EQ(CavityZText("10", "2x"), std::nullopt);
}

TEST_F(CharmillesDpcPagesTest, TheCharmillesPageMovesItsFourFields) {
  controls.ChooseMachine("CHARMILLES");
  Set(location, "SPV::CHRM_GoToSetPnt", "3");
  Set(location, "SPV::CHRM_Manual", "1");
  Set(location, "SPV::CHRM_Variable", "2");
  // The stored name carries trailing blanks and still selects the entry P2.
  Set(location, "SPV::CHRM_ProgName", "P2  ", "P1");
  controls.SetEntries({"cmbCharm", 0}, {"P1", "P2"});
  InitCharmillesLocFrame(controls, location);
  EXPECT_EQ(controls.Text({"txtCharm", 0}), "3");
  EXPECT_TRUE(controls.Checked({"chkCharm"}));
  EXPECT_EQ(controls.Text({"cmbCharm", 0}), "P2");

  controls.SetChecked({"chkCharm"}, false);
  controls.SetText({"cmbCharm", 0}, "Typed");
  SaveCharmillesLocData(controls, location);
  // The checkbox is stored as a 16-bit integer. The variable was not edited here and keeps its
  // "2".
  EXPECT_EQ(ValueOf(location, "SPV::CHRM_Manual"), Variant(std::int16_t{0}));
  EXPECT_EQ(ValueOf(location, "SPV::CHRM_ProgName"), Variant("Typed"));
  EXPECT_EQ(ValueOf(location, "SPV::CHRM_Variable"), Variant("2"));
  controls.SetChecked({"chkCharm"}, true);
  SaveCharmillesLocDefaults(controls, location);
  EXPECT_EQ(DefaultOf(location, "SPV::CHRM_Manual"), Variant(std::int16_t{1}));

  InitCharmillesLocFrame(controls, location);
  EXPECT_EQ(controls.Text({"cmbCharm", 0}), "Typed") << "the typed name shows again";
}

TEST(CharmillesManualTest, TheWholePartGivesTheStateAndAnythingElseClears) {
  // Only the whole part of the value counts, so "1.7" gives 1. Any whole part other than 1 or 2
  // gives 0, as does an empty or non-numeric value.
  EXPECT_EQ(ManualState(Variant("1")), 1);
  EXPECT_EQ(ManualState(Variant("1.7")), 1);
  EXPECT_EQ(ManualState(Variant(std::int16_t{2})), 2);
  for (const Variant& value :
       {Variant(), Variant(""), Variant("0"), Variant("3"), Variant("-1"), Variant("yes")}) {
    EXPECT_EQ(ManualState(value), 0) << DisplayText(value, DisplayFormat::AsStored);
  }
}

TEST_F(CharmillesDpcPagesTest, AGreyedManualIsShownAndStoredBackGreyed) {
  Set(location, "SPV::CHRM_Manual", "2");
  InitCharmillesLocFrame(controls, location);
  // State 2 is the greyed third state, and it is stored back as 2 rather than being folded to 0 or
  // 1.
  EXPECT_EQ(controls.CheckState({"chkCharm"}), 2);
  SaveCharmillesLocData(controls, location);
  EXPECT_EQ(ValueOf(location, "SPV::CHRM_Manual"), Variant(std::int16_t{2}));
}

TEST_F(CharmillesDpcPagesTest, AMissingManualShowsUnticked) {
  controls.SetChecked({"chkCharm"}, true);
  // Without a stored Manual the box is cleared, even though the fixture ticked it first.
  InitCharmillesLocFrame(controls, location);
  EXPECT_FALSE(controls.Checked({"chkCharm"}));
  EXPECT_EQ(controls.Text({"cmbCharm", 0}), "");
}

// index is the txtCharm box, typed is the entered text, shown is the text after the rule, and
// message says whether the rejection message is expected.
struct CharmCase {
  int index;
  std::string typed;
  std::string shown;
  bool message;
  int scroll;  // 0: the scroll bar is not moved
};

// Box 0 rejects non-numbers with a message, shows 1 and trims blanks. Box 4 clamps to ±32000 after
// cutting to five characters, so 123456 shows 12345 but 40000 shows 32000. Box 1 forces at least 1
// and scrolls to the whole part, so 2.5 scrolls to 2. Box 12 takes any text.
const CharmCase kCharmCases[] = {
    {0, "a", "1", true, 0},
    {0, " 12 ", "12", false, 0},
    {4, "40000", "32000", false, 0},
    {4, "123456", "12345", false, 0},
    {4, "2.5", "2.5", false, 0},
    {4, "", "", false, 0},
    {4, "-99999", "-32000", false, 0},
    {1, "0", "1", false, 1},
    {1, "-3", "1", false, 1},
    {1, "", "1", false, 1},
    {1, "7", "7", false, 7},
    {1, "2.5", "2.5", false, 2},
    {1, "x", "1", true, 1},
    {12, "abc", "abc", false, 0},
};

TEST_F(CharmillesDpcPagesTest, TheNumberRuleOfTheTxtCharmBoxes) {
  for (const CharmCase& c : kCharmCases) {
    SCOPED_TRACE(std::to_string(c.index) + " '" + c.typed + "'");
    controls.messages.clear();
    controls.SetEnabled(kApplyButton, false);
    controls.SetText({"txtCharm", c.index}, c.typed);
    const auto scroll = CharmChange(controls, c.index);
    EXPECT_EQ(controls.Text({"txtCharm", c.index}), c.shown);
    EXPECT_EQ(controls.messages.size(), c.message ? 1U : 0U);
    if (c.message) {
      EXPECT_EQ(controls.messages[0], "Invalid value entered: " + c.typed);
    }
    // No scroll value and a scroll of 0 both mean the scroll bar was not moved.
    EXPECT_EQ(scroll.value_or(0), c.scroll);
    // Apply is enabled after every change, including a rejected one.
    EXPECT_TRUE(controls.Enabled(kApplyButton));
  }
}

struct PassCase {
  std::string typed;
  std::string shown;
  // The count is clamped to between 1 and 5. A decimal count is kept as typed, but only its whole
  // part enables boxes, so "2.5" enables U1 and U2.
  int enabled;  // U1 to U<enabled> are enabled
};

const PassCase kPassCases[] = {{"0", "1", 1}, {"1", "1", 1}, {"3", "3", 3}, {"5", "5", 5},
                               {"9", "5", 5}, {"", "1", 1},  {"x", "1", 1}, {"2.5", "2.5", 2}};

TEST_F(CharmillesDpcPagesTest, ThePassCountIsClampedAndEnablesItsUndersizes) {
  for (const PassCase& c : kPassCases) {
    SCOPED_TRACE("'" + c.typed + "'");
    controls.SetText({"txtCharm", 11}, c.typed);
    ApplyDpcPassCount(controls);
    EXPECT_EQ(controls.Text({"txtCharm", 11}), c.shown);
    for (int k = 1; k <= 5; ++k) {
      // U1 to U5 sit at txtCharm 6 to 10. A disabled box is also locked.
      const ControlRef box{"txtCharm", 5 + k};
      EXPECT_EQ(controls.Enabled(box), k <= c.enabled) << "U" << k;
      EXPECT_EQ(controls.Locked(box), k > c.enabled) << "U" << k;
    }
  }
}

TEST_F(CharmillesDpcPagesTest, TheEditorOpensOnDataCellsAndTheCavityAngles) {
  controls.SetGridCell(kParts, 0, 3);
  // The editor never opens on row 0, the header, or on the part table's column 0, which holds row
  // numbers.
  EXPECT_FALSE(DpcEditorOpens(controls, kPartGrid)) << "the header row";
  controls.SetGridCell(kParts, 1, 0);
  EXPECT_FALSE(DpcEditorOpens(controls, kPartGrid)) << "the fixed row numbers";
  controls.SetGridCell(kParts, 1, 1);
  EXPECT_TRUE(DpcEditorOpens(controls, kPartGrid));
  controls.SetGridCell({"FlexGridDPC", kToolGrid}, 1, 0);
  EXPECT_TRUE(DpcEditorOpens(controls, kToolGrid));
  // In the cavity table, column 4 stays closed and column 5, the first angle, opens.
  controls.SetGridCell(kCavity, 1, 4);
  EXPECT_FALSE(DpcEditorOpens(controls, kCavityGrid));
  controls.SetGridCell(kCavity, 1, 5);
  EXPECT_TRUE(DpcEditorOpens(controls, kCavityGrid));
  EXPECT_FALSE(DpcEditorOpens(controls, 4)) << "the trajectory table";
  // '#' is removed from editor text because it would split the stored list.
  EXPECT_EQ(DpcEditorText("a#b#"), "ab");
}

TEST_F(CharmillesDpcPagesTest, TheRowMenuNumbersAddedRowsAndKeepsOneRow) {
  // Removal is disabled with one data row, and removing anyway, as below, still keeps that row.
  EXPECT_FALSE(DpcRemoveRowEnabled(controls, kPartGrid)) << "one data row";
  controls.SetGridCell(kParts, 1, 0);
  DpcRemoveRow(controls, kPartGrid);
  EXPECT_EQ(controls.GridRows(kParts), 2) << "the last data row stays";
  DpcAddRow(controls, kPartGrid);
  DpcAddRow(controls, kPartGrid);
  EXPECT_EQ(controls.CellText(kParts, 3, 0), "3");
  // A menu row below the table maps to the last row, which is row 3.
  EXPECT_EQ(DpcMenuRow(controls, kPartGrid, 9), 3) << "below the last row: the last";
  EXPECT_TRUE(DpcRemoveRowEnabled(controls, kPartGrid));
  controls.SetGridCell(kParts, 2, 0);
  DpcRemoveRow(controls, kPartGrid);
  EXPECT_EQ(controls.CellText(kParts, 1, 0), "1");
  EXPECT_EQ(controls.CellText(kParts, 2, 0), "3") << "not renumbered";
  DpcAddRow(controls, kPartGrid);
  // An added row is numbered by its position, so it repeats the 3 that the removal left behind.
  EXPECT_EQ(controls.CellText(kParts, 3, 0), "3");

  DpcAddRow(controls, kToolGrid);
  EXPECT_EQ(controls.CellText(kTools, 2, 0), "") << "tool rows are not numbered";
  controls.SetGridCell(kTools, 0, 0);
  DpcRemoveRow(controls, kToolGrid);
  // With the header selected, removal deletes nothing, and the tool table keeps its header plus
  // two data rows.
  EXPECT_EQ(controls.GridRows(kTools), 3) << "never the header row";
}

}  // namespace
}  // namespace sparvo::ui::test
