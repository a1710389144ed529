// The field checks of the "MITSUBISHI" and "MAKINO" pages in the "." and "," locales, and which
// of the NC program's fields show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "model/Globals.h"
#include "pages/FieldRules.h"
#include "pages/MakinoFields.h"
#include "pages/MitsubishiFields.h"
#include "pages/PositionFields.h"
#include "util/StringTable.h"

namespace sparvo::ui::test {
namespace {

using Read = const Variant& (*)(const SPVItem&, std::string_view);

// Dereferences the lookup without a check, so the name must already have been added to the item,
// as the fixture's Set calls do.
Parameter& Stored(SPVItem& item, const std::string& name) {
  return *item.Params->Find(name);
}

// Gives each test a component and a location L1 under electrode E1, the two message texts the
// checks report, the stored values a rejected entry is put back from, and MITSUBISHI as the chosen
// machine. The destructor frees the string table so the next test loads its own.
class FieldsTest : public ::testing::Test {
 protected:
  // The tree member is declared before the two references, so it is built before they bind into
  // it; reordering the members would bind them into an unbuilt tree.
  FieldsTest() : component(tree.Component()), location(tree.Location("E1", "L1")) {
    LoadLocalization::gResDllHandle = std::make_unique<const StringTable>(
        StringTable::Parse("4501\tInvalid value entered: \n4521\tEnter a Value>0\n"));
    Set(component, "SPV::MTSB_NO_WRK_PIECE", "4");
    Set(component, "SPV::MKNO_NO_WRK_PIECE", "6");
    // Stored as a number, so a restore shows it formatted: "7.5000" under "." and "7,5000" under
    // ",".
    Set(component, "SPV::MTSB_B_ANGL", 7.5);
    // The number a rejected work offset puts back, which is why the "G54" row expects "54".
    Set(location, "SPV::MTSB_WORKOFFSET", "54");
    // Two Start Z values, 5 for the Mitsubishi attribute and 7 for the common one, so the Start Z
    // test can tell which attribute a restore read.
    Set(location, "SPV::MTSB_StartZ", "5");
    Set(location, "SPARVO::StartZ", "7");
    controls.ChooseMachine("MITSUBISHI");
  }
  ~FieldsTest() override { LoadLocalization::FreeResourceLibrary(); }

