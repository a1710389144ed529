// The Ingersoll field events as plain rules: machine-code slots and buttons, Flushing, the
// numeric checks, and the position grid's editor check and row menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "pages/FieldRules.h"
#include "pages/IngersollFields.h"
#include "pages/PositionList.h"

namespace sparvo::ui::test {
namespace {

using Codes = std::vector<std::string>;

// The slot rule, as this table pins it: a code takes two slots only when a blank follows its first
// word and that first word holds a slash. "M8/M9 Coolant" and "/ x" take two. "M8/M9" has no
// blank, so it takes one. In "a b/c" the slash is past the first word, so it takes one. An empty
// code takes one.
TEST(MachineCodeSlotsTest, TheSlotRule) {
  const struct {
    const char* code;
    int slots;
  } slots[] = {
      {"M30 End", 1}, {"M8/M9 Coolant", 2}, {"M8/M9", 1},  // no blank: no first word
      {"a b/c", 1},   {"/ x", 2},           {"", 1},      {"M8/M9  two", 2},
  };
  for (const auto& c : slots) EXPECT_EQ(MachineCodeSlots(c.code), c.slots) << c.code;

  // Adding is refused when the chosen slots plus the new code's slots would pass three, or when
  // three entries are already chosen. For example, "M3 a" and "M4 b" use two slots, and "M8/M9
  // Coolant" needs two more, so it is refused. An empty code still fits as the third slot.
  const struct {
    Codes chosen;
    const char* code;
    bool added;
  } adds[] = {
      {{}, "M8/M9 Coolant", true},
      {{"M3 a"}, "M8/M9 Coolant", true},
      {{"M3 a", "M4 b"}, "M8/M9 Coolant", false},  // two slots, one left
      {{"M3 a", "M4 b"}, "M5 c", true},
      {{"M3 a", "M4 b", "M5 c"}, "M6 d", false},   // three entries
      {{"M8/M9 Coolant", "M3 a"}, "M4 b", false},  // all three slots used
      {{"M8/M9 Coolant"}, "M4 b", true},
      {{"M8/M9 Coolant"}, "M1/M2 x", false},
      {{"M3 a"}, "m3 A", false},  // the same code in another case
      {{"M3 a"}, "M8/M9", true},  // a slash without a blank takes one slot
      {{"M3 a", "M4 b"}, "", true},
  };
  // A code that matches a chosen one apart from case is also refused ("m3 A" against "M3 a"). The
  // result tells whether the add is allowed; the list is not changed here.
  for (const auto& c : adds) {
    EXPECT_EQ(IngrLstMCodAddVal(c.chosen, c.code), c.added)
        << c.code << " to " << testing::PrintToString(c.chosen);
  }
}

// Each test starts with the Ingersoll machine chosen. The enabled state of the Apply button stands
// for "the set-up was changed", so tests clear it before an action and read it afterwards.
class IngersollFieldsTest : public ::testing::Test {
 protected:
  IngersollFieldsTest() { controls.ChooseMachine("INGERSOLL"); }
  bool Apply() const { return controls.Enabled(kApplyButton); }
  void SetApply(bool enabled) { controls.SetEnabled(kApplyButton, enabled); }

