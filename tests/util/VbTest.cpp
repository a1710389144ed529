/*
 * Tests the Vb conversion and formatting functions: the scoped decimal separator, IsNumeric and
 * NumericValue against CDbl, CInt and CLng rounding and range errors, CStr, Val, GeneralNumber,
 * Format with patterns, PrintItem, UCase and Trim. Table tests set the separator through
 * ScopedDecimalSeparator, whose scopes nest and restore the previous setting, so every test leaves
 * the separator as it found it. Property tests check the same functions against a slower reference
 * built on std::from_chars and std::to_chars, on inputs drawn from fixed-seed engines so that any
 * failure repeats.
 */
#include "util/Vb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sparvo::test {
namespace {

using namespace Vb;

// Named, not temporaries in the tables: GCC 12 under the sanitizers warns falsely on copies of
// temporary empty Variants.
const Variant kEmpty;
const Variant kNull = Variant::Null();

// Gives a std::int16_t argument, so tables and calls get a 16-bit integer value rather than an
// int; callers pass only values within -32768..32767.
constexpr std::int16_t I16(int n) {
  return static_cast<std::int16_t>(n);
}

// Runs f and returns the kind of VbError it threw, or nothing.
template <class F>
std::optional<VbError::Kind> ErrorOf(F f) {
  // Only VbError is caught, so other exceptions such as std::invalid_argument reach the test and
  // fail it; an empty result means f returned normally.
  try {
    f();
  } catch (const VbError& e) {
    return e.kind();
  }
  return std::nullopt;
}

TEST(VbSeparator, ScopedSettingRestoresThePreviousOne) {
  // Saved before any scope, so the last check proves the outer scope restored the original setting
  // rather than merely setting some value.
  const char before = DecimalSeparator();
  {
    ScopedDecimalSeparator comma(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    {
      // Nested inside the comma scope: leaving it must bring back ',' and not the separator from
      // before the test.
      ScopedDecimalSeparator point('.');
      EXPECT_EQ(DecimalSeparator(), '.');
    }
    EXPECT_EQ(DecimalSeparator(), ',');
  }
  EXPECT_EQ(DecimalSeparator(), before);
}

// The C library's own locale must not leak into our conversions.
TEST(VbSeparator, ConversionsIgnoreTheCLibraryNumericLocale) {
  // A German numeric locale makes the C library read and write a comma; the test skips where that
  // locale is absent.
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (german == nullptr) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  // Vb's separator is set to '.', so every expectation below holds only if the conversions read
  // Vb's setting rather than the C locale.
  ScopedDecimalSeparator point('.');
  EXPECT_EQ(CDbl("2.5"), 2.5);
  EXPECT_EQ(GeneralNumber(2.5), "2.5");
  EXPECT_EQ(Format(2.5, "0.0000"), "2.5000");
  // Puts the C library back to "C" for the tests that follow; the EXPECTs above do not stop the
  // test, so this line is reached even after a failure.
  std::setlocale(LC_NUMERIC, "C");
}

// One row: the separator in force, the input text, whether IsNumeric accepts it, and the value
// CDbl must give when it does.
struct NumericCase {
  char sep;
  const char* text;
  bool numeric;
  double value;  // when numeric
};

TEST(VbIsNumeric, TextFollowsTheLocaleAndCDblAgrees) {
  // Blanks and tabs are allowed at both ends, D works as an exponent letter, and a bare leading or
  // trailing separator is accepted; inner blanks, a second separator, a hex prefix or an exponent
  // beyond the double range make the text non-numeric.
  const NumericCase cases[] = {
      {'.', "12.5", true, 12.5},     {'.', "  -3  ", true, -3},    {'.', "\t+4\t", true, 4},
      {'.', "1E3", true, 1000},      {'.', "1.5e-2", true, 0.015}, {'.', "2D2", true, 200},
      {'.', ".5", true, 0.5},        {'.', "5.", true, 5},         {'.', "007", true, 7},
      {'.', "1,5", false, 0},  // the other separator is not read as digit grouping
      {'.', "1,000", false, 0},      {'.', "", false, 0},          {'.', "   ", false, 0},
      {'.', ".", false, 0},          {'.', "-", false, 0},         {'.', "1e", false, 0},
      {'.', "1e+", false, 0},        {'.', "abc", false, 0},       {'.', "12abc", false, 0},
      {'.', "1 2", false, 0},        {'.', "- 1", false, 0},       {'.', "1.2.3", false, 0},
      {'.', "&H10", false, 0},       {'.', "1e400", false, 0},     {',', "12,5", true, 12.5},
      {',', " -0,25 ", true, -0.25}, {',', "1,5E2", true, 150},    {',', "12.5", false, 0},
      {',', "12", true, 12},
  };
  for (const auto& c : cases) {
    // The scope is opened inside the loop body, so each case gets its own separator and it is
    // restored at the end of the iteration.
    ScopedDecimalSeparator sep(c.sep);
    SCOPED_TRACE(std::string("'") + c.text + "' with " + c.sep);
    EXPECT_EQ(IsNumeric(c.text), c.numeric);
    // NumericValue must accept exactly the texts IsNumeric accepts.
    EXPECT_EQ(NumericValue(c.text).has_value(), c.numeric);
    if (c.numeric) {
      EXPECT_DOUBLE_EQ(CDbl(c.text), c.value);
      // value_or keeps an empty optional from throwing, so a disagreement shows up as a value
      // mismatch.
      EXPECT_DOUBLE_EQ(NumericValue(c.text).value_or(-999), c.value);
    } else {
      // Only the presence of an error is checked, because "1e400" gives Overflow while the other
      // rejected texts give TypeMismatch.
      EXPECT_TRUE(ErrorOf([&] { CDbl(c.text); }).has_value());
    }
  }
}

TEST(VbIsNumeric, NonTextValues) {
  EXPECT_TRUE(IsNumeric(Variant()));  // Empty converts to 0, so the run time calls it numeric
  EXPECT_FALSE(IsNumeric(Variant::Null()));
  EXPECT_TRUE(IsNumeric(true));
  EXPECT_TRUE(IsNumeric(I16(3)));
  EXPECT_TRUE(IsNumeric(-7));
  EXPECT_TRUE(IsNumeric(2.5));
  // Read once, as the two calls read it.
  for (const Variant& v :
       {Variant(), Variant(true), Variant(false), Variant(I16(3)), Variant(-7), Variant(2.5)}) {
    // For these non-text values NumericValue must equal CDbl, whose results are checked separately
    // below; CStr(v) labels any failure.
    EXPECT_EQ(NumericValue(v), std::optional<double>(CDbl(v))) << CStr(v);
  }
  EXPECT_EQ(NumericValue(Variant::Null()), std::nullopt);
}

TEST(VbConvert, CDblOfNonTextAndErrors) {
  EXPECT_EQ(CDbl(Variant()), 0);
  // True converts to -1, not 1.
  EXPECT_EQ(CDbl(true), -1);
  EXPECT_EQ(CDbl(false), 0);
  EXPECT_EQ(CDbl(I16(-4)), -4);
  EXPECT_EQ(CDbl(2.25), 2.25);
  EXPECT_EQ(ErrorOf([] { CDbl(Variant::Null()); }), VbError::Kind::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { CDbl(""); }), VbError::Kind::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { CDbl("1e400"); }), VbError::Kind::Overflow);
  EXPECT_EQ(CDbl("1e-400"), 0);  // too small to hold is zero, not an error
}

