#pragma once

// Reading the XML files the writers produce: as a tree of elements, attributes and texts, so
// that layout and the form of an empty element play no part.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>
#include <string>

namespace sparvo::test {

inline pugi::xml_document XmlOf(const std::string& utf8) {
  pugi::xml_document document;
  const auto result = document.load_string(utf8.c_str());
  EXPECT_TRUE(result) << result.description();
  return document;
}

// The document written out again with one layout of its own, without its declaration.
inline std::string Canonical(const std::string& utf8) {
  std::ostringstream out;
  XmlOf(utf8).save(out, " ", pugi::format_indent | pugi::format_no_declaration);
  return out.str();
}

inline std::string TextAt(const pugi::xml_document& document, const char* xpath) {
  return document.select_node(xpath).node().text().get();
}

inline std::size_t CountAt(const pugi::xml_document& document, const std::string& xpath) {
  return document.select_nodes(xpath.c_str()).size();
}

}  // namespace sparvo::test
