#include "util/Vb.h"

#include <langinfo.h>
#include <locale.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace sparvo::Vb {
namespace {

std::atomic<char> gSeparator{'\0'};

// Double conversion must not follow the C library's locale: the host may have switched
// LC_NUMERIC, and the separator is ours to choose. to_chars/from_chars never look at it.

// Room on the stack for the short texts nearly every conversion sees, on the heap beyond that.
class Scratch {
 public:
  explicit Scratch(size_t size)
      : data_(size <= sizeof stack_ ? stack_ : (heap_.resize(size), heap_.data())) {}
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  char* data() { return data_; }

 private:
  char stack_[128];
  std::string heap_;
  char* data_;
};

// A number read from text, as digit strings (views into the text), before conversion.
struct DecimalText {
  bool negative = false;
  std::string_view whole;     // digits before the separator
  std::string_view fraction;  // digits after it
  long exponent = 0;
};

enum class Parse { Ok, NotNumber, Overflow };

// Appends an exponent digit, saturating only beyond any text's length plus a double's range: the
// digits before the exponent can shift it by as many places as the text is long, so a smaller
// bound would read a million zeros and a matching exponent as another number.
void AddExponentDigit(long& exponent, char digit) {
  static_assert(sizeof(long) >= 8);
  if (exponent < 100'000'000'000'000'000) exponent = exponent * 10 + (digit - '0');
}

// Up to 15 significant digits make a whole number a double holds exactly, and so is each power
// of ten up to 1e22: one product or quotient of the two is then rounded once, to the double the
// decimal value rounds to, as the long way reads it.
bool ExactlyRead(const DecimalText& t, double& value) {
  static constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::uint64_t mantissa = 0;
  int significant = 0;
  for (const std::string_view digits : {t.whole, t.fraction}) {
    for (const char c : digits) {
      if (significant == 0 && c == '0') continue;
      if (++significant > 15) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    }
  }
  const long scale = t.exponent - static_cast<long>(t.fraction.size());
  if (scale < -22 || scale > 22) return false;
  const auto m = static_cast<double>(mantissa);
  value = scale >= 0 ? m * kPowers[static_cast<std::size_t>(scale)]
                     : m / kPowers[static_cast<std::size_t>(-scale)];
  return true;
}

Parse ToDouble(const DecimalText& t, double& out) {
  if (t.whole.empty() && t.fraction.empty()) return Parse::NotNumber;
  if (double value = 0; ExactlyRead(t, value)) {
    out = t.negative && value != 0 ? -value : value;
    return Parse::Ok;
  }
  // "<whole or 0>.<fraction>e<exponent>"; the exponent is saturated to at most 19 digits.
  const size_t size = std::max<size_t>(t.whole.size(), 1) + t.fraction.size() + 24;
  Scratch scratch(size);
  char* const text = scratch.data();
  char* end = text;
  if (t.whole.empty()) *end++ = '0';
  end = std::copy(t.whole.begin(), t.whole.end(), end);
  *end++ = '.';
  end = std::copy(t.fraction.begin(), t.fraction.end(), end);
  *end++ = 'e';
  end = std::to_chars(end, text + size, t.exponent).ptr;
  double value = 0;
  auto [stop, ec] = std::from_chars(text, end, value);
  if (ec == std::errc::result_out_of_range) {
    // Decimal position of the first significant digit decides between too large and too small.
    auto nonzero = [](char c) { return c != '0'; };
    auto first = std::find_if(t.whole.begin(), t.whole.end(), nonzero);
    long magnitude;
    if (first != t.whole.end()) {
      magnitude = t.exponent + static_cast<long>(t.whole.end() - first) - 1;
    } else {
      auto f = std::find_if(t.fraction.begin(), t.fraction.end(), nonzero);
      magnitude = t.exponent - static_cast<long>(f - t.fraction.begin()) - 1;
    }
    if (magnitude >= 0) return Parse::Overflow;
    value = 0;
  } else if (ec != std::errc() || stop != end) {
    return Parse::NotNumber;
  }
  out = t.negative && value != 0 ? -value : value;
  return Parse::Ok;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsExponentLetter(char c) {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// The digits from s[i] on; i moves past them.
std::string_view ScanDigits(std::string_view s, size_t& i) {
  const size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return s.substr(start, i - start);
}

// The number at the start of s: an optional sign, digits with at most one separator, then an
// exponent (letter, optional sign, digits) only when a digit follows its letter and sign. Returns
// the length read; 0 when no digit stands before the exponent. t refers into s.
size_t ScanNumber(std::string_view s, char separator, DecimalText& t) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) t.negative = s[i++] == '-';
  t.whole = ScanDigits(s, i);
  if (i < s.size() && s[i] == separator) {
    ++i;
    t.fraction = ScanDigits(s, i);
  }
  if (t.whole.empty() && t.fraction.empty()) return 0;
  if (i < s.size() && IsExponentLetter(s[i])) {
    size_t j = i + 1;
    const bool negativeExponent = j < s.size() && s[j] == '-';
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) AddExponentDigit(t.exponent, s[j++]);
      if (negativeExponent) t.exponent = -t.exponent;
      i = j;
    }
  }
  return i;
}

