/*
 * Checks that Output::XmlWriter writes exactly the bytes pugixml saves for the same document. Each
 * case is a list of Steps. Written replays it through the writer, and SavedByPugixml builds it as
 * a pugixml tree saved through Output::XmlText; the two strings must be equal. The cases cover
 * every byte value from 1 to 255, escapes next to each other and at the end of a value, NUL-cut
 * values, an empty input, nested groups, and elements left open for CloseAll to finish. A second
 * test makes the document large enough that the writer's buffer must grow while a value is being
 * written.
 */
#include "output/XmlWriter.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "output/XmlText.h"

namespace sparvo::test {
namespace {

// One call on a document: an element opened, an attribute of it, or the element closed. What
// is left open at the end is closed as the document is finished.
struct Step {
  // Kind decides which strings are used: Open uses only name, Attribute uses name and value, and
  // Close uses neither.
  enum class Kind { Open, Attribute, Close } kind;
  std::string name;
  std::string value;
};

Step Open(std::string element) {
  return {Step::Kind::Open, std::move(element), {}};
}
Step Attribute(std::string name, std::string value) {
  return {Step::Kind::Attribute, std::move(name), std::move(value)};
}
Step Close() {
  return {Step::Kind::Close, {}, {}};
}

// Replays the steps on one writer. CloseAll at the end closes whatever the steps left open, so an
// unbalanced list such as "groups left open" still yields a finished document to compare.
std::string Written(const std::vector<Step>& steps) {
  Output::XmlWriter xml;
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::Open:
        xml.Open(step.name);
        break;
      case Step::Kind::Attribute:
        xml.Attribute(step.name, step.value);
        break;
      case Step::Kind::Close:
        xml.Close();
        break;
    }
  }
  xml.CloseAll();
  return std::string(xml.Text());
}

// The same document as a pugixml tree, saved as the exports saved it: a value ends at a NUL as
// a C string does.
std::string SavedByPugixml(const std::vector<Step>& steps) {
  pugi::xml_document document;
  // current is the element that is open now. It starts at the document, so the first Open makes
  // the root; each Close steps back to the parent. Elements still open at the end need no closing,
  // since the tree is already whole.
  pugi::xml_node current = document;
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::Open:
        current = current.append_child(step.name.c_str());
        break;
      case Step::Kind::Attribute:
        // Passing c_str() makes pugixml stop at the first NUL. For example, "a&b\0<c" is stored as
        // "a&b" and "\0after" as "". The writer must match this.
        current.append_attribute(step.name.c_str()) = step.value.c_str();
        break;
      case Step::Kind::Close:
        current = current.parent();
        break;
    }
  }
  return Output::XmlText(document, pugi::format_default);
}

// Holds bytes 1 to 255 only, 255 bytes in all. A NUL would cut the pugixml value short.
std::string EveryByte() {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

TEST(XmlWriterTest, WritesTheBytesPugixmlSaves) {
  // Each byte gets its own Attr element, with the byte's decimal number as Name, so a mismatch can
  // be traced to a single byte.
  std::vector<Step> eachByteAlone = {Open("Bytes")};
  for (int byte = 1; byte < 256; ++byte) {
    eachByteAlone.push_back(Open("Attr"));
    eachByteAlone.push_back(Attribute("Name", std::to_string(byte)));
    eachByteAlone.push_back(Attribute("Val", std::string(1, static_cast<char>(byte))));
    eachByteAlone.push_back(Close());
  }
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"an empty root", {Open("EDMExp")}},
      {"nothing at all", {}},
      {"every byte alone", eachByteAlone},
      {"every byte in one value, and around escapes",
       {Open("A"), Attribute("Val", EveryByte()), Attribute("Name", "&&<<\"\"x"),
        Attribute("Tail", "ends on an escape &")}},
      {"a NUL ends the value",
       {Open("A"), Attribute("Name", std::string("a&b\0<c", 6)),
        Attribute("Val", std::string("\0after", 6)), Attribute("Selected", "0")}},
      {"empty values and multi-byte text",
       {Open("A"), Attribute("Name", ""), Attribute("Val", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xFF")}},
      {"a tree of groups at every depth",
       {Open("EDMExp"),
        Open("WorkPieceGroup"),
        Attribute("Name", "Plate"),
        Attribute("Selected", "0"),
        Open("Attr"),
        Attribute("Name", "N"),
        Attribute("Val", "1"),
        Close(),
        Open("UCSGroup"),
        Attribute("Name", "UCS1"),
        Open("ElectrodeGroup"),
        Open("LocationGroup"),
        Open("Attr"),
        Attribute("Val", "<x>"),
        Close(),
        Close(),
        Open("LocationGroup"),
        Attribute("Name", "L2"),
        Close(),
        Close(),
        Close(),
        Open("UCSGroup"),
        Attribute("Name", "UCS2"),
        Close(),
        Open("Attr"),
        Close()}},
      {"groups left open, with and without children",
       {Open("EDMExp"), Open("WorkPieceGroup"), Open("UCSGroup"), Open("ElectrodeGroup"),
        Attribute("Name", "E1"), Open("LocationGroup"), Attribute("Name", "L1")}},
  };
  // The case name goes into the failure message, because all cases share one test.
  for (const Case& c : cases) {
    EXPECT_EQ(Written(c.steps), SavedByPugixml(c.steps)) << c.name;
  }
}

// A document far past the first buffer, so that it is grown while a value is written.
TEST(XmlWriterTest, ALargeDocumentIsWrittenWhole) {
  std::vector<Step> steps = {Open("Large")};
  const std::string value = EveryByte() + EveryByte();
  // Each value is 2 × 255 = 510 bytes. With 2000 elements that is 1,020,000 bytes of values before
  // any markup or escapes, so the size check below holds.
  for (int k = 0; k < 2000; ++k) {
    steps.push_back(Open("Attr"));
    steps.push_back(Attribute("Name", std::to_string(k)));
    steps.push_back(Attribute("Val", value));
    steps.push_back(Close());
  }
  const std::string written = Written(steps);
  EXPECT_GT(written.size(), 1000000u);
  EXPECT_EQ(written, SavedByPugixml(steps));
}

}  // namespace
}  // namespace sparvo::test
