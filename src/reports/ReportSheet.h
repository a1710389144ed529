#pragma once

// The report files' content: the general information and, by report kind, the component table,
// the electrode blocks, the electrode list or one location's row. Every writer writes either
// into a sheet (cells with formats, the workbook's model) or lines of text (the CSV file), as
// its target says; the two files are then made from these by ReportFile.h.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/ItemModel.h"
#include "reports/ReportTables.h"

namespace sparvo::RprtOutput {

struct ReportDate {
  int year = 1900;
  int month = 1;
  int day = 1;
  friend bool operator==(const ReportDate&, const ReportDate&) = default;
};

// Today in local time.
ReportDate Today();
// The date in the short date form of the user's locale (LC_ALL, LC_TIME, LANG of the
// environment, read at each call).
std::string ShortDateText(const ReportDate& date);

// What the report window gives a report: its general information boxes, the machine chosen and
// the item key of the last right click (for "RepThisElc" and "RepThisLoc").
struct ReportInput {
  std::string repType;  // "RepAll", "RepComp", "RepElcs", "RepThisElc" or "RepThisLoc"
  std::string company;
  std::string createdBy;
  std::string jobNumber;
  std::string comments;
  ReportDate date;  // the date written, always the current one; the window's date box is not
  std::string machine;
  std::string repMnuName;
};

// Colours as red, green, blue: 0xRRGGBB.
struct TableFills {
  std::uint32_t row1;
  std::uint32_t rows2and3;
};
TableFills FillsOf(FillRepTbl::ReportGrid grid);

struct SheetCell {
  enum class Type { Text, Number, Date };
  Type type = Type::Text;
  std::string text;  // Text, and a Number's stored text
  double number = 0;
  ReportDate date;
  bool bold = false;
  std::optional<std::uint32_t> fill;
  bool mediumBorder = false;  // every side
};

// Rows and columns count from 1 (column 2 is B).
struct Sheet {
  std::map<std::pair<int, int>, SheetCell> cells;
  std::vector<FillRepTbl::CellRange> merges;
  std::map<int, double> columnWidths;  // in characters of the standard font

  // The cell, created empty when missing.
  SheetCell& At(int row, int col) { return cells[{row, col}]; }
  const SheetCell* Find(int row, int col) const {
    const auto it = cells.find({row, col});
    return it == cells.end() ? nullptr : &it->second;
  }
};

// Where the writers write: into a sheet, or else as lines of text.
struct Target {
  Sheet* sheet = nullptr;
  std::vector<std::string>* lines = nullptr;
  std::string machine;
};

// The writers. Each writes from row `row` at column `col`; the lookup of a child item that
// fails throws CollectionError, which ends that writer and the writers that called it.
void WriteGeneralInfo(Target& target, int col, int& row, const ReportInput& input);
void WriteComponentHeader(Target& target, int col, int& row);  // row advanced by 2
void WriteElectrodeHeader(Target& target, int col, int& row);
void WriteLocationHeader(Target& target, int col, int& row);
void WriteComponentRow(Target& target, const SPVItem& component, int col, int& row);
void WriteElectrodeRow(Target& target, const SPVItem& electrode, int col, int& row);
void WriteLocationRow(Target& target, const SPVItem& location, int col, int& row);
// Row afterwards: below the block's last location row.
void WriteElectrodeBlock(Target& target, const SPVItem& electrode, int col, int& row);
void WriteAllElectrodes(Target& target, const SPVItem& component, int col, int& row);
void WriteElectrodeList(Target& target, const SPVItem& component, int col, int& row);

// The whole report of the input's kind into the target: general information at B2, column B
// 18 wide (sheet only), then the kind's tables from row 10. A kind that is none of the five
// writes the general information alone; so does a "This" kind whose item is not found, apart
// from the location header of "RepThisLoc".
void WriteReport(Target& target, const ReportInput& input);

Sheet BuildReportSheet(const ReportInput& input);
// The CSV file's text (UTF-8), every line ended by CR LF.
std::string BuildReportText(const ReportInput& input);

}  // namespace sparvo::RprtOutput
