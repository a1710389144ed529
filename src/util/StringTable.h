#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sparvo {

// A table that cannot be read; line() is the 1-based line at fault.
class StringTableError : public std::runtime_error {
 public:
  StringTableError(std::size_t line, const std::string& what);
  std::size_t line() const { return line_; }

 private:
  std::size_t line_;
};

// Texts by number, read from the "number<TAB>text" format of data/strings/README.md.
class StringTable {
 public:
  // Throws StringTableError for a malformed line, a repeated number or bytes that are not UTF-8.
  static StringTable Parse(std::string_view content);

  // The text with that number, or nullptr.
  const std::string* Find(std::int32_t number) const;
  std::size_t Size() const { return texts_.size(); }
  const std::unordered_map<std::int32_t, std::string>& texts() const { return texts_; }

 private:
  std::unordered_map<std::int32_t, std::string> texts_;
};

}  // namespace sparvo
