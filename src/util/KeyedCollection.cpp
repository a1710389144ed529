#include "util/KeyedCollection.h"

#include "util/Vb.h"

namespace sparvo {

std::string FoldKey(std::string_view key) {
  // The accented letters of the ANSI code page fold through their capitals, so "Ä1" and "ä1"
  // are one key, as the host compares names; plain ASCII folds to small letters.
  std::string folded = Vb::UCase(key);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// FNV-1a over the folded bytes.
std::size_t HashFolded(std::string_view folded, bool lowerAscii) {
  std::size_t hash = 14695981039346656037ULL;
  for (const char c : folded) {
    hash ^= static_cast<unsigned char>(lowerAscii ? AsciiLower(c) : c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Letters outside ASCII never fold into it, so an ASCII name equals only an ASCII name.
  const bool asciiA = IsAscii(a);
  if (asciiA != IsAscii(b)) return false;
  if (!asciiA) return FoldKey(a) == FoldKey(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::size_t FoldedKeyHash::operator()(std::string_view key) const {
  if (IsAscii(key)) return HashFolded(key, true);
  return HashFolded(FoldKey(key), false);
}

}  // namespace sparvo
