#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "util/Variant.h"

// Number semantics of the classic Basic run time, in one place: what counts as a number, how
// values convert, round and print. Everything that reads or writes a number as text in the
// user's locale goes through here, so the check and the conversion always agree.
//
// Locale numbers (IsNumeric, CDbl, CInt, CLng, Format of a text) are: blanks and tabs around,
// an optional "+" or "-", digits with at most one fractional separator (the locale's) and at
// least one digit, an optional exponent (E or D, optional sign, digits). Digit grouping,
// currency signs, trailing signs, parentheses and &H/&O prefixes are not numbers here: the
// other one of "." and "," is refused rather than read as grouping, so "1.5" in a "," locale is
// never silently taken as 15.
namespace sparvo::Vb {

// A conversion the run time refuses: a value that is not a number (or Null), or a number outside
// the target range.
class VbError : public std::runtime_error {
 public:
  enum class Kind { TypeMismatch, Overflow };
  VbError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The fractional separator of the user's locale. Read once from the locale the environment names
// (the process locale itself is left alone), then fixed for the process unless set explicitly.
char DecimalSeparator();
void SetDecimalSeparator(char c);

// Sets the separator for a scope (tests); restores the previous one on destruction.
class ScopedDecimalSeparator {
 public:
  explicit ScopedDecimalSeparator(char c);
  ~ScopedDecimalSeparator();
  ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
  ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

 private:
  char previous_;
};

// True for numbers, booleans, Empty (as the run time answers: Empty converts to 0) and locale
// numbers within the range of a double; false for Null, the empty text and other text.
bool IsNumeric(const Variant& v);

// The value as a double: Empty 0, True -1, False 0, text as a locale number.
// TypeMismatch for Null and text that is not a number; Overflow for a text beyond a double.
double CDbl(const Variant& v);

// CDbl of a value IsNumeric accepts, read once; none for any other.
std::optional<double> NumericValue(const Variant& v);

// Rounded to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Overflow when the rounded value does not fit; otherwise errors as CDbl.
std::int16_t CInt(const Variant& v);
std::int32_t CLng(const Variant& v);

// The text of a value: numbers in the general number form, booleans "True"/"False", Empty "".
// TypeMismatch for Null.
std::string CStr(const Variant& v);

// The leading number of a text, always with "." as separator: blanks, tabs and line feeds are
// ignored everywhere, reading stops at the first character that cannot continue the number;
// 0 when the text does not begin with one. Hex and octal prefixes are not read (they give 0).
// Overflow for a number beyond a double, as the run time raises.
double Val(std::string_view text);
// As Val, with the user's fractional separator, so that a leading number reads as the numeric
// check does: "2,5" in a "," locale is 2.5, not 2.
double LocaleVal(std::string_view text);

// At most 15 significant digits, no trailing zeros or separator, the locale separator, and the
// E+nn form for magnitudes from 1E+15 up and below 0.0001 (1E+15, 1.5E-05). Never "-0".
std::string GeneralNumber(double d);

// Fixed patterns: "#" and "0" digits before an optional "." (the locale separator), then "0"
// digits (and "#" digits, dropped when zero). "0000" zero-fills to four whole digits, "#" shows 0
// as "", "###0." always shows the separator. Rounds half away from zero on the 15-digit decimal
// form of the value; a result that rounds to zero carries no "-". Other patterns throw
// std::invalid_argument.
std::string Format(double d, std::string_view pattern);
// Numbers and booleans (-1/0) formatted; text read as a locale number first, a text that is not
// one returned unchanged (the empty text included); Empty and Null give "".
std::string Format(const Variant& v, std::string_view pattern);

// A pattern of Format read once, for a writer that formats many values with it.
class NumberPattern {
 public:
  // Throws std::invalid_argument for the patterns Format refuses.
  explicit NumberPattern(std::string_view pattern);

  // The digits the pattern asks for: whole ones and fractional ones at least, and at most.
  struct Places {
    int minWhole = 0;
    bool point = false;
    int minFraction = 0;
    int maxFraction = 0;
  };
  const Places& places() const { return places_; }

 private:
  Places places_;
};

// As Format with the pattern's text.
std::string Format(double d, const NumberPattern& pattern);
std::string Format(const Variant& v, const NumberPattern& pattern);

// One item as Print# writes it: text unchanged; a number in the general number form with a
// blank before it when not negative and always one after (" 3 ", "-3 "); "True"/"False";
// Empty ""; Null "Null".
std::string PrintItem(const Variant& v);

// Upper case as the ANSI code page knows it (letters outside it are left alone).
std::string UCase(std::string_view text);
// Blanks (not tabs) removed at both ends.
std::string Trim(std::string_view text);

}  // namespace sparvo::Vb
