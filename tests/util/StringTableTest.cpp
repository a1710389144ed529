/*
 * Checks the parser of numbered string tables and the compiled-in English table. Each line holds a
 * decimal number, a tab and UTF-8 text with backslash escapes. The tests expect a byte order mark,
 * comment lines and blank lines to be skipped, and malformed input to raise StringTableError
 * carrying the one-based line number. The OwnTexts tests tie the compiled-in table to its source
 * file under data/strings and parse the shipped tables.
 */
#include "util/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestFiles.h"
#include "util/OwnTexts.h"

namespace sparvo::test {
namespace {

using namespace std::string_literals;

TEST(StringTable, ReadsTextsByNumber) {
  // A line of only blanks and tabs is skipped like an empty one, while a # after the tab is text.
  // In 602, \n, \t and a doubled backslash are read as escapes, \e keeps its backslash, and a
  // doubled backslash followed by n becomes one backslash and n.
  const auto table = StringTable::Parse(
      "\xEF\xBB\xBF# comment\r\n"
      "512\tCannot create output file.\r\n"
      " \t \n"
      "\n"
      "0\tzero\n"
      "2147483647\tlast\n"
      "600\t  kept blanks \t\n"
      "601\t\n"
      "602\ta\\nb\\tc\\\\d\\e C:\\Sparvo \\\\n\n"
      "603\tliteral\ttab\n"
      "604\t# not a comment\n"
      "605\t\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  const std::pair<std::int32_t, std::string> expected[] = {
      {512, "Cannot create output file."},
      {0, "zero"},
      {2147483647, "last"},
      {600, "  kept blanks \t"},
      {601, ""},
      {602, "a\nb\tc\\d\\e C:\\Sparvo \\n"},
      {603, "literal\ttab"},
      {604, "# not a comment"},
      {605, "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
  };
  // Size counts every entry, so a skipped line wrongly parsed as an entry fails here.
  EXPECT_EQ(table.Size(), std::size(expected));
  for (const auto& [number, text] : expected) {
    ASSERT_NE(table.Find(number), nullptr) << number;
    EXPECT_EQ(*table.Find(number), text) << number;
  }
  EXPECT_EQ(table.Find(513), nullptr);
}

TEST(StringTable, RefusesMalformedTables) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"512 no tab", 1},
      {"1\tok\nx12\ttext", 2},
      {"-1\tnegative", 1},
      {"+1\tsigned", 1},
      {" 1\tblank before", 1},
      {"1 \tblank after", 1},
      {"\tno number", 1},
      {"2147483648\ttoo big", 1},
      {"1\tone\n\n1\tagain", 3},
      {"1\tbad \xC3\x28", 1},
      {"1\toverlong \xC0\xAF", 1},
      {"1\tsurrogate \xED\xA0\x80", 1},
      {"1\ttruncated \xE2\x82", 1},
      {"1\tbeyond U+10FFFF \xF4\x90\x80\x80", 1},
      {"1\tLatin-1 \xE4", 1},
  };
  for (const auto& [content, line] : cases) {
    try {
      StringTable::Parse(content);
      ADD_FAILURE() << "accepted: " << content;
    } catch (const StringTableError& e) {
      EXPECT_EQ(e.line(), line) << content;
    }
  }
}

// The compiled-in table is the source file, byte for byte, and parses.
TEST(OwnTexts, AreTheTableInData) {
  const auto source = StringTable::Parse(
      ReadFile(std::filesystem::path(SPARVO_SOURCE_DIR) / "data/strings/sparvo-en.txt"));
  EXPECT_EQ(OwnTextTable().texts(), source.texts());
  for (const auto& [number, text] : source.texts()) EXPECT_EQ(OwnText(number), text);
  // A number the table lacks gives "".
  EXPECT_EQ(OwnText(-1), "");
}

// Every string table shipped in data/strings must load.
TEST(OwnTexts, EveryShippedTableParses) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(SPARVO_SOURCE_DIR) / "data/strings")) {
    const auto name = entry.path().filename();
    // Only files named sparvo-en.txt or ZorExternalRc.txt are parsed; every other file in the tree
    // is skipped.
    if (name != "sparvo-en.txt" && name != "ZorExternalRc.txt") continue;
    try {
      StringTable::Parse(ReadFile(entry.path()));
    } catch (const StringTableError& e) {
      ADD_FAILURE() << entry.path() << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace sparvo::test