TEST(VbConvert, CIntRoundsHalvesToEven) {
  // Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4, -32768.5 gives -32768), while
  // 32767.4 stays just inside the 16-bit range; the texts use the comma set below.
  const std::vector<std::pair<Variant, int>> cases = {
      {2.5, 2},     {3.5, 4},    {-2.5, -2},  {-3.5, -4},       {0.5, 0},           {1.5, 2},
      {2.4999, 2},  {2.5001, 3}, {-0.4, 0},   {32767.4, 32767}, {-32768.5, -32768}, {"2,5", 2},
      {" 3,5 ", 4}, {true, -1},  {kEmpty, 0}, {I16(-7), -7},
  };
  ScopedDecimalSeparator comma(',');
  for (const auto& [v, expected] : cases) {
    SCOPED_TRACE(PrintItem(v));
    EXPECT_EQ(CInt(v), expected);
    // Every expected value fits in 16 bits, so CLng must give the same results as CInt.
    EXPECT_EQ(CLng(v), expected);
  }
}

TEST(VbConvert, OverflowAndTypeMismatch) {
  using K = VbError::Kind;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 32767.5 rounds to the even 32768, which is outside the 16-bit range, and -32768.6 rounds to
  // -32769, so both overflow although their integer parts fit.
  EXPECT_EQ(ErrorOf([] { CInt(32767.5); }), K::Overflow);
  EXPECT_EQ(ErrorOf([] { CInt(-32768.6); }), K::Overflow);
  EXPECT_EQ(ErrorOf([] { CInt(40000); }), K::Overflow);
  EXPECT_EQ(ErrorOf([&] { CInt(nan); }), K::Overflow);
  EXPECT_EQ(ErrorOf([] { CInt("abc"); }), K::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { CInt(Variant::Null()); }), K::TypeMismatch);
  EXPECT_EQ(CLng(40000), 40000);
  EXPECT_EQ(CLng(2147483647.4), 2147483647);
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int;
  // -2147483648.5 rounds to the even -2147483648, the lowest value CLng can return.
  EXPECT_EQ(CLng(-2147483648.5), -2147483647 - 1);
  EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), K::Overflow);
  EXPECT_EQ(ErrorOf([] { CLng(-2147483648.6); }), K::Overflow);
  EXPECT_EQ(ErrorOf([] { CLng(1e300); }), K::Overflow);
  EXPECT_EQ(ErrorOf([] { CLng(std::numeric_limits<double>::infinity()); }), K::Overflow);
}

TEST(VbConvert, CStr) {
  ScopedDecimalSeparator comma(',');
  // Empty gives an empty string, while Null is refused with TypeMismatch below.
  EXPECT_EQ(CStr(Variant()), "");
  EXPECT_EQ(CStr(true), "True");
  EXPECT_EQ(CStr(false), "False");
  EXPECT_EQ(CStr(" a.b "), " a.b ");
  EXPECT_EQ(CStr(I16(-32768)), "-32768");
  EXPECT_EQ(CStr(2147483647), "2147483647");
  // A double is written with the separator in force, here a comma.
  EXPECT_EQ(CStr(12.5), "12,5");
  EXPECT_EQ(ErrorOf([] { CStr(Variant::Null()); }), VbError::Kind::TypeMismatch);
}