  TestTexts texts;
  ItemTree tree;
  FakeControls controls;
};

// The button numbers, as the steps show: 0 adds the chosen offered code, 1 removes the chosen
// entry, 2 moves it up and 3 moves it down. The steps run in order on one list, so each step
// starts from the list the previous step left.
TEST_F(IngersollFieldsTest, TheCodeButtonsChangeTheListOnlyWhenTheyCan) {
  controls.SetEntries(kOfferedCodes, {"M3 a", "M8/M9 Coolant", "M5 c"});
  controls.SetEntries(kChosenCodes, {});
  SetApply(false);
  const struct {
    const char* step;
    int offered;  // the offered entry chosen first, -1 for none
    int chosen;   // the chosen entry chosen first, -1 for none
    int button;
    Codes after;
    int selectedAfter;
    // Whether Apply is enabled afterwards; it is true only for steps that change the list.
    bool marks;
  } steps[] = {
      {"nothing chosen: remove does nothing", -1, -1, 1, {}, -1, false},
      {"add", 0, -1, 0, {"M3 a"}, -1, true},
      {"add the two-slot code", 1, -1, 0, {"M3 a", "M8/M9 Coolant"}, -1, true},
      {"no slot left", 2, -1, 0, {"M3 a", "M8/M9 Coolant"}, -1, false},
      {"up on the first", -1, 0, 2, {"M3 a", "M8/M9 Coolant"}, 0, false},
      {"down on the last", -1, 1, 3, {"M3 a", "M8/M9 Coolant"}, 1, false},
      {"down", -1, 0, 3, {"M8/M9 Coolant", "M3 a"}, 1, true},
      {"up", -1, 1, 2, {"M3 a", "M8/M9 Coolant"}, 0, true},
      {"remove", -1, 1, 1, {"M3 a"}, -1, true},
      {"nothing offered chosen: the empty code", -1, 0, 0, {"M3 a", ""}, 0, true},
  };
  // A move keeps the moved entry selected, so "down" from 0 leaves 1 selected. Remove and add
  // leave the chosen list's selection as it was set before the click, or at -1. The last step adds
  // the empty code when no offered entry is chosen, and that changes the list.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    controls.SelectEntry(kOfferedCodes, s.offered);
    controls.SelectEntry(kChosenCodes, s.chosen);
    // Clearing Apply before each click lets every step check only its own mark.
    SetApply(false);
    IngrMCMoveClick(controls, s.button);
    EXPECT_EQ(controls.Entries(kChosenCodes), s.after);
    EXPECT_EQ(controls.SelectedEntry(kChosenCodes), s.selectedAfter);
    EXPECT_EQ(Apply(), s.marks);
  }
}

// Details (combo 6) are enabled only when Flushing's text is "Yes" ignoring case. "Yes " with a
// trailing blank, an empty entry and no selection (-1) all disable it. Every Flushing click marks
// the set-up, even one that leaves Details as it was.
TEST_F(IngersollFieldsTest, FlushingDetailsFollowYesInAnyCase) {
  controls.SetEntries({"cmbxIngrElec", 5}, {"No", "Yes", "YES", "yEs", "Yes ", ""});
  const struct {
    int entry;
    bool enabled;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {-1, false}};
  for (const auto& c : cases) {
    controls.SelectEntry({"cmbxIngrElec", 5}, c.entry);
    SetApply(false);
    IngrElecClick(controls, 5);
    EXPECT_EQ(controls.Enabled({"cmbxIngrElec", 6}), c.enabled) << c.entry;
    EXPECT_TRUE(Apply());
  }
  // Another combo's click only marks the set-up changed.
  controls.SetEnabled({"cmbxIngrElec", 6}, false);
  SetApply(false);
  IngrElecClick(controls, 3);
  EXPECT_TRUE(Apply());
  EXPECT_FALSE(controls.Enabled({"cmbxIngrElec", 6}));
}

TEST_F(IngersollFieldsTest, TheNumericChecksFormatOrRestore) {
  SPVItem& electrode = tree.Electrode("E1");
  Set(electrode, "SPV::INGE_TAPER_ANGLE", "3");
  Set(electrode, "SPV::INGE_TIP_ANGLE", "");
  Set(electrode, "SPV::INGR_SEQNO2", "5.5");
  // A numeric attribute, 0.25, is restored as "0.2500". Box index 3 reads UNDERSZ4, and sequence
  // box 1 reads SEQNO2.
  Set(electrode, "SPV::INGR_UNDERSZ4", 0.25);
  const struct {
    char separator;
    ControlRef box;
    const char* typed;
    const char* shown;
    bool refused;
  } cases[] = {
      {'.', {"txtIngr_TprAngt"}, " 5 ", "5.0000", false},
      {',', {"txtIngr_TprAngt"}, "12,5", "12,5000", false},
      {'.', {"txtIngr_TprAngt"}, "abc", "3.0000", true},
      {',', {"txtIngr_TprAngt"}, "abc", "3,0000", true},
      {'.', {"txtIngr_TipAngl"}, "x", "", true},
      {'.', {"txtIngr_TipAngl"}, "", "", false},
      {'.', {"txtIngr_SeqNo", 1}, "7.5", "8", false},
      {'.', {"txtIngr_SeqNo", 1}, "6.5", "6", false},
      {'.', {"txtIngr_SeqNo", 1}, "-2.4", "-2", false},
      {'.', {"txtIngr_SeqNo", 1}, "", "", false},
      {'.', {"txtIngr_SeqNo", 1}, "q", "6", true},
      {'.', {"txtIngr_SeqNo", 1}, "40000", "6", true},
      {'.', {"txtIngrUnderSz", 3}, "z", "0.2500", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box.name) + " " + c.typed);
    Vb::ScopedDecimalSeparator separator(c.separator);
    // Messages and focus are cleared so each case sees only what its own check produced.
    controls.messages.clear();
    controls.focus.clear();
    controls.SetText(c.box, c.typed);
    EXPECT_EQ(ValidateIngrField(controls, c.box, electrode), c.refused);
    EXPECT_EQ(controls.Text(c.box), c.shown);
    if (c.refused) {
      EXPECT_EQ(controls.messages,
                std::vector<std::string>{"Invalid value entered: " + Vb::Trim(c.typed)});
      // The refusing check moves focus to the box it refused.
      EXPECT_EQ(controls.focus, FakeControls::Id(c.box));
    } else {
      EXPECT_TRUE(controls.messages.empty());
    }
  }
}

