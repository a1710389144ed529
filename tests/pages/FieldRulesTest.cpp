/*
 * Exercises the shared field helpers: SetStrToInt clamping, CheckNumericText validation,
 * DisplayText and RestoreText formatting, ShownItemKey, TextBoxToDouble, and the guard around the
 * Apply button. Most cases run under a ScopedDecimalSeparator, showing that the helpers parse and
 * format with the current locale's separator and treat the other one as no number.
 */
#include "pages/FieldRules.h"

#include <gtest/gtest.h>

#include <ostream>

#include "PageFixture.h"

namespace sparvo::ui::test {
namespace {

struct ClampCase {
  char separator;
  const char* text;
  const char* expected;
};
void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" with '" << c.separator << "'";
}

class SetStrToIntTest : public ::testing::TestWithParam<ClampCase> {};

// A text beyond the limits is cut to its first five characters, six with a minus sign, and kept if
// that is within, else replaced by the nearest limit: "100000" cuts to "10000", "45000" stays
// "45000" and so clamps to 32000, and "  45000" cuts to "  450".
TEST_P(SetStrToIntTest, CutsThenClamps) {
  const ClampCase& c = GetParam();
  Vb::ScopedDecimalSeparator separator(c.separator);
  EXPECT_EQ(SetStrToInt(c.text), c.expected) << "\"" << c.text << "\" with '" << c.separator << "'";
}

// Exponent forms count as numbers, so "3.5E4" is 35000 and clamps to 32000.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetStrToIntTest,
    ::testing::Values(
        // Within the limits, no number and empty come back as they are.
        ClampCase{'.', "32000", "32000"}, ClampCase{'.', "-32000", "-32000"},
        ClampCase{'.', "12.5", "12.5"}, ClampCase{'.', "abc", "abc"}, ClampCase{'.', "", ""},
        // Beyond: the first five (six) characters when they are within, else the limit.
        ClampCase{'.', "45000", "32000"}, ClampCase{'.', "100000", "10000"},
        ClampCase{'.', "-45000", "-32000"}, ClampCase{'.', "-100000", "-10000"},
        ClampCase{'.', "32000.5", "32000"}, ClampCase{'.', "-32000.5", "-32000"},
        ClampCase{'.', "99999.9", "32000"}, ClampCase{'.', "3.5E4", "32000"},
        ClampCase{'.', "1.5E5", "32000"}, ClampCase{'.', "32001", "32000"},
        ClampCase{'.', "  45000", "  450"}, ClampCase{'.', "123456789", "12345"},
        // The locale's separator is read; the other one makes no number.
        ClampCase{',', "12,5", "12,5"}, ClampCase{',', "33000,5", "32000"},
        ClampCase{',', "100000,25", "10000"}, ClampCase{',', "-45000,5", "-32000"},
        ClampCase{',', "99999.9", "99999.9"}, ClampCase{'.', "99999,9", "99999,9"}));

struct CheckCase {
  char separator;
  const char* text;
  bool emptyAllowed;
  bool ok;
  const char* shown;
};
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" with '" << c.separator << "'";
}

class NumericCheckTest : public ::testing::TestWithParam<CheckCase> {};