TEST(VbVal, ReadsTheLeadingNumberWithAPoint) {
  // Val drops blanks, tabs and newlines anywhere and stops at the first character that cannot
  // continue the number; an exponent letter with no digits after it is left unread ("1e" gives 1),
  // and a comma ends the number.
  const std::pair<const char*, double> cases[] = {
      {"12 mm", 12},       {" 1 2", 12},  {"1\t2\n3", 123}, {"1.5e2", 150},
      {"1.5E-1", 0.15},    {"2d3", 2000}, {"1e", 1},        {"1e+x", 1},
      {"-3.25abc", -3.25}, {"- 4", -4},   {"+7", 7},        {".5", 0.5},
      {"1.2.3", 1.2},      {"12,5", 12},  // the comma never separates here
      {"abc", 0},          {"", 0},       {"-", 0},         {".", 0},
      {"&H10", 0},         {"1e-400", 0},
  };
  ScopedDecimalSeparator comma(',');  // Val ignores the locale
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_DOUBLE_EQ(Val(text), expected);
  }
  // "-0" must give positive zero, as the reference at the bottom of the file, which negates only
  // nonzero values, also does.
  EXPECT_FALSE(std::signbit(Val("-0")));
  EXPECT_EQ(ErrorOf([] { Val("1e400"); }), VbError::Kind::Overflow);
}

