/*
 * Reads "number<TAB>text" lines into a map from number to unescaped text, which Find looks up by
 * number. Parse counts lines from 1, skips blank and "#" lines, and throws at the first bad line,
 * naming it.
 */
#include "util/StringTable.h"

#include <charconv>

#include "util/TextFile.h"

namespace sparvo {

namespace {

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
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
    // A last line without a line feed takes the rest of the content.
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Blank lines are tested first, so front() never runs on an empty line.
    if (IsBlank(line) || line.front() == '#') continue;
    if (!IsUtf8(line)) throw StringTableError(lineNo, "not UTF-8");
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) throw StringTableError(lineNo, "no TAB after the number");
    const std::string_view digits = line.substr(0, tab);
    std::int32_t number = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // This rejects "" and "-5", "12a" (ptr stops at the "a"), and numbers beyond the int32 range
    // (ec is set).
    if (digits.empty() || digits.front() == '-' || ec != std::errc() ||
        ptr != digits.data() + digits.size()) {
      throw StringTableError(lineNo, "bad text number \"" + std::string(digits) + "\"");
    }
    // emplace keeps the first text and returns false for a repeated number.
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