// The text is trimmed before the check and whitespace alone counts as empty; the message names the
// trimmed text, so a refused empty box ends in just the prefix.
TEST_P(NumericCheckTest, TrimsAndNamesTheRefusedText) {
  const CheckCase& c = GetParam();
  Vb::ScopedDecimalSeparator separator(c.separator);
  TestTexts texts;
  const NumericCheck check = CheckNumericText(c.text, c.emptyAllowed);
  EXPECT_EQ(check.ok, c.ok) << c.text;
  EXPECT_EQ(check.text, c.shown);
  EXPECT_EQ(check.message, c.ok ? "" : std::string("Invalid value entered: ") + c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumericCheckTest,
                         ::testing::Values(CheckCase{'.', " 1.5 ", false, true, "1.5"},
                                           CheckCase{'.', "-2", false, true, "-2"},
                                           CheckCase{'.', "1E3", false, true, "1E3"},
                                           CheckCase{'.', "1,5", false, false, "1,5"},
                                           CheckCase{',', " 1,5 ", false, true, "1,5"},
                                           CheckCase{',', "1.5", false, false, "1.5"},
                                           CheckCase{'.', "12abc", false, false, "12abc"},
                                           CheckCase{'.', "  ", true, true, ""},
                                           CheckCase{'.', "", false, false, ""},
                                           CheckCase{',', "  ", false, false, ""}));

struct FormatCase {
  char separator;
  Variant value;
  DisplayFormat format;
  const char* shown;
};

// Fixed4 gives four decimals with the locale's separator, for numeric text as well as doubles.
// Text that is no number passes through, empty, unset and null values give "", and Count rounds
// 2.6 to "3" but shows zero as "".
TEST(DisplayTextTest, FormatsInTheUsersLocale) {
  const FormatCase cases[] = {
      {'.', Variant(1.5), DisplayFormat::Fixed4, "1.5000"},
      {',', Variant(1.5), DisplayFormat::Fixed4, "1,5000"},
      {',', Variant("12,5"), DisplayFormat::Fixed4, "12,5000"},
      {'.', Variant("abc"), DisplayFormat::Fixed4, "abc"},
      {'.', Variant(""), DisplayFormat::Fixed4, ""},
      {'.', Variant(), DisplayFormat::Fixed4, ""},
      {'.', Variant::Null(), DisplayFormat::AsStored, ""},
      {'.', Variant(0.0), DisplayFormat::Count, ""},
      {'.', Variant(2.6), DisplayFormat::Count, "3"},
      {',', Variant(12.5), DisplayFormat::AsStored, "12,5"},
  };
  for (const FormatCase& c : cases) {
    Vb::ScopedDecimalSeparator separator(c.separator);
    EXPECT_EQ(DisplayText(c.value, c.format), c.shown) << c.shown;
  }
}

// A parameter the item lacks restores as "".
TEST(RestoreTextTest, ShowsTheStoredValueInTheFieldsFormat) {
  Vb::ScopedDecimalSeparator separator(',');
  SPVItem item;
  Set(item, "RAVODAV::SPARK_GAP_1", Variant(0.25));
  EXPECT_EQ(RestoreText(item, "RAVODAV::SPARK_GAP_1", DisplayFormat::Fixed4), "0,2500");
  EXPECT_EQ(RestoreText(item, "RAVODAV::SPARK_GAP_2", DisplayFormat::Fixed4), "");
}

// Only a location's key is prefixed with its electrode and a colon; other kinds use their own name
// and ignore the third argument.
TEST(ShownItemKeyTest, ALocationIsFoundUnderItsElectrode) {
  EXPECT_EQ(ShownItemKey("Location", "L1", "E1"), "E1:L1");
  EXPECT_EQ(ShownItemKey("Electrode", "E1", "UCS1"), "E1");
  EXPECT_EQ(ShownItemKey("Component", "Housing", ""), "Housing");
}

// An empty box reads as 0.0, while text using the other separator gives no value rather than zero.
TEST(TextBoxToDoubleTest, EmptyIsZeroAndNoNumberIsNothing) {
  Vb::ScopedDecimalSeparator separator(',');
  EXPECT_EQ(TextBoxToDouble(""), 0.0);
  EXPECT_EQ(TextBoxToDouble("2,5"), 2.5);
  EXPECT_EQ(TextBoxToDouble("2.5"), std::nullopt);
}

// While the guard lives, change marks made during a load leave the Apply button as it was, enabled
// or not; once it ends, a change enables the button.
TEST(ChangeRecordTest, ALoadLeavesApplyAsItWasAndAnEditEnablesIt) {
  for (const bool before : {false, true}) {
    FakeControls controls;
    controls.SetEnabled(kApplyButton, before);
    {
      ScopedApplyState guard(controls);
      MarkChanged(controls);  // what the fields' change events do while a page loads
    }
    EXPECT_EQ(controls.Enabled(kApplyButton), before);
    MarkChanged(controls);
    EXPECT_TRUE(controls.Enabled(kApplyButton));
  }
}

}  // namespace
}  // namespace sparvo::ui::test