TEST(VbGeneralNumber, FifteenDigitsAndExponentForm) {
  // Up to 15 significant digits, so 0.1 + 0.2 prints as 0.3; exponent form begins at 1E+15 and
  // below 0.0001 (0.00001 gives "1E-05"), with a signed exponent of at least two digits; -0.0
  // prints without a sign.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {3, "3"},
      {-3, "-3"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {-2.0 / 3, "-0.666666666666667"},
      {0.25 + 0.5, "0.75"},
      {100, "100"},
      {123456789012345, "123456789012345"},
      {999999999999999, "999999999999999"},
      {1e15, "1E+15"},
      {1e16, "1E+16"},
      {-1.5e16, "-1.5E+16"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e100, "1E+100"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {0.00001, "1E-05"},
      {-1.5e-7, "-1.5E-07"},
      {25.4, "25.4"},
  };
  ScopedDecimalSeparator point('.');
  for (const auto& [d, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(GeneralNumber(d), expected);
  }
  // Nested in the same block as the point scope; the inner comma scope is the one in force until
  // both end.
  ScopedDecimalSeparator comma(',');
  EXPECT_EQ(GeneralNumber(25.4), "25,4");
  EXPECT_EQ(GeneralNumber(-1.5e-7), "-1,5E-07");
}

// One row: the value, the pattern, and the result written with '.' that is adjusted to each
// separator.
struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;  // with "." as the separator
};

TEST(VbFormat, PatternsInBothLocales) {
  // '0' forces a digit and '#' allows one; "#" of 0 is empty and the separator is kept even when
  // no fraction digit follows ("0.##" of 1 gives "1."); ties are rounded away from zero on the
  // decimal value, so 2.675 gives "2.68" in "0.00".
  const FormatCase cases[] = {
      {7, "0000", "0007"},
      {12345, "0000", "12345"},
      {-7, "0000", "-0007"},
      {7.5, "0000", "0008"},
      {2.5, "0.0000", "2.5000"},
      {12.5, "0.0000", "12.5000"},
      {-8, "0.0000", "-8.0000"},
      {0.25, "0.0000", "0.2500"},
      {1.23456, "0.0000", "1.2346"},
      {1.00005, "0.0000", "1.0001"},  // ties go away from zero on the decimal value
      {-1.00005, "0.0000", "-1.0001"},
      {0.00004, "0.0000", "0.0000"},
      {-0.00004, "0.0000", "0.0000"},  // no "-" on a result of zero
      {0.1 + 0.2, "0.0000", "0.3000"},
      {1e20, "0.0000", "100000000000000000000.0000"},
      {10.5, "0.000", "10.500"},
      {2.675, "0.000", "2.675"},
      {2.6755, "0.000", "2.676"},
      {2.675, "0.00", "2.68"},
      {5, "00", "05"},
      {123, "00", "123"},
      {0.5, "0", "1"},
      {1.5, "0", "2"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.4, "0", "0"},
      {0, "#", ""},
      {0.4, "#", ""},
      {2.6, "#", "3"},
      {-2.6, "#", "-3"},
      {1234567, "#", "1234567"},
      {10, "###0.000", "10.000"},
      {-5.25, "###0.000", "-5.250"},
      {0, "###0.000", "0.000"},
      {3.7, "###0.", "4."},
      {1.5, "0.##", "1.5"},
      {1, "0.##", "1."},
      // Carries and values far below the last place.
      {9.99995, "0.0000", "10.0000"},
      {0.99995, "0.0000", "1.0000"},
      {99.5, "0", "100"},
      {0.00005, "0.0000", "0.0001"},
      {0.05, "0.##", "0.05"},
      {0.001, "0.##", "0."},
      {1e-300, "0.0000", "0.0000"},
  };
  for (const char sep : {'.', ','}) {
    ScopedDecimalSeparator scoped(sep);
    for (const auto& c : cases) {
      std::string expected = c.expected;
      // The expected text uses '.', so it is rewritten with the separator under test.
      std::replace(expected.begin(), expected.end(), '.', sep);
      SCOPED_TRACE(std::string(c.pattern) + " of " + c.expected);
      EXPECT_EQ(Format(c.value, c.pattern), expected);
    }
  }
}

TEST(VbFormat, VariantsAndText) {
  ScopedDecimalSeparator comma(',');
  // Text that is not a number in the current locale comes back unchanged, Empty and Null give an
  // empty string, numeric text is formatted as its number, and True formats as -1.
  EXPECT_EQ(Format("abc", "0.0000"), "abc");
  EXPECT_EQ(Format(" a b ", "0000"), " a b ");
  EXPECT_EQ(Format("", "0.0000"), "");
  EXPECT_EQ(Format(Variant(), "0.0000"), "");
  EXPECT_EQ(Format(Variant::Null(), "0.0000"), "");
  EXPECT_EQ(Format("2,5", "0.0000"), "2,5000");
  EXPECT_EQ(Format(" 12,5 ", "0.0000"), "12,5000");
  EXPECT_EQ(Format("12.5", "0.0000"), "12.5");  // not a number in this locale
  EXPECT_EQ(Format(I16(7), "0000"), "0007");
  EXPECT_EQ(Format(-5, "00"), "-05");
  EXPECT_EQ(Format(Variant(true), "0"), "-1");
  // A percent sign, a comma in the pattern or an empty pattern throws std::invalid_argument rather
  // than VbError.
  EXPECT_THROW(Format(1.0, "0.0%"), std::invalid_argument);
  EXPECT_THROW(Format("abc", "0,000"), std::invalid_argument);
  EXPECT_THROW(Format(1.0, ""), std::invalid_argument);
}

// A text of at most 15 significant digits formats as the double read from it does, whichever
// way the text takes (placed digit for digit when no rounding is needed, else rounded).
TEST(VbFormat, TextAsItsNumber) {
  // A fixed seed makes every run draw the same texts.
  std::mt19937 random(42);
  auto digits = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  const char* const patterns[] = {"0.0000", "0000", "0.##", "#", "###0.000", "00", "0.000", "#.00"};
  for (const char sep : {'.', ','}) {
    ScopedDecimalSeparator scoped(sep);
    for (int i = 0; i < 20000; ++i) {
      // At most 8 whole and 6 fraction digits, so each text has at most 14 significant digits,
      // within the 15 promised above.
      const int wholeCount = static_cast<int>(random() % 9);
      const int fractionCount = static_cast<int>(random() % 7);
      std::string text =
          (random() % 3 == 0 ? "-" : "") + std::string(random() % 3, '0') + digits(wholeCount);
      // With no fraction digits, half the texts still end in a bare separator, such as "12.".
      if (fractionCount > 0 || random() % 2 == 0) text += sep + digits(fractionCount);
      // With no digits drawn the text could be "-" or "-.", so a '0' is appended to give it a
      // digit.
      if (wholeCount == 0 && fractionCount == 0) text += '0';
      const char* pattern = patterns[random() % std::size(patterns)];
      SCOPED_TRACE(text + " in " + pattern);
      // ASSERT stops the test at the first mismatch instead of reporting thousands.
      ASSERT_EQ(Format(text, pattern), Format(CDbl(text), pattern));
    }
    // "-00.000" is zero and formats as "0.0000" without a minus sign.
    const std::string negativeZero = std::string("-00") + sep + "000";
    EXPECT_EQ(Format(negativeZero, "0.0000"), std::string("0") + sep + "0000");
    // With "#.00" a value below one has no digit before the separator: ".5" gives ".50".
    EXPECT_EQ(Format(std::string(1, sep) + "5", "#.00"), std::string(1, sep) + "50");
  }
}

// A number formats as the text of its 15 significant digits does: whole numbers of the last
// places, values just off them, ties on the decimal value and values of every size.
TEST(VbFormat, NumberAsItsFifteenDigits) {
  // Rewrites d as plain decimal text of its 15 significant digits from to_chars: 12.3 becomes
  // "1.23000000000000e+01", exponent 1, so the point goes after 2 digits giving
  // "12.3000000000000"; a negative exponent prefixes "0." and zeros, and an exponent of 14 or more
  // pads with zeros and has no point.
  auto fifteenDigits = [](double d) {
    char buffer[64];
    char* end =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific, 14).ptr;
    std::string text(buffer, end);
    const auto e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    std::string digits;
    for (char c : text.substr(0, e)) {
      if (c >= '0' && c <= '9') digits += c;
    }
    // Only digit characters were collected, so the sign comes from d; -0.0 is not below zero and
    // gets no sign.
    const std::string sign = d < 0 ? "-" : "";
    if (exponent < 0)
      return sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (exponent >= 14) return sign + digits + std::string(static_cast<size_t>(exponent - 14), '0');
    const auto whole = static_cast<size_t>(exponent) + 1;
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
  };
  std::mt19937_64 random(7);
  std::vector<double> values = {1.00005, -1.00005,  2.675, 0.00005,        9.99995,          12.3,
                                -12.3,   0.1 + 0.2, 1e-20, 123456789.0001, 99999999999.9999, 1e14,
                                -0.0,    0.0};
  for (int i = 0; i < 20000; ++i) {
    // Scale runs from 10^-6 to 10^9, and units from -1000000 to 999999.
    const double scale = std::pow(10.0, static_cast<int>(random() % 16) - 6);
    const auto units = static_cast<double>(static_cast<long long>(random() % 2000000) - 1000000);
    switch (i % 3) {
      case 0:  // whole numbers of a decimal place
        values.push_back(units / std::pow(10.0, static_cast<int>(random() % 7)));
        break;
      case 1:  // just beside them
        // One unit in the last place above or below a value with four decimal places.
        values.push_back(std::nextafter(units / 10000, random() % 2 ? 1e300 : -1e300));
        break;
      default:
        // Dividing by 999983 gives values with no short decimal form.
        values.push_back(units * scale / 999983);
    }
  }
  // Halves of a decimal place and their neighbours a few units in the last place away, on both
  // sides and at every size up to where the 15 digits no longer reach the place.
  for (int i = 0; i < 4000; ++i) {
    const int places = static_cast<int>(random() % 7);
    // Up to 14 digits, shifted right by 0 to 46 bits so that the halves come in every size.
    const auto whole = static_cast<double>(random() % 100000000000000LL >> (random() % 47));
    // whole + 0.5 scaled down by 10^places is a tie on the first place past `places` decimals, as
    // near as a double can hold it.
    double d = (whole + 0.5) / std::pow(10.0, places);
    if (random() % 2) d = -d;
    const int steps = static_cast<int>(random() % 64);
    // Up to 63 steps of one unit in the last place, each up or down at random.
    for (int step = 0; step < steps; ++step) d = std::nextafter(d, random() % 2 ? 1e300 : -1e300);
    values.push_back(d);
  }
  const char* const patterns[] = {"0.0000", "0000", "0.##", "#", "###0.000", "00", "0.000"};
  ScopedDecimalSeparator point('.');
  for (const double d : values) {
    for (const char* pattern : patterns) {
      SCOPED_TRACE(fifteenDigits(d) + " in " + pattern);
      // The double and its 15-digit text must format alike under every pattern.
      ASSERT_EQ(Format(d, pattern), Format(fifteenDigits(d), pattern));
    }
  }
}

