#include "util/StringTable.h"

#include <charconv>

namespace sparvo {

namespace {

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      lo = c == 0xE0 ? 0xA0 : 0x80;
      hi = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      lo = c == 0xF0 ? 0x90 : 0x80;
      hi = c == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      const char decoded = next == 'n' ? '\n' : next == 't' ? '\t' : next == '\\' ? '\\' : '\0';
      if (decoded != '\0') {
        out += decoded;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

StringTableError::StringTableError(std::size_t line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}

StringTable StringTable::Parse(std::string_view content) {
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  StringTable table;
  std::size_t lineNo = 0;
  while (!content.empty()) {
    ++lineNo;
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (IsBlank(line) || line.front() == '#') continue;
    if (!IsUtf8(line)) throw StringTableError(lineNo, "not UTF-8");
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) throw StringTableError(lineNo, "no TAB after the number");
    const std::string_view digits = line.substr(0, tab);
    std::int32_t number = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || digits.front() == '-' || ec != std::errc() ||
        ptr != digits.data() + digits.size()) {
      throw StringTableError(lineNo, "bad text number \"" + std::string(digits) + "\"");
    }
    if (!table.texts_.emplace(number, Unescape(line.substr(tab + 1))).second) {
      throw StringTableError(lineNo, "text number " + std::to_string(number) + " repeated");
    }
  }
  return table;
}

const std::string* StringTable::Find(std::int32_t number) const {
  const auto it = texts_.find(number);
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace sparvo
