#pragma once

// The text of an XML document for the atomic writer: the whole document in one string, grown
// by doubling, without a stream in between.

#include <pugixml.hpp>

#include <string>

namespace sparvo::Output {

struct XmlCollect : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

// The whole document, with its declaration.
inline std::string XmlText(const pugi::xml_document& document, unsigned int flags) {
  XmlCollect collect;
  document.save(collect, "\t", flags, pugi::encoding_utf8);
  return std::move(collect.text);
}

}  // namespace sparvo::Output
