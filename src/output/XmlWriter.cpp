/*
 * Builds the document text by hand in one malloc'd buffer. Each call first asks Room for a
 * worst-case byte count, which grows the buffer when it is short, then writes through a raw
 * pointer and moves size_ to the end of what it wrote. The constructor writes the declaration.
 * open_ holds the names of the open elements, and its size is the depth used for tab indentation.
 * startTagOpen_ records that the innermost start tag still lacks its '>', so attributes may still
 * follow. Open, Attribute and Close must be called in document order, and CloseAll ends whatever
 * is still open.
 */
#include "output/XmlWriter.h"

#include <array>
#include <cstring>
#include <new>

namespace sparvo::Output {
namespace {

// Written once by the constructor, before any element, so the root follows it at depth 0.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\"?>\n";
// The longest escape of one byte: "&quot;".
constexpr std::size_t kLongestEscape = 6;

// The bytes an attribute value cannot hold as they are: every control character (written as a
// two-digit character reference), '&', '<' and '"'; NUL ends the value. '>' and '\'' stay.
constexpr std::array<bool, 256> kEscaped = [] {
  // Value-initialised to all false, so any byte outside 0-31 and the three marks passes through
  // unchanged, including the bytes of 128 and up that make up UTF-8 sequences.
  std::array<bool, 256> escaped{};
  for (int byte = 0; byte < 32; ++byte) escaped[byte] = true;
  escaped['&'] = escaped['<'] = escaped['"'] = true;
  return escaped;
}();

char* Copy(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* Indent(char* at, std::size_t depth) {
  std::memset(at, '\t', depth);
  return at + depth;
}

// The worst case is kLongestEscape output bytes per input byte, which Attribute reserves in
// advance. A control byte becomes a two-digit decimal reference: tab (9) gives "&#09;" and newline
// (10) gives "&#10;". A NUL stops the copy, so it and every byte after it are dropped.
char* CopyEscaped(char* at, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (!kEscaped[byte]) {
      *at++ = c;
      continue;
    }
    switch (byte) {
      case '\0':
        return at;
      case '&':
        at = Copy(at, "&amp;");
        break;
      case '<':
        at = Copy(at, "&lt;");
        break;
      case '"':
        at = Copy(at, "&quot;");
        break;
      default:
        *at++ = '&';
        *at++ = '#';
        *at++ = static_cast<char>('0' + byte / 10);
        *at++ = static_cast<char>('0' + byte % 10);
        *at++ = ';';
    }
  }
  return at;
}

}  // namespace

XmlWriter::XmlWriter() {
  open_.reserve(8);
  size_ = static_cast<std::size_t>(Copy(Room(kDeclaration.size()), kDeclaration) - buffer_.get());
}

// The first growth gives 4096 bytes and later ones double. The loop keeps doubling until the
// request fits; for example, capacity 4096, size 4000 and 10000 bytes asked go to 8192, then to
// 16384.
void XmlWriter::Grow(std::size_t bytes) {
  // Doubling, through realloc: a large block is moved by its pages, not copied.
  std::size_t capacity = capacity_ < 4096 ? 4096 : capacity_ * 2;
  while (capacity - size_ < bytes) capacity *= 2;
  // Before the first growth the held pointer is null, and realloc then acts as malloc. When
  // realloc fails, the old block is left untouched and still owned.
  char* grown = static_cast<char*>(std::realloc(buffer_.get(), capacity));
  if (!grown) throw std::bad_alloc();
  (void)buffer_.release();
  buffer_.reset(grown);
  capacity_ = capacity;
}

void XmlWriter::EndStartTag() {
  if (!startTagOpen_) return;
  char* at = Room(2);
  at[0] = '>';
  at[1] = '\n';
  size_ += 2;
  startTagOpen_ = false;
}

void XmlWriter::Open(std::string_view element) {
  EndStartTag();
  // Room for the depth's tabs, '<' and the name, where the depth is the count of open elements
  // before this one is pushed.
  char* at = Room(open_.size() + 1 + element.size());
  at = Indent(at, open_.size());
  *at++ = '<';
  at = Copy(at, element);
  size_ = static_cast<std::size_t>(at - buffer_.get());
  // Only the view is stored, so the caller's name must outlive the element.
  open_.push_back(element);
  startTagOpen_ = true;
}

void XmlWriter::Attribute(std::string_view name, std::string_view value) {
  // Room for the name, the four bytes ' ', '=' and two quotes, and the value at its longest
  // escaped length. This is only meaningful while the start tag is still open.
  char* at = Room(name.size() + 4 + value.size() * kLongestEscape);
  *at++ = ' ';
  at = Copy(at, name);
  *at++ = '=';
  *at++ = '"';
  at = CopyEscaped(at, value);
  *at++ = '"';
  size_ = static_cast<std::size_t>(at - buffer_.get());
}

void XmlWriter::Close() {
  const std::string_view element = open_.back();
  open_.pop_back();
  // No child followed the start tag, so the element is ended as an empty one.
  if (startTagOpen_) {
    startTagOpen_ = false;
    char* at = Room(4);
    size_ = static_cast<std::size_t>(Copy(at, " />\n") - buffer_.get());
    return;
  }
  // After the pop, open_.size() equals this element's own depth, matching the indent of its start
  // tag; the 4 covers "</" and ">\n".
  char* at = Room(open_.size() + element.size() + 4);
  at = Indent(at, open_.size());
  at = Copy(at, "</");
  at = Copy(at, element);
  at = Copy(at, ">\n");
  size_ = static_cast<std::size_t>(at - buffer_.get());
}

void XmlWriter::CloseAll() {
  while (!open_.empty()) Close();
}

}  // namespace sparvo::Output