// The whole text as a number in the locale (grammar in the header).
bool ScanLocaleNumber(std::string_view s, DecimalText& t) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  const size_t length = ScanNumber(s, DecimalSeparator(), t);
  // An exponent letter without digits is left unread, so the text is no number.
  return length != 0 && length == s.size();
}

Parse ParseLocaleNumber(std::string_view s, double& out) {
  DecimalText t;
  return ScanLocaleNumber(s, t) ? ToDouble(t, out) : Parse::NotNumber;
}

// The value's first 15 significant digits and the decimal exponent of the first one.
struct Digits {
  bool negative = false;
  char digits[15] = {};
  int exponent = 0;

  std::string_view view() const { return {digits, sizeof digits}; }
};

Digits SignificantDigits(double d) {
  Digits r;
  std::fill(std::begin(r.digits), std::end(r.digits), '0');
  if (d == 0) return r;
  char buf[64];
  char* end = buf;
  int count = 0;  // significant digits written
  if (std::isnormal(d)) {
    // The shortest text that reads back as d. When it has at most 15 digits, they are the value
    // rounded to 15 digits: a normal double lies within half a unit in its 16th digit of it.
    end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific).ptr;
    count = static_cast<int>(std::count_if(buf, std::find(buf, end, 'e'), IsDigit));
  }
  if (count == 0 || count > static_cast<int>(sizeof r.digits)) {
    end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 14).ptr;
  }
  std::string_view s(buf, static_cast<size_t>(end - buf));
  if (s.front() == '-') {
    r.negative = true;
    s.remove_prefix(1);
  }
  const size_t e = s.find('e');
  size_t n = 0;
  for (char c : s.substr(0, e)) {
    if (IsDigit(c) && n < sizeof r.digits) r.digits[n++] = c;
  }
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), r.exponent);
  if (r.view().find_first_not_of('0') == std::string_view::npos) r.negative = false;
  return r;
}

// The digits of a text of at most 15 significant digits, between 1E-300 and 1E+300 or zero, as
// SignificantDigits gives them for the double read from it: that double lies within half a unit
// in the 16th digit of the text's value, so it rounds back to these very digits.
bool DigitsOfText(const DecimalText& t, Digits& r) {
  const size_t length = t.whole.size() + t.fraction.size();
  auto digit = [&t](size_t i) {
    return i < t.whole.size() ? t.whole[i] : t.fraction[i - t.whole.size()];
  };
  size_t first = 0;
  while (first < length && digit(first) == '0') ++first;
  std::fill(std::begin(r.digits), std::end(r.digits), '0');
  r.negative = false;
  r.exponent = 0;
  if (first == length) return t.exponent >= -300 && t.exponent <= 300;
  size_t last = length - 1;
  while (digit(last) == '0') --last;
  const long exponent =
      t.exponent + static_cast<long>(t.whole.size()) - 1 - static_cast<long>(first);
  if (last - first >= sizeof r.digits || exponent < -300 || exponent > 300) return false;
  for (size_t i = first; i <= last; ++i) r.digits[i - first] = digit(i);
  r.negative = t.negative;
  r.exponent = static_cast<int>(exponent);
  return true;
}

