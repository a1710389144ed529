/*
 * Tests for the Z position boxes of a location page. They cover the validators that trim, format
 * or restore typed text, and the lost-focus checks that order Start, End and Ini Z. They also
 * cover the red marking the Mitsubishi layout uses instead of warnings, the delta row and the
 * Calculate Z buttons. The fixture builds a tree with one electrode and one location that holds
 * stored SPARVO values. Each test starts and ends with the global gPosEditing cleared: the warning
 * path sets it, and PositionGotFocus or the next departure clears it. Parameterized cases pick a
 * machine, type three Z texts, leave one box, then compare messages, focus, flag and marks.
 */
#include "pages/PositionFields.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "model/Globals.h"
#include "pages/FieldRules.h"

namespace sparvo::ui::test {
namespace {

// Every Z box used here is index 2 of its row. The validator test shows that ValidateStartPos
// restores index 0 from SPARVO::StartX and index 1 from SPARVO::StartY.
constexpr ControlRef kStartZ{"txtStartPos", 2};
constexpr ControlRef kEndZ{"txtEndPos", 2};
constexpr ControlRef kIniZ{"txtIniPos", 2};

// The exact message texts the warnings must show. The comma-locale test repeats the first one as a
// literal.
const std::string kStartAboveEnd = "Enter Start Z > End Z";
const std::string kIniAboveStart = "Enter Ini Z > Start Z";

class PositionFieldsTest : public ::testing::Test {
 protected:
  // location is a reference into tree, so tree must stay declared before it for this initializer
  // to see a built tree. The stored values feed later tests: StartX 4.5 is what a refused X
  // restores to, and StartY is not a number so its restore is refused too. StartZ is empty, so a
  // blank Start Z restores as empty. IniX 7.25 restores a refused Ini box, and EndZ 3.0 is what
  // Calculate Z button 1 writes.
  PositionFieldsTest() : location(tree.Location("E1", "L1")) {
    tree.Electrode("E1");
    Set(location, "SPARVO::StartX", 4.5, 0.0);
    Set(location, "SPARVO::StartY", "not stored right", 0.0);
    Set(location, "SPARVO::StartZ", "", "");
    Set(location, "SPARVO::StartCAng", 0.0, 0.0);
    Set(location, "SPARVO::IniX", 7.25, 0.0);
    Set(location, "SPARVO::EndZ", 3.0, 0.0);
    // gPosEditing is global state shared by all tests, so it is cleared here and in the destructor
    // to keep one test's warning from leaking into the next.
    gPosEditing = false;
  }
  ~PositionFieldsTest() override { gPosEditing = false; }

  // The machine and whether its layout shows the Ini row.
  void Show(const std::string& machine) {
    controls.ChooseMachine(machine);
    // Only these three machines show the Ini row. Cases such as AGIE against INGERSOLL rely on its
    // visibility to decide whether Start is also compared with Ini.
    const bool iniRow = machine == "MITSUBISHI" || machine == "INGERSOLL" || machine == "MAKINO";
    // All four Ini boxes of the row, indexes 0 to 3, follow the layout.
    for (int index = 0; index < 4; ++index) controls.At({"txtIniPos", index}).visible = iniRow;
  }
  // Only sets the texts. No handler runs until a test calls Leave or a validator.
  void SetZ(const std::string& start, const std::string& end, const std::string& ini) {
    controls.SetText(kStartZ, start);
    controls.SetText(kEndZ, end);
    controls.SetText(kIniZ, ini);
  }

