/*
 * Tests BuildReportSheet, which lays a report out as cells carrying text, type, number, date,
 * bold, border and fill, plus merged ranges and column widths. Small helpers turn A1-style
 * references into the sheet's 1-based row and column, so expectations read like spreadsheet
 * addresses. One test checks the whole RepAll layout cell by cell. The other runs each report
 * kind, plus missing items, and checks where each kind's tables start, the fill of its first
 * header and the last used row.
 */
#include "reports/ReportSheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SmallReport.h"

namespace sparvo::testing {
namespace {

using FillRepTbl::CellRange;
using RprtOutput::Sheet;
using RprtOutput::SheetCell;
using ::testing::UnorderedElementsAreArray;

// "B12" as (row 12, column 2).
std::pair<int, int> Ref(std::string_view a1) {
  // Handles one upper-case column letter only: "B12" gives row 12 and column 'B' - 'A' + 1 = 2.
  return {std::stoi(std::string(a1.substr(1))), a1[0] - 'A' + 1};
}

const SheetCell& CellAt(const Sheet& sheet, std::string_view a1) {
  // Positions with no cell return one shared default-constructed cell, so checks read its default
  // fields instead of dereferencing null.
  static const SheetCell kNone;
  const auto [row, col] = Ref(a1);
  const SheetCell* cell = sheet.Find(row, col);
  return cell ? *cell : kNone;
}

// Builds {first row, first column, last row, last column}, for example "B12","B14" as {12, 2, 14,
// 2}.
CellRange Range(std::string_view first, std::string_view last) {
  const auto [r1, c1] = Ref(first);
  const auto [r2, c2] = Ref(last);
  return {r1, c1, r2, c2};
}

int LastRow(const Sheet& sheet) {
  // Takes the row of the last key, which is the largest row because cells is ordered by row first.
  // An empty sheet gives 0.
  return sheet.cells.empty() ? 0 : sheet.cells.rbegin()->first.first;
}

// A header block of three rows from column B: bold, filled by row, medium borders all round.
void ExpectHeaderBlock(const Sheet& sheet, int row, int lastCol, std::uint32_t fill1,
                       std::uint32_t fill23) {
  // k is the offset inside the three header rows. The first row gets fill1 and the two label rows
  // get fill23, for columns 2 (B) to lastCol.
  for (int k = 0; k < 3; ++k) {
    for (int col = 2; col <= lastCol; ++col) {
      SCOPED_TRACE(::testing::Message() << "header cell " << row + k << "," << col);
      const SheetCell* cell = sheet.Find(row + k, col);
      // ASSERT leaves only this helper, so the calling test goes on checking the other blocks
      // after a missing cell.
      ASSERT_NE(cell, nullptr);
      EXPECT_TRUE(cell->bold);
      EXPECT_TRUE(cell->mediumBorder);
      EXPECT_EQ(cell->fill, k == 0 ? fill1 : fill23);
    }
  }
}

// RepAll places the general information in rows 2–8 and the component at 10–15. Then, for each
// electrode, come its title, its table and a Locations title with the location table. E1 starts at
// 18 and E2 at 34.
TEST_F(SmallReportTest, AllReportSheet) {
  const Sheet sheet = RprtOutput::BuildReportSheet(Input("RepAll"));
  const std::vector<std::pair<std::string, std::string>> texts = {{"B2", "General information:"},
                                                                  {"C4", "Company Name:"},
                                                                  {"C5", "Created By:"},
                                                                  {"C6", "Date:"},
                                                                  {"C7", "Job Number:"},
                                                                  {"C8", "Comments:"},
                                                                  {"D4",
                                                                   "\xC3\x85"
                                                                   "cme"},
                                                                  {"D5", "Ann"},
                                                                  {"D7", "J-7"},
                                                                  {"D8", "Rush"},
                                                                  {"B10", "Component:"},
                                                                  {"B12", "Component Name"},
                                                                  {"C12", "Component Parameters"},
                                                                  {"D12", "AGIE"},
                                                                  {"B13", ""},
                                                                  {"C13", "Material"},
                                                                  {"D13", "Distance"},
                                                                  {"C14", ""},
                                                                  {"D14", "X"},
                                                                  {"B15", "Insert"},
                                                                  {"C15", "Steel"},
                                                                  {"D15", "12.5"},
                                                                  {"B18", "Electrode:E1"},
                                                                  {"B20", "Electrode Name"},
                                                                  {"C21", "Material"},
                                                                  {"B23", "E1"},
                                                                  {"B25", "Locations:"},
                                                                  {"B27", "Location Name"},
                                                                  {"D27", "Electrode parameters"},
                                                                  {"D28", "Depth"},
                                                                  {"D29", ""},
                                                                  {"B30", "E1:L1"},
                                                                  {"D30", "5, deep"},
                                                                  {"B31", "E1:L2"},
                                                                  {"B34", "Electrode:E2"},
                                                                  {"B39", "E2"},
                                                                  {"C39", "Graphite"},
                                                                  {"B41", "Locations:"},
                                                                  {"B43", "Location Name"}};
  // Cells covered by a merge hold empty text and only the merge's first cell keeps it. For
  // example, B13 and B14 are empty under B12:B14, as are C14 under C13:C14 and D29 under D28:D29.
  for (const auto& [ref, text] : texts) {
    EXPECT_EQ(CellAt(sheet, ref).text, text) << ref;
  }
  // Row 45 is the last header row of E2's location table, which has no data rows because E2 has no
  // locations.
  EXPECT_EQ(LastRow(sheet), 45);

  // Titles and name cells bold; the general information's labels and values not.
  for (const char* ref : {"B2", "B10", "B15", "B18", "B25", "B30", "B34", "B41"}) {
    EXPECT_TRUE(CellAt(sheet, ref).bold) << ref;
  }
  for (const char* ref : {"C4", "D4", "C15", "D30"}) EXPECT_FALSE(CellAt(sheet, ref).bold) << ref;

  const SheetCell& date = CellAt(sheet, "D6");
  EXPECT_EQ(date.type, SheetCell::Type::Date);
  EXPECT_EQ(date.date, (RprtOutput::ReportDate{2026, 3, 7}));
  // Numbers stay numbers, whatever text they were stored as; text with a comma stays text.
  const std::vector<std::pair<std::string, double>> numbers = {
      {"D15", 12.5}, {"D23", 1.25}, {"C30", 10}, {"C31", -2.5}, {"D39", 0.5}};
  // EXPECT_EQ on doubles is exact, so each value must parse to precisely the listed number.
  for (const auto& [ref, number] : numbers) {
    EXPECT_EQ(CellAt(sheet, ref).type, SheetCell::Type::Number) << ref;
    EXPECT_EQ(CellAt(sheet, ref).number, number) << ref;
  }
  // D30's comma keeps it text, and C15 ("Steel") never parses as a number.
  EXPECT_EQ(CellAt(sheet, "D30").type, SheetCell::Type::Text);
  EXPECT_EQ(CellAt(sheet, "C15").type, SheetCell::Type::Text);

  // Each table kind has its own fill pair: the component header at 12, the electrode headers at 20
  // and 36, and the location headers at 27 and 43.
  ExpectHeaderBlock(sheet, 12, 4, 0x8080FF, 0xC0C0FF);
  ExpectHeaderBlock(sheet, 20, 4, 0xFF8000, 0xFFC080);
  ExpectHeaderBlock(sheet, 27, 4, 0xFFFF00, 0xFFFF80);
  ExpectHeaderBlock(sheet, 36, 4, 0xFF8000, 0xFFC080);
  ExpectHeaderBlock(sheet, 43, 4, 0xFFFF00, 0xFFFF80);
  // Value rows: borders, no fill; empty values too.
  for (const char* ref : {"B15", "D15", "B31", "D31"}) {
    EXPECT_TRUE(CellAt(sheet, ref).mediumBorder) << ref;
    EXPECT_FALSE(CellAt(sheet, ref).fill) << ref;
  }

  // Each table merges its name column over the three header rows and merges equal labels in the
  // two label rows down, for example Material at C13:C14 and Depth at D28:D29.
  EXPECT_THAT(sheet.merges, UnorderedElementsAreArray({Range("B12", "B14"), Range("C13", "C14"),
                                                       Range("B20", "B22"), Range("C21", "C22"),
                                                       Range("B27", "B29"), Range("D28", "D29"),
                                                       Range("B36", "B38"), Range("C37", "C38"),
                                                       Range("B43", "B45"), Range("D44", "D45")}));
  // Only column B has a set width; every other column keeps the default.
  EXPECT_EQ(sheet.columnWidths, (std::map<int, double>{{2, 18}}));
}

// Every kind starts with the same general information and date cell. Each case then checks where
// its tables land and the sheet's last row.
TEST_F(SmallReportTest, EachKindPlacesItsTables) {
  struct Case {
    std::string repType;
    std::string repMnuName;
    std::vector<std::pair<std::string, std::string>> texts;
    // firstHeaderFill 0 means the case has no table header to check.
    std::uint32_t firstHeaderFill;  // of the header at row 12, or 10 for a single location
    int lastRow;
  };
  const std::vector<Case> cases = {
      {"RepComp",
       "",
       {{"B10", "Component:"}, {"B12", "Component Name"}, {"B15", "Insert"}},
       0x8080FF,
       15},
      {"RepElcs",
       "",
       {{"B10", "Electrodes:"}, {"B12", "Electrode Name"}, {"B15", "E1"}, {"B16", "E2"}},
       0xFF8000,
       16},
      {"RepThisElc",
       "E1",
       {{"B10", "Electrode:E1"},
        {"B12", "Electrode Name"},
        {"B15", "E1"},
        {"B17", "Locations:"},
        {"B19", "Location Name"},
        {"B22", "E1:L1"},
        {"B23", "E1:L2"}},
       0xFF8000,
       23},
      {"RepThisLoc",
       "E1:L2",
       {{"B10", "Location Name"}, {"C10", "Position"}, {"B13", "E1:L2"}, {"C13", "-2.5"}},
       0xFFFF00,
       13},
      // No item under the name: the general information, and a location header.
      {"RepThisElc", "", {}, 0, 8},
      {"RepThisLoc", "E9:L1", {{"B10", "Location Name"}}, 0xFFFF00, 12},
      {"RepNone", "", {}, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repType + " " + c.repMnuName);
    const Sheet sheet = RprtOutput::BuildReportSheet(Input(c.repType, c.repMnuName));
    EXPECT_EQ(CellAt(sheet, "B2").text, "General information:");
    EXPECT_EQ(CellAt(sheet, "D6").type, SheetCell::Type::Date);
    EXPECT_EQ(sheet.columnWidths.at(2), 18);
    for (const auto& [ref, text] : c.texts) EXPECT_EQ(CellAt(sheet, ref).text, text) << ref;
    if (c.firstHeaderFill) {
      // A single location has no title row, so its header sits directly at row 10; every other
      // kind has a title at 10 and the header at 12.
      const int headerRow = c.repType == "RepThisLoc" ? 10 : 12;
      EXPECT_EQ(sheet.Find(headerRow, 2)->fill, c.firstHeaderFill);
    }
    EXPECT_EQ(LastRow(sheet), c.lastRow);
  }
}

}  // namespace
}  // namespace sparvo::testing
