#include "util/KeyedCollection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "util/Vb.h"

namespace sparvo {

namespace {

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Eight bytes at a time, ASCII capitals taken small; other bytes as they are.
std::uint64_t LoweredWord(std::uint64_t x) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const std::uint64_t low7 = x & ~kHigh;
  const std::uint64_t fromA = (low7 + 0x3F3F3F3F3F3F3F3FULL) & kHigh;  // byte >= 'A'
  const std::uint64_t pastZ = (low7 + 0x2525252525252525ULL) & kHigh;  // byte > 'Z'
  const std::uint64_t capital = fromA & ~pastZ & ~x;                   // and below 0x80
  return x | (capital >> 2);
}

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 31;
  h *= 0x7FB5D329728EA185ULL;
  h ^= h >> 27;
  h *= 0x81DADEF4BC2DD44DULL;
  return h ^ (h >> 33);
}

// The hash, and in `high` the bytes' high bits or-ed together: nonzero when the text is not
// ASCII.
std::size_t HashLowered(std::string_view text, std::uint64_t& high) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ text.size();
  high = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    high |= word;
    h = (h ^ LoweredWord(word)) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  }
  if (i < text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, text.size() - i);
    high |= word;
    h = (h ^ LoweredWord(word)) * 0x9E3779B97F4A7C15ULL;
  }
  high &= 0x8080808080808080ULL;
  return Mix(h);
}

}  // namespace

std::string FoldKey(std::string_view key) {
  // The accented letters of the ANSI code page fold through their capitals, so "Ä1" and "ä1"
  // are one key, as the host compares names; plain ASCII folds to small letters.
  std::string folded = Vb::UCase(key);
  for (char& c : folded) c = AsciiLower(c);
  return folded;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Names are mostly asked for as they were stored.
  if (a == b) return true;
  // Letters outside ASCII never fold into it, so an ASCII name equals only an ASCII name.
  const bool asciiA = IsAscii(a);
  if (asciiA != IsAscii(b)) return false;
  if (!asciiA) return FoldKey(a) == FoldKey(b);
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::size_t FoldedKeyHash::operator()(std::string_view key) const {
  // An ASCII key folds in place, in the one pass; any other through FoldKey.
  std::uint64_t high = 0;
  const std::size_t hash = HashLowered(key, high);
  return high == 0 ? hash : HashLowered(FoldKey(key), high);
}

}  // namespace sparvo