// A pattern read once formats as its text does, and refuses what Format refuses.
TEST(VbFormat, PatternReadOnceAsItsText) {
  // Each pattern is read once into a NumberPattern and that object is reused for every value.
  const char* const patterns[] = {"0.0000", "0000", "0.##", "#", "###0.000", "00", "#.00", "0."};
  const std::vector<Variant> values = {0.0,    -0.00004,  2.5,    -12.34567, 1e17,         I16(-7),
                                       "12,5", " 3.250 ", "-0.0", "abc",     "",           kEmpty,
                                       kNull,  true,      "1e3",  "0.00005", "99999.99995"};
  for (const char sep : {'.', ','}) {
    ScopedDecimalSeparator scoped(sep);
    for (const char* pattern : patterns) {
      const NumberPattern read(pattern);
      for (const Variant& v : values) {
        // Text is shown as it stands; other values go through PrintItem.
        SCOPED_TRACE(std::string(pattern) + " " + (v.isText() ? v.text() : PrintItem(v)));
        EXPECT_EQ(Format(v, read), Format(v, pattern));
        // Text, Empty and Null are skipped; for Null this is needed because CDbl refuses it with
        // TypeMismatch.
        if (!v.isText() && !v.isNull() && !v.isEmpty()) {
          EXPECT_EQ(Format(CDbl(v), read), Format(CDbl(v), pattern));
        }
      }
    }
  }
  // A '0' after a '#' in the fraction is refused, as is an empty pattern.
  EXPECT_THROW(NumberPattern("0.0#0"), std::invalid_argument);
  EXPECT_THROW(NumberPattern(""), std::invalid_argument);
}

// Results past the short buffers the conversions use for common numbers.
TEST(VbFormat, LongNumbersAndPatterns) {
  ScopedDecimalSeparator point('.');
  // Digits past the 15 significant ones are written as zeros, so 1e130 gives a 1 followed by 130
  // zeros.
  EXPECT_EQ(Format(1e130, "0.0000"), "1" + std::string(130, '0') + ".0000");
  // A pattern of 141 forced places gives 139 zeros and then the digits 25.
  EXPECT_EQ(Format(-2.5e-140, "0." + std::string(141, '0')), "-0." + std::string(139, '0') + "25");
  EXPECT_EQ(Format(0.5, "0." + std::string(200, '#')), "0.5");
  // 150 zeros on each side of "12.5" must not change the value.
  const std::string longText = std::string(150, '0') + "12.5" + std::string(150, '0');
  EXPECT_EQ(Format(longText, "0.0000"), "12.5000");
  // Blanks at both ends and the exponent e-1 turn the long text into -1.25.
  EXPECT_EQ(CDbl(" -" + longText + "e-1 "), -1.25);
  // Val skips the 150 leading blanks and the inner one, reading "1 2.5x" as 12.5.
  EXPECT_EQ(Val(std::string(150, ' ') + "1 2.5x"), 12.5);
}