using Pattern = NumberPattern::Places;

// "#" and "0" before an optional ".", then "0"s and then "#"s.
Pattern ReadPattern(std::string_view p) {
  Pattern r;
  bool valid = !p.empty();
  size_t i = 0;
  for (; i < p.size() && p[i] != '.'; ++i) {
    if (p[i] == '0') {
      ++r.minWhole;
    } else if (p[i] != '#') {
      valid = false;
    }
  }
  if (i < p.size()) {
    r.point = true;
    const size_t fraction = ++i;
    while (i < p.size() && p[i] == '0') ++i;
    r.minFraction = static_cast<int>(i - fraction);
    while (i < p.size() && p[i] == '#') ++i;
    valid = valid && i == p.size();
    r.maxFraction = static_cast<int>(p.size() - fraction);
  }
  if (!valid) throw std::invalid_argument("unsupported number format: " + std::string(p));
  return r;
}

// The callers format with a few short patterns, over and over: the last one read is kept.
Pattern ParsePattern(std::string_view p) {
  thread_local char lastText[16];
  thread_local size_t lastSize = 0;  // none kept
  thread_local Pattern last;
  if (lastSize == 0 || p.size() != lastSize || std::memcmp(p.data(), lastText, lastSize) != 0) {
    last = ReadPattern(p);
    lastSize = p.size() <= sizeof lastText ? p.size() : 0;
    std::memcpy(lastText, p.data(), lastSize);
  }
  return last;
}

std::string NumberText(const Variant& v) {
  return v.type() == Variant::Type::Int16 || v.type() == Variant::Type::Int32
             ? std::to_string(static_cast<long>(v.number()))
             : GeneralNumber(v.number());
}

template <class Int>
Int RoundToInteger(const Variant& v) {
  const double d = CDbl(v);
  double r = std::floor(d);
  const double rest = d - r;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  // Written so that NaN fails the test too.
  if (!(r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max())) {
    throw VbError(VbError::Kind::Overflow, "overflow");
  }
  return static_cast<Int>(r);
}

// The user's numeric locale as the environment names it (LC_ALL, LC_NUMERIC, LANG), read without
// switching the process locale, which the host and the XML and geometry libraries rely on.
char UserLocaleSeparator() {
  char c = '.';
  if (locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
    const char* point = nl_langinfo_l(RADIXCHAR, user);
    if (point != nullptr && point[0] > ' ' && point[0] < 0x7f) c = point[0];
    freelocale(user);
  }
  return c;
}

}  // namespace

char DecimalSeparator() {
  char c = gSeparator.load();
  if (c == '\0') {
    char fromLocale = UserLocaleSeparator();
    // A separator set meanwhile wins over the locale's.
    if (!gSeparator.compare_exchange_strong(c, fromLocale)) return c;
    c = fromLocale;
  }
  return c;
}

void SetDecimalSeparator(char c) {
  gSeparator.store(c);
}

ScopedDecimalSeparator::ScopedDecimalSeparator(char c) : previous_(DecimalSeparator()) {
  SetDecimalSeparator(c);
}

ScopedDecimalSeparator::~ScopedDecimalSeparator() {
  SetDecimalSeparator(previous_);
}

bool IsNumeric(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Null:
      return false;
    case Variant::Type::Text: {
      double d;
      return ParseLocaleNumber(v.text(), d) == Parse::Ok;
    }
    default:
      return true;
  }
}

double CDbl(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Empty:
      return 0;
    case Variant::Type::Null:
      throw VbError(VbError::Kind::TypeMismatch, "invalid use of Null");
    case Variant::Type::Bool:
      return v.boolean() ? -1 : 0;
    case Variant::Type::Text: {
      double d = 0;
      switch (ParseLocaleNumber(v.text(), d)) {
        case Parse::Ok:
          return d;
        case Parse::Overflow:
          throw VbError(VbError::Kind::Overflow, "overflow: " + v.text());
        case Parse::NotNumber:
          break;
      }
      throw VbError(VbError::Kind::TypeMismatch, "type mismatch: " + v.text());
    }
    default:
      return v.number();
  }
}