  ItemTree tree;
  SPVItem& component;
  SPVItem& location;
  FakeControls controls;
};

// One row: the decimal separator in force, the text typed, the validator's expected return, then
// the expected box text and message.
struct Case {
  char separator;
  const char* typed;
  bool cancel;
  const char* shown;    // the box afterwards
  const char* message;  // "" for none
};

// An empty message becomes an empty list, so a passing row also proves that no message was shown.
std::vector<std::string> Said(const char* message) {
  return *message ? std::vector<std::string>{message} : std::vector<std::string>{};
}

// Worked rows under ".": "2.6" rounds to 3 and " 1.5 " to 2, and every rejected row puts back the
// stored "4". A separator that does not match the locale is rejected, so "2,6" passes only under
// ",".
TEST_F(FieldsTest, NumberOfWorkpieces) {
  const Case cases[] = {
      {'.', "2.6", false, "3", ""},
      {'.', " 1.5 ", false, "2", ""},
      {'.', "0.5", true, "4", "Enter a Value>0"},  // the whole value, halves to even: 0
      {'.', "0", true, "4", "Enter a Value>0"},
      {'.', "-3", true, "4", "Enter a Value>0"},
      {'.', "", true, "4", "Invalid value entered: "},
      {'.', "2,6", true, "4", "Invalid value entered: 2,6"},
      {',', "2,6", false, "3", ""},
      {',', "2.6", true, "4", "Invalid value entered: 2.6"},
  };
  for (const Case& row : cases) {
    // Labels each row by separator and typed text, e.g. ",2,6", so a failing row names itself.
    SCOPED_TRACE(std::string(1, row.separator) + row.typed);
    const Vb::ScopedDecimalSeparator separator(row.separator);
    // Messages collect across calls, so each row starts with none.
    controls.messages.clear();
    controls.SetText({"txtMTBSWP_WrkPsNo"}, row.typed);
    EXPECT_EQ(ValidateWorkpieces(controls, component), row.cancel);
    EXPECT_EQ(controls.Text({"txtMTBSWP_WrkPsNo"}), row.shown);
    EXPECT_EQ(controls.messages, Said(row.message));
  }
  // The Makino general page restores its own attribute.
  controls.ChooseMachine("MAKINO");
  // Under MAKINO the same box is checked against the Makino count: "0" fails and the box gets "6",
  // not Mitsubishi's "4".
  controls.SetText({"txtMTBSWP_WrkPsNo"}, "0");
  EXPECT_TRUE(ValidateWorkpieces(controls, component));
  EXPECT_EQ(controls.Text({"txtMTBSWP_WrkPsNo"}), "6");
}

// Worked cases: the B angle takes an empty box as it is and shows numbers with four decimals in
// the locale's separator, so "12,5" under "," becomes "12,5000", while a bad entry shows the
// stored 7.5. Electrode work keeps 0 to 99, "98,5" included under ",", and rejects 100, -1 and an
// empty box but leaves their text. The work offset is trimmed, so " 55 " reads back as "55".
TEST_F(FieldsTest, BAngleWorkAndWorkOffset) {
  const struct {
    const char* box;
    Case check;
  } cases[] = {
      {"txtMTBSEl_BAngl", {'.', "", false, "", ""}},
      {"txtMTBSEl_BAngl", {'.', "12", false, "12.0000", ""}},
      {"txtMTBSEl_BAngl", {',', "12,5", false, "12,5000", ""}},
      {"txtMTBSEl_BAngl", {'.', "x", true, "7.5000", "Invalid value entered: x"}},
      {"txtMTBSEl_BAngl", {',', "7.5", true, "7,5000", "Invalid value entered: 7.5"}},
      {"txtMTBSEl_Work", {'.', "0", false, "0", ""}},
      {"txtMTBSEl_Work", {'.', "99", false, "99", ""}},
      {"txtMTBSEl_Work", {',', "98,5", false, "98,5", ""}},
      {"txtMTBSEl_Work", {'.', "100", true, "100", "Invalid value entered: 100"}},
      {"txtMTBSEl_Work", {'.', "-1", true, "-1", "Invalid value entered: -1"}},
      {"txtMTBSEl_Work", {'.', "", true, "", "Invalid value entered: "}},
      {"txtMTBSEl_Work", {'.', "98,5", true, "98,5", "Invalid value entered: 98,5"}},
      {"txtMTSBLOC_WorkOffset", {'.', " 55 ", false, "55", ""}},
      {"txtMTSBLOC_WorkOffset", {'.', "", false, "", ""}},
      // A stored number lets the focus go after the restore.
      {"txtMTSBLOC_WorkOffset", {'.', "G54", false, "54", "Invalid value entered: G54"}},
      {"txtMTSBLOC_WorkOffset", {',', "1.5", false, "54", "Invalid value entered: 1.5"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.box) + " " + row.check.separator + row.check.typed);
    const Vb::ScopedDecimalSeparator separator(row.check.separator);
    controls.messages.clear();
    // Cleared so a row can only pass the focus check through its own call.
    controls.focus.clear();
    const ControlRef box{row.box};
    controls.SetText(box, row.check.typed);
    const std::string name(row.box);
    // The box name picks the validator; only the work offset one reads the location.
    const bool cancel = name == "txtMTBSEl_BAngl"  ? ValidateBAngle(controls, component)
                        : name == "txtMTBSEl_Work" ? ValidateElectrodeWork(controls)
                                                   : ValidateWorkOffset(controls, location);
    EXPECT_EQ(cancel, row.check.cancel);
    EXPECT_EQ(controls.Text(box), row.check.shown);
    EXPECT_EQ(controls.messages, Said(row.check.message));
    // Rows with a message also expect the focus back on their box; Id gives a box without an index
    // its bare name, so it matches row.box.
    if (*row.check.message) {
      EXPECT_EQ(controls.focus, row.box);
    }
  }
}

TEST_F(FieldsTest, AStoredWorkOffsetThatIsNoNumberKeepsTheFocus) {
  // Unlike the fixture's "54", this stored value is no number, so the restore fails too: two
  // messages, typed then stored, and a true return that keeps the focus.
  Stored(location, "SPV::MTSB_WORKOFFSET").Value = "G54";
  controls.SetText({"txtMTSBLOC_WorkOffset"}, "x");
  EXPECT_TRUE(ValidateWorkOffset(controls, location));
  EXPECT_EQ(controls.messages,
            (std::vector<std::string>{"Invalid value entered: x", "Invalid value entered: G54"}));
}

TEST_F(FieldsTest, MitsubishiStartZRestoresFromTheAttributeItShows) {
  controls.SetText({"txtStartPos", 2}, "abc");
  // With the Mitsubishi attribute named, "abc" is replaced by 5 as "5.0000"; without a name the
  // call restores the common attribute's 7 as "7.0000". Both calls return false.
  EXPECT_FALSE(ValidateStartPos(controls, 2, location, "SPV::MTSB_StartZ"));
  EXPECT_EQ(controls.Text({"txtStartPos", 2}), "5.0000");
  controls.SetText({"txtStartPos", 2}, "abc");
  EXPECT_FALSE(ValidateStartPos(controls, 2, location));
  EXPECT_EQ(controls.Text({"txtStartPos", 2}), "7.0000");
}

// Box 12 has a lower bound of 10: "9.5" and an empty box become "10". "12abc" passes the bound on
// its leading 12 but is still no number, so its text stays with one message, and "abc" fails both
// checks, giving two messages and "10". Box 3 only checks for a number; boxes 10 and 11 take any
// text.
TEST_F(FieldsTest, MakinoNumberBoxesAndTheHolderBound) {
  controls.ChooseMachine("MAKINO");
  const struct {
    char separator;
    int index;
    const char* typed;
    const char* shown;
    std::vector<std::string> messages;
  } cases[] = {
      {'.', 12, "9.5", "10", {"Invalid value entered: 9.5"}},
      {'.', 12, "10", "10", {}},
      {'.', 12, "10.5", "10.5", {}},
      {'.', 12, "", "10", {"Invalid value entered: "}},
      {'.', 12, "12abc", "12abc", {"Invalid value entered: 12abc"}},
      {'.', 12, "abc", "10", {"Invalid value entered: abc", "Invalid value entered: abc"}},
      // The bound reads the leading number with the locale's separator.
      {',', 12, "9,5", "10", {"Invalid value entered: 9,5"}},
      {',', 12, "10,5", "10,5", {}},
      {'.', 3, "x", "x", {"Invalid value entered: x"}},
      {'.', 3, "5", "5", {}},
      {'.', 10, "x", "x", {}},  // a path: no check
      {'.', 11, "x", "x", {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::to_string(row.index) + " " + row.separator + row.typed);
    const Vb::ScopedDecimalSeparator separator(row.separator);
    controls.messages.clear();
    const ControlRef box{"txtMakElc", row.index};
    controls.SetText(box, row.typed);
    MakinoElecLostFocus(controls, row.index);
    EXPECT_EQ(controls.Text(box), row.shown);
    EXPECT_EQ(controls.messages, row.messages);
  }
  // A change marks the set-up and reports a number box's bad text at once, the text staying.
  for (int index : {3, 10}) {
    // Box 3 checks numbers and box 10 takes any text, so only box 3 reports "a"; both must enable
    // the apply button again.
    controls.SetEnabled(kApplyButton, false);
    controls.messages.clear();
    controls.SetText({"txtMakElc", index}, "a");
    MakinoElecChange(controls, index);
    EXPECT_TRUE(controls.Enabled(kApplyButton));
    EXPECT_EQ(controls.messages.size(), index == 3 ? 1u : 0u);
    EXPECT_EQ(controls.Text({"txtMakElc", index}), "a");
  }
}

// With the version combo visible, its trimmed text must be exactly "*.NC", case included. With it
// hidden, the stored value decides and must match untrimmed, so " *.NC" fails. Both MAKINO rows
// expect false, and the "<Standard>" row expects true.
TEST(MitsubishiNcFieldsTest, ShownForTheNcVersionOnly) {
  const struct {
    const char* machine;
    const char* version;  // the version combo's text
    bool versionVisible;
    const char* stored;
    bool shown;
  } cases[] = {
      {"MITSUBISHI", "*.NC", true, "*.EPX version 1,0", true},
      {"MITSUBISHI", " *.NC ", true, "", true},
      {"MITSUBISHI", "*.nc", true, "*.NC", false},
      {"MITSUBISHI", "*.EPX version 1,0", true, "*.NC", false},
      {"MITSUBISHI", "*.EPX version 1,0", false, "*.NC", true},
      {"MITSUBISHI", "", false, "*.NC", true},
      {"MITSUBISHI", "", false, " *.NC", false},
      {"MITSUBISHI", "", false, "Default", false},
      {"MAKINO", "*.NC", true, "*.NC", false},
      {"MAKINO", "", false, "*.NC", false},
      {"<Standard>", "*.NC", true, "", true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.machine) + "|" + row.version + "|" + row.stored);
    EXPECT_EQ(MitsubishiNcFieldsShown(row.machine, row.version, row.versionVisible, row.stored),
              row.shown);
  }
}

TEST(MitsubishiNcFieldsTest, ADocumentPathOfAtMost250CharactersIsTaken) {
  // The bound is inclusive: 250 characters pass and 251 fail, and an empty path fails too.
  EXPECT_TRUE(TakesDocumentPath(std::string(250, 'a')));
  EXPECT_FALSE(TakesDocumentPath(std::string(251, 'a')));
  EXPECT_FALSE(TakesDocumentPath(""));
}

}  // namespace
}  // namespace sparvo::ui::test