TEST(VbConvert, AnExponentLongerThanFiveDigitsStillCounts) {
  ScopedDecimalSeparator point('.');
  // A million zeros push the digits far from the exponent, so the exponent alone is out of the
  // double range.
  const std::string zeros(1'000'000, '0');
  struct Case {
    std::string text;
    double value;
  };
  // Each exponent undoes the digit offset: 10^-1000001 times 10^1000004 is 1000; leading zeros in
  // an exponent add nothing, and a huge negative exponent gives 0.
  const Case cases[] = {
      {"0." + zeros + "1e1000004", 1000},           {"1" + zeros + "e-1000000", 1},
      {"-0." + zeros + "25E+1000001", -2.5},        {"0." + zeros + "1e1000000", 1e-1},
      {"1e-0000000000000000000000000000007", 1e-7}, {"1e-99999999999999999999999999", 0},
  };
  for (const Case& c : cases) {
    // Only the last 40 characters are traced, to keep failure messages short.
    SCOPED_TRACE(c.text.substr(c.text.size() > 40 ? c.text.size() - 40 : 0));
    EXPECT_TRUE(IsNumeric(c.text));
    EXPECT_EQ(CDbl(c.text), c.value);
    EXPECT_EQ(Val(c.text), c.value);
    EXPECT_EQ(Format(c.text, "0.0000"), Format(c.value, "0.0000"));
  }
  // Far beyond any double, however many digits stand before the exponent.
  EXPECT_THROW(CDbl("0." + zeros + "1e99999999999999999999"), VbError);
  EXPECT_THROW(CDbl("1e100000"), VbError);
}

// Numbers read and written the long way, with strings, as a reference for the conversions.
namespace reference {

// The result of reading text: a number, no number, or a value too large for a double.
enum class Kind { Ok, NotNumber, Overflow };

// Starts as no number with value 0; Scan sets the kind once it finds a digit.
struct Number {
  Kind kind = Kind::NotNumber;
  double value = 0;
};

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// The number at the start of s (grammar in Vb.h); the length read, 0 for none.
size_t Scan(const std::string& s, char sep, Number& out) {
  // Reads an optional sign, whole digits, then fraction digits after sep; no digit in either part
  // means no number and 0 is returned.
  size_t i = 0;
  bool negative = false;
  std::string whole;
  std::string fraction;
  long exponent = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  while (i < s.size() && Digit(s[i])) whole += s[i++];
  if (i < s.size() && s[i] == sep) {
    for (++i; i < s.size() && Digit(s[i]);) fraction += s[i++];
  }
  if (whole.empty() && fraction.empty()) return 0;
  // An exponent letter (e, E, d or D) is consumed only if digits follow it, with an optional sign;
  // otherwise i stays before the letter, so "1e" reads one character.
  if (i < s.size() && std::string("eEdD").find(s[i]) != std::string::npos) {
    size_t j = i + 1;
    const bool negativeExponent = j < s.size() && s[j] == '-';
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && Digit(s[j])) {
      for (; j < s.size() && Digit(s[j]); ++j) {
        // Digits past 10^17 are still consumed but no longer added, which keeps the long from
        // overflowing; such an exponent is far outside the double range anyway.
        if (exponent < 100'000'000'000'000'000) exponent = exponent * 10 + (s[j] - '0');
      }
      if (negativeExponent) exponent = -exponent;
      i = j;
    }
  }
  // Rebuilds the number as "whole.fraction e exponent" for from_chars, which does the rounding;
  // "-12,5E2" with ',' becomes "12.5e2", 1250, negated at the end.
  const std::string text =
      (whole.empty() ? "0" : whole) + "." + fraction + "e" + std::to_string(exponent);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  out.kind = Kind::Ok;
  // from_chars reports out of range for results too large and too small alike, so the decimal
  // exponent of the first significant digit decides which it was.
  if (ec == std::errc::result_out_of_range) {
    // Too large when the first significant digit stands at or before the units place.
    const size_t first = whole.find_first_not_of('0');
    // A significant whole digit at index k has exponent exponent + size - k - 1; otherwise the
    // first nonzero fraction digit at index k has exponent exponent - k - 1, so "0.001e-400" gives
    // -403 and reads as zero.
    const long magnitude = first != std::string::npos
                               ? exponent + static_cast<long>(whole.size() - first) - 1
                               : exponent - static_cast<long>(fraction.find_first_not_of('0')) - 1;
    out.kind = magnitude >= 0 ? Kind::Overflow : Kind::Ok;
    value = 0;
  }
  // Only a nonzero value is negated, so "-0" gives positive zero.
  out.value = negative && value != 0 ? -value : value;
  return i;
}

// Only spaces and tabs are trimmed, and the scan must then consume the whole text; empty text is
// no number, while an overflowing scan keeps its kind.
Number LocaleNumber(std::string s, char sep) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  Number n;
  if (Scan(s, sep, n) != s.size() || s.empty()) n.kind = Kind::NotNumber;
  return n;
}

// Spaces, tabs and newlines are removed everywhere before the scan; text with no leading number
// reads as 0.
Number LeadingNumber(const std::string& text, char sep) {
  std::string s;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  }
  Number n;
  if (Scan(s, sep, n) == 0) n = Number{Kind::Ok, 0};
  return n;
}

// A value's 15 significant digits without trailing zeros, and the exponent of the first one.
struct Decimal {
  // Only the sign, digits and exponent are compared, through the defaulted == used by ASSERT_EQ.
  bool negative = false;
  std::string digits;  // "0" for zero
  int exponent = 0;
  bool operator==(const Decimal&) const = default;
};

// 0.1 + 0.2 gives "3.00000000000000e-01", hence digits "3" and exponent -1; trailing zeros are
// dropped but at least one digit is kept, and a zero of either sign becomes positive "0" with
// exponent 0.
Decimal FifteenDigits(double d) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 14).ptr;
  std::string s(buf, end);
  Decimal r;
  r.negative = s[0] == '-';
  if (r.negative) s.erase(0, 1);
  const size_t e = s.find('e');
  r.exponent = std::stoi(s.substr(e + 1));
  r.digits = s.substr(0, 1) + s.substr(2, e - 2);
  r.digits.erase(std::max<size_t>(r.digits.find_last_not_of('0') + 1, 1));
  if (r.digits == "0") r = Decimal{false, "0", 0};
  return r;
}

