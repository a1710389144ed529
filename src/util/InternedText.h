#pragma once

// A text kept once for the life of the process: a copy is a pointer. The many items made from
// one template hold their parameters' names this way instead of each holding its own copies.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace sparvo {

class InternedText {
 public:
  InternedText() noexcept : text_(&kEmpty) {}
  InternedText(std::string_view text) : text_(Intern(text)) {}  // NOLINT: reads as a text
  InternedText(const std::string& text) : InternedText(std::string_view(text)) {}  // NOLINT
  InternedText(const char* text) : InternedText(std::string_view(text)) {}         // NOLINT

  const std::string& str() const noexcept { return *text_; }
  operator const std::string&() const noexcept { return *text_; }  // NOLINT
  operator std::string_view() const noexcept { return *text_; }    // NOLINT

  const char* c_str() const noexcept { return text_->c_str(); }
  const char* data() const noexcept { return text_->data(); }
  std::size_t size() const noexcept { return text_->size(); }
  bool empty() const noexcept { return text_->empty(); }

  friend bool operator==(const InternedText& a, std::string_view b) noexcept {
    return std::string_view(*a.text_) == b;
  }
  friend std::string operator+(const InternedText& a, std::string_view b) {
    return *a.text_ + std::string(b);
  }
  friend std::string operator+(std::string_view a, const InternedText& b) {
    return std::string(a) + *b.text_;
  }
  friend std::ostream& operator<<(std::ostream& out, const InternedText& text) {
    return out << *text.text_;
  }

 private:
  static const std::string kEmpty;  // made at compile time: a text before any other is made
  static const std::string* Intern(std::string_view text);

  const std::string* text_;
};

}  // namespace sparvo