std::optional<double> NumericValue(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Null:
      return std::nullopt;
    case Variant::Type::Text: {
      double d = 0;
      if (ParseLocaleNumber(v.text(), d) != Parse::Ok) return std::nullopt;
      return d;
    }
    default:
      return CDbl(v);
  }
}

std::int16_t CInt(const Variant& v) {
  return RoundToInteger<std::int16_t>(v);
}

std::int32_t CLng(const Variant& v) {
  return RoundToInteger<std::int32_t>(v);
}

std::string CStr(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Empty:
      return {};
    case Variant::Type::Null:
      throw VbError(VbError::Kind::TypeMismatch, "invalid use of Null");
    case Variant::Type::Text:
      return v.text();
    case Variant::Type::Bool:
      return v.boolean() ? "True" : "False";
    default:
      return NumberText(v);
  }
}

namespace {

double LeadingNumber(std::string_view text, char separator) {
  Scratch scratch(text.size());
  char* const kept = scratch.data();
  size_t length = 0;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') kept[length++] = c;
  }
  const std::string_view s(kept, length);
  DecimalText t;
  if (ScanNumber(s, separator, t) == 0) return 0;
  double d = 0;
  if (ToDouble(t, d) == Parse::Overflow) {
    throw VbError(VbError::Kind::Overflow, "overflow: " + std::string(text));
  }
  return d;
}

}  // namespace

double Val(std::string_view text) {
  return LeadingNumber(text, '.');
}

double LocaleVal(std::string_view text) {
  return LeadingNumber(text, DecimalSeparator());
}

std::string GeneralNumber(double d) {
  if (!std::isfinite(d)) return std::isnan(d) ? "NaN" : (d < 0 ? "-Inf" : "Inf");
  Digits n = SignificantDigits(d);
  std::string digits(n.view().substr(0, n.view().find_last_not_of('0') + 1));
  if (digits.empty()) return "0";
  const char sep = DecimalSeparator();
  std::string r = n.negative ? "-" : "";
  if (n.exponent >= 15 || n.exponent < -4) {
    r += digits[0];
    if (digits.size() > 1) r += sep + digits.substr(1);
    const std::string exponent = std::to_string(std::abs(n.exponent));
    return r + (n.exponent < 0 ? "E-" : "E+") + (exponent.size() < 2 ? "0" : "") + exponent;
  }
  if (n.exponent < 0) {
    return r + '0' + sep + std::string(static_cast<size_t>(-n.exponent - 1), '0') + digits;
  }
  const auto whole = static_cast<size_t>(n.exponent) + 1;
  if (digits.size() <= whole) return r + digits + std::string(whole - digits.size(), '0');
  return r + digits.substr(0, whole) + sep + digits.substr(whole);
}