// Rotation C is checked against the location item it is given, not an electrode, and it restores
// the location's "45" as "45.0000".
TEST_F(IngersollFieldsTest, RotationCIsRestoredFromTheLocation) {
  SPVItem& location = tree.Location("E1", "L1");
  Set(location, "SPV::INGR_ROTAT_C", "45");
  controls.SetText({"txtIngr_Rot_C"}, "north");
  EXPECT_TRUE(ValidateIngrField(controls, {"txtIngr_Rot_C"}, location));
  EXPECT_EQ(controls.Text({"txtIngr_Rot_C"}), "45.0000");
}

// ---------------------------------------------------------------------------------------------
// The position grid.

class PositionGridTest : public IngersollFieldsTest {
 protected:
  // Row 0 is always the header, so data rows start at index 1 in every grid test.
  void Grid(std::vector<std::vector<std::string>> rows) {
    rows.insert(rows.begin(), {"Name", "X", "Y", "Z", "C"});
    controls.At(kPositionGrid).cells = std::move(rows);
  }
  std::vector<std::vector<std::string>> Cells() { return controls.At(kPositionGrid).cells; }
};

// Add Position is always offered. With exactly one data row, Add Location needs a name in it and
// Remove needs an X in it. Two data rows, or the header alone, offer everything.
TEST_F(PositionGridTest, TheMenuOffersWhatTheGridAllows) {
  const struct {
    const char* grid;
    std::vector<std::vector<std::string>> rows;
    bool addLocation, remove;
  } cases[] = {
      {"one empty row", {{"", "", "", "", ""}}, false, false},
      {"one row with a name", {{"P", "", "", "", ""}}, true, false},
      {"one row with an X", {{"", "1", "", "", ""}}, false, true},
      {"one whole row", {{"P", "1", "2", "3", "4"}}, true, true},
      {"two empty rows", {{"", "", "", "", ""}, {"", "", "", "", ""}}, true, true},
      {"the header alone", {}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid);
    Grid(c.rows);
    const PosListMenuState state = PosListMenuStates(controls);
    EXPECT_TRUE(state.addPosition);
    EXPECT_EQ(state.addLocation, c.addLocation);
    EXPECT_EQ(state.remove, c.remove);
  }
}

// AddLocation puts a row with no name and zero coordinates right after the current row 1.
// AddPosition then gives a fully blank fourth row.
TEST_F(PositionGridTest, TheMenuItemsEditTheGridAndMarkTheSetUp) {
  Grid({{"P", "1", "1", "1", "1"}});
  controls.SetGridCell(kPositionGrid, 1, 0);
  SetApply(false);
  AddLocation(controls);
  EXPECT_EQ(Cells()[2], (std::vector<std::string>{"", "0", "0", "0", "0"}));
  EXPECT_TRUE(Apply());

  SetApply(false);
  AddPosition(controls);
  ASSERT_EQ(Cells().size(), 4u);
  EXPECT_EQ(Cells()[3], (std::vector<std::string>{"", "", "", "", ""}));
  EXPECT_TRUE(Apply());

  // The header row is never removed.
  SetApply(false);
  // The current cell is on the header, so the delete changes nothing and Apply stays off.
  controls.SetGridCell(kPositionGrid, 0, 0);
  DeletePosition(controls);
  EXPECT_EQ(Cells().size(), 4u);
  EXPECT_FALSE(Apply());

  // Removing row 2, the location row, moves the blank position row up to index 2.
  controls.SetGridCell(kPositionGrid, 2, 0);
  DeletePosition(controls);
  EXPECT_EQ(Cells().size(), 3u);
  EXPECT_EQ(Cells()[2][1], "");
  EXPECT_TRUE(Apply());

  // The last data row is emptied under a rewritten header.
  Grid({{"P", "1", "1", "1", "1"}});
  controls.SetCellText(kPositionGrid, 0, 0, "changed");
  controls.SetGridCell(kPositionGrid, 1, 0);
  DeletePosition(controls);
  EXPECT_EQ(Cells(), (std::vector<std::vector<std::string>>{{"Name", "X", "Y", "Z", "C"},
                                                            {"", "", "", "", ""}}));
}

