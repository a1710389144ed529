#include "util/KeyedCollection.h"

#include <algorithm>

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

// FNV-1a over the bytes with ASCII capitals taken small.
std::size_t HashLowered(std::string_view text) {
  std::size_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(AsciiLower(c));
    hash *= 1099511628211ULL;
  }
  return hash;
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
  // An ASCII key folds in place; any other through FoldKey.
  std::size_t hash = 14695981039346656037ULL;
  for (const char c : key) {
    if (static_cast<unsigned char>(c) >= 0x80) return HashLowered(FoldKey(key));
    hash ^= static_cast<unsigned char>(AsciiLower(c));
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace sparvo