namespace {

std::string FormatDigits(const Digits& n, const Pattern& p) {
  // The value in units of the last fractional place, rounded half away from zero, in a buffer
  // with room for a carry before it.
  const long kept = n.exponent + 1L + p.maxFraction;
  const auto fractionDigits = static_cast<size_t>(p.maxFraction);
  const size_t size = std::max<size_t>(static_cast<size_t>(std::max(kept, 1L)), fractionDigits + 1);
  Scratch scratch(std::max(size, sizeof n.digits) + 1);
  const std::string_view units(scratch.data(), size + 1);
  std::fill_n(scratch.data(), units.size(), '0');
  char* const first = scratch.data() + 1;
  size_t length = 0;
  if (kept <= 0) {
    first[0] = kept == 0 && n.digits[0] >= '5' ? '1' : '0';
    length = 1;
  } else {
    // All digits at once; those past the kept places lie outside the number read below.
    std::memcpy(first, n.digits, sizeof n.digits);
    length = static_cast<size_t>(kept);
    if (length < sizeof n.digits && n.digits[length] >= '5') {
      char* digit = first + length;
      while (*--digit == '9') *digit = '0';
      ++*digit;  // the carry takes the place before the first digit when all were nines
    }
  }
  std::string_view number(units.data(), length + 1);
  number.remove_prefix(units[0] == '0' ? 1 : 0);
  const bool zero = number.find_first_not_of('0') == std::string_view::npos;
  // Digits before the fraction, without leading zeros, then the fraction as far as it must show.
  std::string_view whole;
  std::string_view fraction;
  if (number.size() > fractionDigits) {
    whole = number.substr(0, number.size() - fractionDigits);
    fraction = number.substr(whole.size());
  } else {
    fraction = number;
  }
  whole.remove_prefix(std::min(whole.size(), whole.find_first_not_of('0')));
  const size_t wholeZeros = static_cast<size_t>(p.minWhole) > whole.size()
                                ? static_cast<size_t>(p.minWhole) - whole.size()
                                : 0;
  const size_t fractionZeros = fractionDigits - fraction.size();  // leading ones
  size_t shown = fractionDigits;
  while (shown > static_cast<size_t>(p.minFraction) &&
         (shown <= fractionZeros ? '0' : fraction[shown - fractionZeros - 1]) == '0') {
    --shown;
  }
  Scratch text(1 + wholeZeros + whole.size() + 1 + shown);
  char* end = text.data();
  if (n.negative && !zero) *end++ = '-';
  end = std::fill_n(end, wholeZeros, '0');
  end = std::copy(whole.begin(), whole.end(), end);
  if (p.point) {
    *end++ = DecimalSeparator();
    const size_t padding = std::min(shown, fractionZeros);
    end = std::fill_n(end, padding, '0');
    end = std::copy_n(fraction.begin(), shown - padding, end);
  }
  return std::string(text.data(), end);
}

// The number of these digits before and after the separator as the pattern shows it, the
// fraction having no more places than it keeps: leading zeros of the whole part and trailing
// ones of the fraction dropped, then zeros filled in where the pattern asks for them.
std::string PlacedDigits(bool negative, std::string_view whole, std::string_view fraction,
                         const Pattern& p) {
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  const auto minWhole = static_cast<size_t>(p.minWhole);
  const auto minFraction = static_cast<size_t>(p.minFraction);
  const size_t wholeSize = std::max(whole.size(), minWhole);
  const bool sign = negative && !(whole.empty() && fraction.empty());
  const size_t length =
      sign + wholeSize + (p.point ? 1 + std::max(fraction.size(), minFraction) : 0);
  // Made of zeros, the digits put in their places.
  std::string out(length, '0');
  char* const first = out.data();
  if (sign) first[0] = '-';
  char* const units = first + sign + wholeSize;  // past the whole part
  std::copy(whole.begin(), whole.end(), units - whole.size());
  if (p.point) {
    units[0] = DecimalSeparator();
    std::copy(fraction.begin(), fraction.end(), units + 1);
  }
  return out;
}

// A text of plain digits that the pattern shows without rounding (no exponent, no more fraction
// digits than it keeps, at most 15 significant digits): its digits are placed as they are.
// False for any other text, which takes the general way.
bool FormatPlainText(const DecimalText& t, const Pattern& p, std::string& out) {
  if (t.exponent != 0 || t.fraction.size() > static_cast<size_t>(p.maxFraction)) return false;
  const size_t firstWhole = std::min(t.whole.size(), t.whole.find_first_not_of('0'));
  const size_t lastFraction = t.fraction.find_last_not_of('0');
  const size_t fraction = lastFraction == std::string_view::npos ? 0 : lastFraction + 1;
  const size_t significant = firstWhole < t.whole.size()
                                 ? t.whole.size() - firstWhole + fraction
                                 : fraction - std::min(fraction, t.fraction.find_first_not_of('0'));
  if (significant > 15) return false;
  out = PlacedDigits(t.negative, t.whole, t.fraction, p);
  return true;
}

// A value in units of the pattern's last place, rounded, when that needs not its 15 digits. A
// whole number of units, as nearly all lengths and angles of a job are, has the digits of that
// number: scaling rounds once, by less than half a unit in the 15th significant digit, so the
// value's 15 digits are that number's too. Any other value rounds as its 15 digits do unless it
// lies near a half unit: those digits and the scaled value differ by less than 5.2E-15 of it.
bool FormatUnits(double d, const Pattern& p, std::string& out) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
  if (p.maxFraction >= static_cast<int>(std::size(kPowers))) return false;
  const double scaled = d * kPowers[p.maxFraction];
  const double size = std::abs(scaled);
  if (!(size < 1e15)) return false;
  double rounded = std::floor(size);
  if (const double rest = size - rounded; rest != 0) {
    if (std::abs(rest - 0.5) <= size * 1e-14) return false;
    if (rest > 0.5) rounded += 1;
  }
  if (rounded >= 1e15) return false;  // more than 15 digits
  char digits[40];
  char* start = digits + 20;
  char* const end =
      std::to_chars(start, digits + sizeof digits, static_cast<long long>(rounded)).ptr;
  // Zeros before the number's digits, so that it has one before the fraction's places.
  const auto fractionDigits = static_cast<size_t>(p.maxFraction);
  while (static_cast<size_t>(end - start) <= fractionDigits) *--start = '0';
  const char* const point = end - fractionDigits;
  out = PlacedDigits(scaled < 0, std::string_view(start, static_cast<size_t>(point - start)),
                     std::string_view(point, fractionDigits), p);
  return true;
}