// The digits GeneralNumber wrote (with "." as the separator), read back.
Decimal ReadBack(std::string s) {
  // The first significant digit's exponent is the written exponent plus the point position minus 1
  // minus the index of that digit: "0.00012" has point 1 and first digit at 4, giving 0 + 1 - 1 -
  // 4 = -4 with digits "12".
  Decimal r;
  r.negative = s[0] == '-';
  if (r.negative) s.erase(0, 1);
  const size_t e = s.find('E');
  int exponent = e == std::string::npos ? 0 : std::stoi(s.substr(e + 1));
  std::string mantissa = s.substr(0, e);
  // With no point, npos is clamped to the mantissa length, as if the point followed the last
  // digit.
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
  const size_t first = mantissa.find_first_not_of('0');
  if (first == std::string::npos) return Decimal{r.negative, "0", 0};
  r.exponent = exponent + static_cast<int>(point) - 1 - static_cast<int>(first);
  r.digits = mantissa.substr(first);
  r.digits.erase(r.digits.find_last_not_of('0') + 1);
  return r;
}

}  // namespace reference

// Doubles of every kind: random bits (subnormals, NaN and infinities among them), neighbours of
// powers of ten, decimal halves and texts of 14 to 17 digits, zeros.
std::vector<double> GeneratedDoubles(std::mt19937_64& random) {
  // Both zeros, the smallest subnormal, the smallest normal value and the largest double.
  std::vector<double> values = {
      0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, std::numeric_limits<double>::max()};
  auto fromBits = [](std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  };
  // Random bit patterns, so NaNs and infinities occur along with every exponent.
  for (int i = 0; i < 20000; ++i) values.push_back(fromBits(random()));
  // The mask keeps the sign and the 52 mantissa bits and clears the exponent, giving subnormals
  // and zeros.
  for (int i = 0; i < 2000; ++i) values.push_back(fromBits(random() & 0x800FFFFFFFFFFFFFu));
  for (int k = -323; k <= 308; ++k) {
    const std::string power = "1e" + std::to_string(k);
    double p = 0;
    // Powers from 1e-323 to 1e308 are read by from_chars; any it reports as out of range are
    // skipped.
    if (std::from_chars(power.data(), power.data() + power.size(), p).ec != std::errc()) continue;
    double below = p;
    double above = p;
    for (int step = 0; step < 4; ++step) {
      // Four steps of one unit in the last place on each side of the power, plus nearby values
      // close to decimal halves.
      values.insert(values.end(), {below, above, -below, 9.5 * p, 4.99999999999995 * p});
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, std::numeric_limits<double>::infinity());
    }
  }
  std::uniform_int_distribution<long long> mantissa(0, 999999999999999LL);
  std::uniform_int_distribution<int> digits(1, 17);
  std::uniform_int_distribution<int> exponent(-330, 310);
  for (int i = 0; i < 20000; ++i) {
    // Random digits with a '5' appended, cut to 1..17 characters, then an exponent from -330 to
    // 310; when from_chars fails d keeps its 0.
    std::string text = std::to_string(mantissa(random)) + "5";
    text.resize(std::min<size_t>(text.size(), static_cast<size_t>(digits(random))));
    text += "e" + std::to_string(exponent(random));
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    values.push_back(i % 2 ? -d : d);
    // A five-place decimal ending in 5, a tie for rounding to four places.
    values.push_back(static_cast<double>(mantissa(random) % 100000 * 10 + 5) / 1e5);
  }
  return values;
}

TEST(VbProperties, DigitsOfEveryDoubleAreTheFifteenRoundedOnes) {
  ScopedDecimalSeparator point('.');
  std::mt19937_64 random(20261214);
  for (const double d : GeneratedDoubles(random)) {
    // NaN and infinities are skipped; only finite values are compared.
    if (!std::isfinite(d)) continue;
    SCOPED_TRACE(d);
    // The digits GeneralNumber writes, read back, must be the 15 rounded digits to_chars gives.
    ASSERT_EQ(reference::ReadBack(GeneralNumber(d)), reference::FifteenDigits(d));
  }
}

// Texts near and far from numbers: blanks, signs, both separators, exponents, long digit runs,
// stray characters.
std::string GeneratedText(std::mt19937_64& random) {
  auto pick = [&](const std::string& from) { return from[random() % from.size()]; };
  // maybe(p) is true about p percent of the time; digits(most) gives 0 to `most` random digits.
  auto maybe = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  auto digits = [&](size_t most) {
    std::string s(random() % (most + 1), '0');
    for (char& c : s) c = pick("0123456789");
    return s;
  };
  std::string s;
  if (maybe(20)) s += std::string(random() % 3 + 1, pick(" \t\n"));
  if (maybe(40)) s += pick("+-");
  if (maybe(10)) s += ' ';
  // One time in twenty the run may be up to 200 digits long.
  s += digits(maybe(5) ? 200 : 10);
  if (maybe(70)) s += pick(".,");
  s += digits(maybe(5) ? 200 : 10);
  if (maybe(40)) {
    // 'x' is a letter that never starts an exponent.
    s += pick("eEdDx");
    if (maybe(50)) s += pick("+-");
    // Exponents from 280 to 329 lie around the limit of the double range.
    s += maybe(30) ? std::to_string(280 + random() % 50) : digits(maybe(10) ? 9 : 3);
  }
  if (maybe(20)) s += std::string(random() % 3 + 1, pick(" \t\n"));
  // One stray character inserted anywhere, which may split a number or start an exponent.
  if (maybe(10)) s.insert(random() % (s.size() + 1), 1, pick("a.,-+e \t"));
  return s;
}