// The editor opens on the header for neither cell. It does not open on the name cell of a row that
// has coordinates but no name, since that row continues the name above it. It does open on a blank
// row's name and on coordinate cells.
TEST_F(PositionGridTest, TheEditorOpensOnDataCellsButNotOnAContinuedName) {
  Grid({{"P", "1", "1", "1", "1"}, {"", "0", "0", "0", "0"}, {"", "", "", "", ""}});
  const struct {
    int row, column;
    bool opens;
  } cases[] = {{1, 0, true}, {2, 0, false}, {2, 1, true}, {3, 0, true}, {0, 0, false}};
  for (const auto& c : cases) {
    controls.SetGridCell(kPositionGrid, c.row, c.column);
    EXPECT_EQ(PosGridEditorOpens(controls), c.opens) << c.row << "," << c.column;
  }
}

// CheckPosEditor has three outcomes. The name column keeps the text untrimmed. A "#" anywhere is
// refused, and the editor keeps the text. A number column formats a valid number to four decimals
// and accepts an empty text. A text that is not a number is restored from the cell's own value
// ("7" gives "7.0000"), with the invalid-value message.
TEST_F(PositionGridTest, TheEditorsCheckRefusesTheCellSeparator) {
  Vb::ScopedDecimalSeparator separator('.');
  Grid({{"P", "7", "1", "1", "1"}});
  const struct {
    int column;
    const char* typed;
    EditorCheck check;
    const char* editor;  // what the editor holds afterwards
    const char* message;
  } cases[] = {
      {0, " A name ", EditorCheck::Accepted, " A name ", nullptr},
      {0, "A#B", EditorCheck::Refused, "A#B",
       "\"#\" separates the cells of the position list; a cell cannot hold it."},
      {1, "5", EditorCheck::Accepted, "5.0000", nullptr},
      {1, "", EditorCheck::Accepted, "", nullptr},
      {1, "5#", EditorCheck::Refused, "5#",
       "\"#\" separates the cells of the position list; a cell cannot hold it."},
      {1, "abc", EditorCheck::Restored, "7.0000", "Invalid value entered: abc"},
  };
  // The string table supplies both message texts the cases expect; the cases compare the complete
  // texts.
  LoadLocalization::gResDllHandle = std::make_unique<const StringTable>(StringTable::Parse(
      "4501\tInvalid value entered: \n"
      "4536\t\"#\" separates the cells of the position list; a cell cannot hold it.\n"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    controls.messages.clear();
    controls.SetGridCell(kPositionGrid, 1, c.column);
    controls.SetText(kPositionEditor, c.typed);
    EXPECT_EQ(CheckPosEditor(controls), c.check);
    EXPECT_EQ(controls.Text(kPositionEditor), c.editor);
    if (c.message) {
      EXPECT_EQ(controls.messages, std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(controls.messages.empty());
    }
  }

  // A text with "#" never reaches a cell; another one marks the set-up when it changes the cell.
  controls.SetGridCell(kPositionGrid, 1, 0);
  controls.SetText(kPositionEditor, "Q#");
  SetApply(false);
  CommitPosEditor(controls);
  EXPECT_EQ(controls.CellText(kPositionGrid, 1, 0), "P");
  // Committing the text the cell already holds changes nothing, so Apply stays off.
  controls.SetText(kPositionEditor, "P");
  CommitPosEditor(controls);
  EXPECT_FALSE(Apply());
  controls.SetText(kPositionEditor, "Q");
  CommitPosEditor(controls);
  EXPECT_EQ(controls.CellText(kPositionGrid, 1, 0), "Q");
  EXPECT_TRUE(Apply());
}

}  // namespace
}  // namespace sparvo::ui::test