std::string FormatParsed(double d, const Pattern& p) {
  if (!std::isfinite(d)) return GeneralNumber(d);
  if (std::string units; FormatUnits(d, p, units)) return units;
  return FormatDigits(SignificantDigits(d), p);
}

}  // namespace

std::string Format(double d, std::string_view pattern) {
  return FormatParsed(d, ParsePattern(pattern));
}

NumberPattern::NumberPattern(std::string_view pattern) : places_(ReadPattern(pattern)) {}

std::string Format(double d, const NumberPattern& pattern) {
  return FormatParsed(d, pattern.places());
}

namespace {

std::string FormatValue(const Variant& v, const Pattern& p) {
  switch (v.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
      return {};
    case Variant::Type::Text: {
      DecimalText t;
      if (!ScanLocaleNumber(v.text(), t)) return v.text();
      if (std::string plain; FormatPlainText(t, p, plain)) return plain;
      Digits n;
      if (DigitsOfText(t, n)) return FormatDigits(n, p);
      double d = 0;
      return ToDouble(t, d) == Parse::Ok ? FormatParsed(d, p) : v.text();
    }
    default:
      return FormatParsed(CDbl(v), p);
  }
}

}  // namespace

std::string Format(const Variant& v, std::string_view pattern) {
  // A bad pattern is a fault whatever the value.
  return FormatValue(v, ParsePattern(pattern));
}

std::string Format(const Variant& v, const NumberPattern& pattern) {
  return FormatValue(v, pattern.places());
}

std::string PrintItem(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Empty:
      return {};
    case Variant::Type::Null:
      return "Null";
    case Variant::Type::Text:
    case Variant::Type::Bool:
      return CStr(v);
    case Variant::Type::Int16:
    case Variant::Type::Int32: {
      // The list codes of job files, nearly all of them: the digits go straight in.
      char buffer[16];
      char* end = buffer;
      const auto whole = static_cast<long>(v.number());
      if (whole >= 0) *end++ = ' ';
      end = std::to_chars(end, buffer + sizeof buffer - 1, whole).ptr;
      *end++ = ' ';
      return std::string(buffer, end);
    }
    default: {
      std::string s = NumberText(v);
      return (s.front() == '-' ? "" : " ") + s + " ";
    }
  }
}

std::string UCase(std::string_view text) {
  // UTF-8 in and out: the small letters of Windows-1252 become capitals, nothing else changes.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 0x20);
    } else if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
      out += {'\xC3', static_cast<char>(next - 0x20)};  // a grave .. thorn
      ++i;
    } else if (c == 0xC3 && next == 0xBF) {
      out += "\xC5\xB8";  // y diaeresis
      ++i;
    } else if (c == 0xC5 && (next == 0xA1 || next == 0x93 || next == 0xBE)) {
      out += {'\xC5', static_cast<char>(next - 1)};  // s caron, oe, z caron
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace sparvo::Vb
