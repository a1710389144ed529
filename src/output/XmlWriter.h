#pragma once

// An XML document written straight into one buffer, element by element, in the bytes pugixml
// saves for the same tree with a tab indent and its default format: for an export of a large
// tree, where a DOM would cost a node allocation and a copy of every name and value before a
// second pass prints them. Attribute values are escaped as pugixml escapes them and end at a NUL.

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace sparvo::Output {

class XmlWriter {
 public:
  // Starts with the declaration.
  XmlWriter();

  // A child of the element open last (or the root), written at its depth. The name is kept
  // until the element is closed.
  void Open(std::string_view element);
  // An attribute of the element opened last, before any child of it.
  void Attribute(std::string_view name, std::string_view value);
  // Closes the element open last: "<a />" when it has no children.
  void Close();
  void CloseAll();

  // The document so far; whole once every element is closed.
  std::string_view Text() const { return {buffer_.get(), size_}; }

 private:
  struct Free {
    void operator()(char* data) const { std::free(data); }
  };

  // Room for so many more bytes; the pointer to write them at.
  char* Room(std::size_t bytes) {
    if (capacity_ - size_ < bytes) Grow(bytes);
    return buffer_.get() + size_;
  }
  void Grow(std::size_t bytes);
  // Ends the start tag of the innermost open element, before its first child.
  void EndStartTag();

  std::unique_ptr<char, Free> buffer_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::vector<std::string_view> open_;
  bool startTagOpen_ = false;
};

}  // namespace sparvo::Output