// The locale number, its Format (also to the last place a double reaches) and the leading
// number of text, each as the reference reads the text.
void ExpectAsTheLongWay(const std::string& text, char sep) {
  using reference::Kind;
  SCOPED_TRACE("'" + text + "' with " + sep);
  // 340 optional places reach past the smallest subnormal, so every place a double has is written.
  static const std::string everyPlace = "0." + std::string(340, '#');
  // Compares bit patterns, so the sign of a zero must match as well.
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const reference::Number n = reference::LocaleNumber(text, sep);
  ASSERT_EQ(IsNumeric(text), n.kind == Kind::Ok);
  double d = 0;
  // d is assigned only if CDbl returns without throwing.
  const auto error = ErrorOf([&] { d = CDbl(text); });
  if (n.kind == Kind::Ok) {
    ASSERT_FALSE(error.has_value());
    ASSERT_TRUE(same(d, n.value)) << d << " against " << n.value;
    ASSERT_EQ(Format(text, "0.0000"), Format(n.value, "0.0000"));
    ASSERT_EQ(Format(text, everyPlace), Format(n.value, everyPlace));
  } else {
    ASSERT_EQ(error,
              n.kind == Kind::Overflow ? VbError::Kind::Overflow : VbError::Kind::TypeMismatch);
    // Text that is not a number in the locale, including text that would overflow, is returned by
    // Format unchanged.
    ASSERT_EQ(Format(text, "0.0000"), text);
  }
  const reference::Number lead = reference::LeadingNumber(text, sep);
  // LocaleVal must read the leading number as the reference does, failing only with Overflow.
  const auto leadError = ErrorOf([&] { d = LocaleVal(text); });
  if (lead.kind == Kind::Overflow) {
    ASSERT_EQ(leadError, VbError::Kind::Overflow);
  } else {
    ASSERT_FALSE(leadError.has_value());
    ASSERT_TRUE(same(d, lead.value)) << d << " against " << lead.value;
  }
}

TEST(VbProperties, TextConversionsAgreeWithTheLongWay) {
  std::mt19937_64 random(1214);
  // The ASSERTs in the helper leave only the helper, so the loop checks for a fatal failure to
  // stop.
  for (int i = 0; i < 100000 && !HasFatalFailure(); ++i) {
    const char sep = i % 2 ? ',' : '.';
    ScopedDecimalSeparator scoped(sep);
    ExpectAsTheLongWay(GeneratedText(random), sep);
  }
  // Texts of the generated doubles to 15, 16 and 17 digits, subnormals among them.
  ScopedDecimalSeparator comma(',');
  for (const double d : GeneratedDoubles(random)) {
    // Precisions 14, 15 and 16 give 15, 16 and 17 significant digits; non-finite values give texts
    // such as "inf", which must read as non-numbers.
    for (const int precision : {14, 15, 16}) {
      char buf[64];
      const auto end =
          std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, precision).ptr;
      std::string text(buf, end);
      // The separator is ',' from the scope above, so the point to_chars writes is replaced.
      std::replace(text.begin(), text.end(), '.', ',');
      ExpectAsTheLongWay(text, ',');
      if (HasFatalFailure()) return;
    }
  }
}

TEST(VbPrintItem, NumbersCarryBlanksTextDoesNot) {
  ScopedDecimalSeparator comma(',');
  // A number gets a trailing blank and, when not negative, a leading blank; text, Booleans, Empty
  // and Null get none, and Null prints as "Null".
  const std::vector<std::pair<Variant, const char*>> cases = {
      {"3", "3"},
      {"", ""},
      {I16(3), " 3 "},
      {-3, "-3 "},
      {0, " 0 "},
      {2.5, " 2,5 "},
      {-0.75, "-0,75 "},
      {1e16, " 1E+16 "},
      {true, "True"},
      {false, "False"},
      {kEmpty, ""},
      {kNull, "Null"},
      {I16(-32768), "-32768 "},
      {2147483647, " 2147483647 "},
      {-2147483647 - 1, "-2147483648 "},
  };
  for (const auto& [v, expected] : cases) {
    EXPECT_EQ(PrintItem(v), expected);
  }
  // The leading blank of a positive number gives the double blank after "=".
  EXPECT_EQ("W = " + PrintItem(3), "W =  3 ");
}

TEST(VbText, UpperCaseOfTheAnsiLetters) {
  EXPECT_EQ(UCase("abc xyz 09_"), "ABC XYZ 09_");
  EXPECT_EQ(UCase("élan ÿ œ š ž à þ"), "ÉLAN Ÿ Œ Š Ž À Þ");
  // No capital in the code page, or outside it: unchanged.
  EXPECT_EQ(UCase("ß µ ÷ ω"), "ß µ ÷ ω");
}

TEST(VbText, TrimRemovesBlanksOnlyAtBothEnds) {
  // Only spaces are trimmed: tabs at the ends are kept, as the last check shows.
  EXPECT_EQ(Trim("  E1 "), "E1");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\tE1 x\t"), "\tE1 x\t");
}

}  // namespace
}  // namespace sparvo::test