  TestTexts texts;
  ItemTree tree;
  // Bound once to the fixture's location item and valid while tree lives.
  SPVItem& location;
  FakeControls controls;
};

enum class Left { Start, End, Ini };

// Sends the lost-focus event of the chosen Z box, always at index 2, so one table column picks the
// handler.
void Leave(PageControls& controls, Left box) {
  switch (box) {
    case Left::Start:
      StartPosLostFocus(controls, 2);
      break;
    case Left::End:
      EndPosLostFocus(controls, 2);
      break;
    case Left::Ini:
      IniPosLostFocus(controls, 2);
      break;
  }
}

// One row of the warning table. An empty message means nothing may be shown, no focus move and
// gPosEditing left false.
struct WarningCase {
  const char* machine;
  Left left;
  const char* start;
  const char* end;
  const char* ini;
  std::string message;  // "" for none
  // Written as control name plus index in parentheses, the form FakeControls reports.
  const char* focus;    // where the warning puts the focus
  // Gives gtest a readable parameter description in failure output.
  friend std::ostream& operator<<(std::ostream& out, const WarningCase& c) {
    return out << c.machine << " left " << static_cast<int>(c.left) << " start '" << c.start
               << "' end '" << c.end << "' ini '" << c.ini << "'";
  }
};

class ZOrderWarningTest : public PositionFieldsTest,
                          public ::testing::WithParamInterface<WarningCase> {};

TEST_P(ZOrderWarningTest, WarnsOnceAndSendsTheFocusBack) {
  const WarningCase& c = GetParam();
  Show(c.machine);
  SetZ(c.start, c.end, c.ini);
  Leave(controls, c.left);
  if (c.message.empty()) {
    EXPECT_TRUE(controls.messages.empty());
    EXPECT_EQ(controls.focus, "");
    EXPECT_FALSE(gPosEditing);
  } else {
    EXPECT_EQ(controls.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(controls.focus, c.focus);
    EXPECT_TRUE(gPosEditing);
  }
  // Warnings never change a value; leaving shows it in the "0.0000" form.
  const ControlRef left = c.left == Left::Start ? kStartZ : c.left == Left::End ? kEndZ : kIniZ;
  const std::string typed = c.left == Left::Start ? c.start : c.left == Left::End ? c.end : c.ini;
  EXPECT_EQ(controls.Text(left), DisplayText(Variant(typed), DisplayFormat::Fixed4));
  // Red marking belongs to the Mitsubishi path only, and no row here uses that machine.
  EXPECT_FALSE(controls.TextRed(kStartZ));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Families, ZOrderWarningTest, ::testing::Values(
    WarningCase{"AGIE (WINSTAT)",   Left::Start, "5",      "10.0000", "",       kStartAboveEnd, "txtStartPos(2)"},
    WarningCase{"<Standard>",       Left::Start, "10",     "10",      "",       "",             ""},
    // Without the Ini row Start is checked against End alone.
    WarningCase{"AGIE (WINSTAT)",   Left::Start, "5.0000", "2.0000",  "3",      "",             ""},
    WarningCase{"INGERSOLL",        Left::Start, "5.0000", "2.0000",  "3",      kIniAboveStart, "txtStartPos(2)"},
    WarningCase{"INGERSOLL",        Left::Ini,   "5.0000", "2.0000",  "3",      kIniAboveStart, "txtIniPos(2)"},
    WarningCase{"MAKINO",           Left::Ini,   "5.0000", "2.0000",  "5",      "",             ""},
    // An empty Start Z counts as 0 when Start or Ini is left, but the End rule waits for it.
    WarningCase{"INGERSOLL",        Left::End,   "",       "10.0000", "",       "",             ""},
    WarningCase{"INGERSOLL",        Left::Start, "",       "10.0000", "",       kStartAboveEnd, "txtStartPos(2)"},
    WarningCase{"CHARMILLES",       Left::End,   "5",      "10",      "",       kStartAboveEnd, "txtEndPos(2)"},
    WarningCase{"CHARMILLES - DPC", Left::End,   "10",     "5",       "",       "",             ""},
    // The leading number: "12abc" reads as 12.
    WarningCase{"MAKINO",           Left::End,   "12abc",  "11",      "20",     "",             ""}));
// clang-format on

// A page that shows the Ini row without storing it keeps it closed and empty: no warning of it.
TEST_F(PositionFieldsTest, AClosedIniRowTakesNoPartInTheStartRule) {
  Show("INGERSOLL");
  // All four Ini boxes disabled. Start 5 is above End 2, and the empty Ini would otherwise be the
  // only cause of a warning.
  for (int index = 0; index < 4; ++index) controls.SetEnabled({"txtIniPos", index}, false);
  SetZ("5", "2", "");
  StartPosLostFocus(controls, 2);
  EXPECT_TRUE(controls.messages.empty());
}

TEST_F(PositionFieldsTest, TheWarningsOwnFocusMoveChecksNothingAndTheNextDepartureWarnsAgain) {
  Show("INGERSOLL");
  SetZ("5", "10", "20");
  // Start 5 is not above End 10, so this departure warns and sends the focus back to Start Z.
  StartPosLostFocus(controls, 2);
  ASSERT_EQ(controls.messages.size(), 1u);
  // The box the user went to is left again as the focus returns: no second warning.
  EndPosLostFocus(controls, 2);
  EXPECT_EQ(controls.messages.size(), 1u);
  EXPECT_FALSE(gPosEditing);
  PositionGotFocus();
  // With the flag cleared by PositionGotFocus, leaving Start with unchanged values warns again.
  StartPosLostFocus(controls, 2);
  EXPECT_EQ(controls.messages.size(), 2u);
  // Arriving in a position box clears the flag as well.
  PositionGotFocus();
  EXPECT_FALSE(gPosEditing);
}

struct MarkCase {
  Left left;
  const char* start;
  const char* end;
  const char* ini;
  // Lets a case show that leaving a box clears marks as well as sets them.
  bool redBefore;  // all three boxes red before leaving
  bool startRed, endRed, iniRed;
  friend std::ostream& operator<<(std::ostream& out, const MarkCase& c) {
    return out << "left " << static_cast<int>(c.left) << " start '" << c.start << "' end '" << c.end
               << "' ini '" << c.ini << "' red before " << c.redBefore;
  }
};

class MitsubishiMarkTest : public PositionFieldsTest,
                           public ::testing::WithParamInterface<MarkCase> {};

// Worked row: Start 5, End 10, Ini 20, leaving Start. Start is not above End, so Start and End
// turn red, while Ini 20 is above Start and stays plain. With Start 15 and Ini 12, Start and Ini
// are marked instead.
TEST_P(MitsubishiMarkTest, MarksInsteadOfWarning) {
  const MarkCase& c = GetParam();
  Show("MITSUBISHI");
  SetZ(c.start, c.end, c.ini);
  for (ControlRef box : {kStartZ, kEndZ, kIniZ}) controls.SetTextRed(box, c.redBefore);
  gPosEditing = true;  // neither read nor written here
  Leave(controls, c.left);
  EXPECT_EQ(controls.TextRed(kStartZ), c.startRed);
  EXPECT_EQ(controls.TextRed(kEndZ), c.endRed);
  EXPECT_EQ(controls.TextRed(kIniZ), c.iniRed);
  EXPECT_TRUE(controls.messages.empty());
  EXPECT_EQ(controls.focus, "");
  EXPECT_TRUE(gPosEditing);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, MitsubishiMarkTest, ::testing::Values(
    MarkCase{Left::Start, "5",  "10", "20", false, true,  true,  false},
    MarkCase{Left::Start, "15", "10", "20", true,  false, false, false},
    MarkCase{Left::Start, "15", "10", "12", false, true,  false, true},
    MarkCase{Left::Start, "10", "10", "10", true,  false, false, false},
    MarkCase{Left::End,   "",   "10", "0",  true,  false, false, true},
    MarkCase{Left::End,   "15", "10", "12", true,  true,  false, true},
    MarkCase{Left::End,   "5",  "10", "20", false, true,  true,  false},
    MarkCase{Left::Ini,   "15", "10", "20", true,  false, true,  false},
    MarkCase{Left::Ini,   "15", "20", "20", true,  true,  true,  false},
    // An empty Ini Z counts as 0.
    MarkCase{Left::Ini,   "15", "10", "",   false, true,  false, true}));
// clang-format on

TEST_F(PositionFieldsTest, ValidatorsCheckRestoreOrKeepTheText) {
  Show("MAKINO");
  controls.SetText({"txtStartPos", 0}, "  12.5 ");
  // False means accepted. The text is trimmed and shown in four decimals.
  EXPECT_FALSE(ValidateStartPos(controls, 0, location));
  EXPECT_EQ(controls.Text({"txtStartPos", 0}), "12.5000");

  controls.SetText({"txtStartPos", 0}, "abc");
  // Refused, but the stored StartX restores the box, so the validator returns false while still
  // showing the message and moving the focus.
  EXPECT_FALSE(ValidateStartPos(controls, 0, location));  // the stored value is a number
  EXPECT_EQ(controls.Text({"txtStartPos", 0}), "4.5000");
  EXPECT_EQ(controls.messages, std::vector<std::string>{"Invalid value entered: abc"});
  EXPECT_EQ(controls.focus, "txtStartPos(0)");

  // A stored value that is no number is refused in its turn and keeps the focus.
  controls.messages.clear();
  controls.SetText({"txtStartPos", 1}, "x");
  // Index 1 restores from StartY, which is not a number, so the restore is refused as well and
  // true keeps the focus in the box.
  EXPECT_TRUE(ValidateStartPos(controls, 1, location));
  EXPECT_EQ(controls.messages,
            (std::vector<std::string>{"Invalid value entered: x",
                                      "Invalid value entered: not stored right"}));

  // Empty is allowed everywhere; an empty stored Start Z restores as empty.
  controls.messages.clear();
  controls.SetText(kStartZ, "   ");
  EXPECT_FALSE(ValidateStartPos(controls, 2, location));
  EXPECT_EQ(controls.Text(kStartZ), "");

  controls.SetText({"txtEndPos", 0}, "1O");
  // ValidateEndPos takes no item and has nothing to restore from: a refused text stays as typed.
  EXPECT_TRUE(ValidateEndPos(controls, 0));
  EXPECT_EQ(controls.Text({"txtEndPos", 0}), "1O");
  controls.SetText({"txtEndPos", 0}, " 7 ");
  EXPECT_FALSE(ValidateEndPos(controls, 0));
  EXPECT_EQ(controls.Text({"txtEndPos", 0}), "7");  // trimmed; leaving formats it

  controls.SetText({"txtIniPos", 0}, "abc");
  // Unlike Start Z, a refused Ini box that restores from IniX (7.25) still returns true.
  EXPECT_TRUE(ValidateIniPos(controls, 0, location));
  EXPECT_EQ(controls.Text({"txtIniPos", 0}), "7.2500");
  controls.SetText({"txtIniPos", 0}, "3");
  EXPECT_FALSE(ValidateIniPos(controls, 0, location));
  EXPECT_EQ(controls.Text({"txtIniPos", 0}), "3.0000");

  controls.messages.clear();
  controls.SetText({"txtDelta", 1}, "deep");
  // A refused burn depth keeps its text and reports the typed value.
  EXPECT_TRUE(ValidateBurnDepth(controls, 1));
  EXPECT_EQ(controls.Text({"txtDelta", 1}), "deep");
  EXPECT_EQ(controls.messages, std::vector<std::string>{"Invalid value entered: deep"});
}

TEST_F(PositionFieldsTest, StartChangeMarksTheSetUpAndKeepsTheDeltaRow) {
  controls.SetEnabled(kApplyButton, false);
  controls.SetText({"txtStartPos", 1}, "12");
  controls.SetText({"txtEndPos", 1}, "2");
  // Enables Apply and writes Start minus End into the delta box: 12 - 2 = 10, and later 1.25 -
  // (-2.5) = 3.75.
  StartPosChange(controls, 1);
  EXPECT_TRUE(controls.Enabled(kApplyButton));
  EXPECT_EQ(controls.Text({"txtDeltaPos", 1}), "10");

  controls.SetText({"txtStartPos", 1}, "1.25");
  controls.SetText({"txtEndPos", 1}, "-2.5");
  StartPosChange(controls, 1);
  EXPECT_EQ(controls.Text({"txtDeltaPos", 1}), "3.75");

  controls.SetText({"txtStartPos", 1}, "letters");
  // A non-number Start or an empty End leaves the previous delta, 3.75, in place.
  StartPosChange(controls, 1);
  EXPECT_EQ(controls.Text({"txtDeltaPos", 1}), "3.75");
  controls.SetText({"txtStartPos", 1}, "4");
  controls.SetText({"txtEndPos", 1}, "");
  StartPosChange(controls, 1);
  EXPECT_EQ(controls.Text({"txtDeltaPos", 1}), "3.75");
}

TEST_F(PositionFieldsTest, CalculateZButtons) {
  Show("MITSUBISHI");
  SetZ("0.0000", "10.0000", "20.0000");
  controls.SetText({"txtDelta", 0}, "2.5000");
  // Button 0 sets Start Z to End plus Delta: 10 + 2.5 = 12.5, shown as "12.5000".
  CalcZClick(controls, 0, location);
  EXPECT_EQ(controls.Text(kStartZ), "12.5000");
  EXPECT_FALSE(controls.TextRed(kStartZ));

  controls.SetText({"txtDelta", 0}, "-5");
  // 10 + (-5) = 5, which is below End Z 10, so the Mitsubishi layout marks Start Z red without a
  // message.
  CalcZClick(controls, 0, location);
  EXPECT_EQ(controls.Text(kStartZ), "5.0000");
  EXPECT_TRUE(controls.TextRed(kStartZ));  // below End Z: marked, not warned
  EXPECT_TRUE(controls.messages.empty());

  controls.SetText(kEndZ, "99");
  // Button 1 writes the stored EndZ 3.0 over the typed 99 and moves the focus to Start Z.
  CalcZClick(controls, 1, location);
  EXPECT_EQ(controls.Text(kEndZ), "3.0000");
  EXPECT_EQ(controls.focus, "txtStartPos(2)");
}

TEST_F(PositionFieldsTest, CommaLocaleChecksAndOrdersByTheLocaleSeparator) {
  // The separator is switched for this scope only. Texts are then read and written with a comma,
  // so "12,5" is 12.5.
  const Vb::ScopedDecimalSeparator comma(',');
  Show("AGIE (WINSTAT)");
  SetZ("12,5", "12,9", "");
  EXPECT_FALSE(ValidateStartPos(controls, 2, location));
  EXPECT_EQ(controls.Text(kStartZ), "12,5000");
  // 12.5 below 12.9, not 12 equal to 12.
  StartPosLostFocus(controls, 2);
  EXPECT_EQ(controls.messages, std::vector<std::string>{"Enter Start Z > End Z"});
  // Cleared because the warning above set it and the next steps expect a fresh state.
  gPosEditing = false;
  controls.messages.clear();
  controls.SetText({"txtEndPos", 2}, "2");
  StartPosChange(controls, 2);
  // Delta 12.5 - 2 = 10.5, shown with the locale comma.
  EXPECT_EQ(controls.Text({"txtDeltaPos", 2}), "10,5");
}

}  // namespace
}  // namespace sparvo::ui::test
