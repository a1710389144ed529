/*
 * Lays out one report through a single set of writers that fill either a Sheet of cells (for the
 * workbook) or a list of text lines (for CSV), depending on which pointer the Target holds.
 * WriteReport writes the general information, then picks the section writers by repType and places
 * each block at fixed rows, counted from 1, starting in column 2. Headers take their texts and
 * merges from FillRepTbl, and value rows take each column's parameter from the item. Items are
 * looked up by name, and a failed lookup ends the report at that point, keeping what was already
 * written.
 */
#include "reports/ReportSheet.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <array>
#include <cstdlib>

#include "model/Globals.h"
#include "util/LoadLocalization.h"
#include "util/Vb.h"

namespace sparvo::RprtOutput {
namespace {

using FillRepTbl::ReportGrid;
using LoadLocalization::Text;

constexpr int kStartColumn = 2;
constexpr double kNameColumnWidth = 18;

// The item under the key; throws CollectionError when there is none.
const SPVItem& ItemOf(std::string_view key) {
  // With no item collection loaded, this throws, and WriteReport catches it as it does a missing
  // item.
  if (!gItems) throw CollectionError(CollectionError::Kind::NotFound, "no items");
  return *gItems->Item(Variant(key));
}

std::string TableLine(const std::vector<std::string>& cells) {
  std::string line;
  // Each cell, the last one included, is followed by ", ". For example, {"A", "B"} gives "A, B, ".
  for (const std::string& cell : cells) line += cell + ", ";
  return line;
}

// A bold one-cell title; in text the title line and an empty line.
void WriteTitle(Target& target, int col, int row, const std::string& title) {
  if (target.sheet) {
    SheetCell& cell = target.sheet->At(row, col);
    cell.text = title;
    cell.bold = true;
  } else {
    target.lines->push_back(title);
    target.lines->emplace_back();
  }
}

void EmptyLine(Target& target) {
  // Only the text form gets a separator line. In the sheet, the spacing comes from the row
  // numbers.
  if (target.lines) target.lines->emplace_back();
}

void WriteHeader(Target& target, ReportGrid grid, int col, int row) {
  FillRepTbl::ReportTable table = FillRepTbl::BuildHeader(grid, target.machine, nullptr);
  // Only the first kHeaderRows rows of the table make up the header.
  std::vector<std::vector<std::string>> texts(table.cells.begin(),
                                              table.cells.begin() + FillRepTbl::kHeaderRows);
  if (!target.sheet) {
    for (const auto& line : texts) target.lines->push_back(TableLine(line));
    return;
  }
  const std::vector<FillRepTbl::CellRange> merges = FillRepTbl::MergeBlock(texts);
  const TableFills fills = FillsOf(grid);
  for (int k = 0; k < FillRepTbl::kHeaderRows; ++k) {
    for (int j = 0; j < table.ColCount(); ++j) {
      SheetCell& cell = target.sheet->At(row + k, col + j);
      cell.text = texts[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
      cell.bold = true;
      // The first header row gets the darker fill of the grid, and the rows after it get the
      // lighter fill.
      cell.fill = k == 0 ? fills.row1 : fills.rows2and3;
      cell.mediumBorder = true;
    }
  }
  for (const auto& merge : merges) {
    // The merge offsets are relative to the block. For example, a merge of row 0, columns 1 to 2,
    // placed at row 12 and column 2, covers row 12, columns 3 to 4.
    target.sheet->merges.push_back(
        {row + merge.firstRow, col + merge.firstCol, row + merge.lastRow, col + merge.lastCol});
  }
}

void WriteValueRow(Target& target, ReportGrid grid, const SPVItem& item, std::string name, int col,
                   int row) {
  // The value cells follow ReportColumns(grid, machine) in order, starting right after the name
  // column.
  const ParamArray columns = FillRepTbl::ReportColumns(grid, target.machine);
  std::vector<std::string> line{name};
  if (target.sheet) {
    SheetCell& cell = target.sheet->At(row, col);
    cell.text = std::move(name);
    cell.bold = true;
    cell.mediumBorder = true;
  }
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const auto param = item.Params->Find(columns[k]->ZorName);
    // A parameter the item lacks gives an empty Variant, which StoredText turns into the cell's
    // text.
    const Variant value = param ? param->Value : Variant();
    line.push_back(FillRepTbl::StoredText(value));
    if (!target.sheet) continue;
    SheetCell& cell = target.sheet->At(row, col + static_cast<int>(k) + 1);
    cell.text = line.back();
    cell.mediumBorder = true;
    // A number stays a number for the spreadsheet, as typing it would make it.
    if (value.isNumber() || (value.isText() && !cell.text.empty() && Vb::IsNumeric(value))) {
      cell.type = SheetCell::Type::Number;
      cell.number = Vb::CDbl(value);
    }
  }
  // In text form the line is the name followed by one value per column.
  if (target.lines) target.lines->push_back(TableLine(line));
}

}  // namespace

ReportDate Today() {
  const time_t now = ::time(nullptr);
  struct tm local {};
  ::localtime_r(&now, &local);
  // struct tm counts years from 1900 and months from 0, so both are shifted to calendar numbers.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string ShortDateText(const ReportDate& date) {
  struct tm when {};
  when.tm_year = date.year - 1900;
  when.tm_mon = date.month - 1;
  when.tm_mday = date.day;
  // The empty locale name takes LC_TIME from the environment. "C" is used when that fails.
  locale_t userLocale = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (!userLocale) userLocale = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  std::array<char, 128> text{};
  // D_FMT is that locale's date format. When the text does not fit in 128 bytes, strftime_l
  // returns 0 and the result is "".
  const std::size_t n =
      ::strftime_l(text.data(), text.size(), ::nl_langinfo_l(D_FMT, userLocale), &when, userLocale);
  ::freelocale(userLocale);
  return std::string(text.data(), n);
}

TableFills FillsOf(ReportGrid grid) {
  switch (grid) {
    case ReportGrid::Component:
      // The fills are 0xRRGGBB values: the first is for header row 1, the second for rows 2 and 3.
      return {0x8080FF, 0xC0C0FF};
    case ReportGrid::Electrode:
      return {0xFF8000, 0xFFC080};
    case ReportGrid::Location:
      break;
  }
  // Location, and any value outside the enum, gets the yellow pair.
  return {0xFFFF00, 0xFFFF80};
}

void WriteGeneralInfo(Target& target, int col, int& row, const ReportInput& input) {
  const std::string title = Text(4711) + ":";
  const std::array<std::string, 5> values = {
      input.company, input.createdBy, ShortDateText(input.date), input.jobNumber, input.comments};
  if (!target.sheet) {
    target.lines->push_back(title);
    target.lines->emplace_back();
    // Texts 4309 to 4313 are the labels of the five values, in the same order as values.
    for (int i = 0; i < 5; ++i) target.lines->push_back(Text(4309 + i) + values[i]);
    target.lines->emplace_back();
    return;
  }
  SheetCell& titleCell = target.sheet->At(row, col);
  titleCell.text = title;
  titleCell.bold = true;
  for (int i = 0; i < 5; ++i) {
    // In the sheet, the labels go in col + 1 and the values in col + 2, on rows row + 2 to row +
    // 6.
    target.sheet->At(row + 2 + i, col + 1).text = Text(4309 + i);
    SheetCell& value = target.sheet->At(row + 2 + i, col + 2);
    // The date is stored as a date cell, so the spreadsheet formats it, while the text form uses
    // ShortDateText.
    if (i == 2) {
      value.type = SheetCell::Type::Date;
      value.date = input.date;
    } else {
      value.text = values[static_cast<std::size_t>(i)];
    }
  }
}

void WriteComponentHeader(Target& target, int col, int& row) {
  // The title goes on row, and the three header rows start two rows below it.
  WriteTitle(target, col, row, Text(4706) + ":");
  WriteHeader(target, ReportGrid::Component, col, row + 2);
  row += 2;
}

void WriteElectrodeHeader(Target& target, int col, int& row) {
  WriteHeader(target, ReportGrid::Electrode, col, row);
}

void WriteLocationHeader(Target& target, int col, int& row) {
  WriteHeader(target, ReportGrid::Location, col, row);
}

void WriteComponentRow(Target& target, const SPVItem& component, int col, int& row) {
  WriteValueRow(target, ReportGrid::Component, component, component.ItemName, col, row);
}

void WriteElectrodeRow(Target& target, const SPVItem& electrode, int col, int& row) {
  WriteValueRow(target, ReportGrid::Electrode, electrode, electrode.ItemName, col, row);
}

void WriteLocationRow(Target& target, const SPVItem& location, int col, int& row) {
  // A location is named as its parent item's name, a colon and its own name.
  const std::string name = ItemOf(location.ParentName).ItemName + ":" + location.ItemName;
  WriteValueRow(target, ReportGrid::Location, location, name, col, row);
}

void WriteElectrodeBlock(Target& target, const SPVItem& electrode, int col, int& row) {
  const int r = row;
  EmptyLine(target);
  // The block's rows are fixed relative to r: title at r, electrode header at r + 2, electrode row
  // at r + 5, locations title at r + 7, location header at r + 9, and one row per location from r
  // + 12.
  WriteTitle(target, col, r, Text(4295) + ":" + electrode.ItemName);
  int at = r + 2;
  WriteElectrodeHeader(target, col, at);
  at = r + 5;
  WriteElectrodeRow(target, electrode, col, at);
  EmptyLine(target);
  WriteTitle(target, col, r + 7, Text(4705) + ":");
  at = r + 9;
  WriteLocationHeader(target, col, at);
  int count = 0;
  for (const auto& relation : *electrode.Relations) {
    at = r + 12 + count;
    WriteLocationRow(target, ItemOf(relation->ItemName), col, at);
    ++count;
  }
  // Returns the row after the last location. For example, with r = 18 and three locations, the
  // rows are 30 to 32 and row becomes 33.
  row = r + 12 + count;
}

void WriteAllElectrodes(Target& target, const SPVItem& component, int col, int& row) {
  int at = row;
  // The electrodes are the relations of each item related to the component, visited in order.
  for (const auto& ucsRelation : *component.Relations) {
    for (const auto& relation : *ItemOf(ucsRelation->ItemName).Relations) {
      WriteElectrodeBlock(target, ItemOf(relation->ItemName), col, at);
      // The block leaves at after its last row, and this adds two more rows of space before the
      // next block.
      at += 2;
      EmptyLine(target);
    }
  }
}

void WriteElectrodeList(Target& target, const SPVItem& component, int col, int& row) {
  EmptyLine(target);
  WriteTitle(target, col, row, Text(4707) + ":");
  int at = row + 2;
  WriteElectrodeHeader(target, col, at);
  // The electrode rows start under the three header rows, one row per electrode.
  at = row + 5;
  for (const auto& ucsRelation : *component.Relations) {
    for (const auto& relation : *ItemOf(ucsRelation->ItemName).Relations) {
      WriteElectrodeRow(target, ItemOf(relation->ItemName), col, at);
      ++at;
    }
  }
}

void WriteReport(Target& target, const ReportInput& input) {
  const int col = kStartColumn;
  int row = 2;
  WriteGeneralInfo(target, col, row, input);
  // Only the sheet gets a width, and only for the name column.
  if (target.sheet) target.sheet->columnWidths[col] = kNameColumnWidth;
  // A lookup that fails ends the kind's writers where it failed; what they wrote stays.
  try {
    const std::string& kind = input.repType;
    // RepAll writes everything RepComp writes, then adds one block per electrode from row 18.
    if (kind == "RepAll" || kind == "RepComp") {
      row = 10;
      WriteComponentHeader(target, col, row);
      row = 15;
      const SPVItem& component = ItemOf(gRootName);
      WriteComponentRow(target, component, col, row);
      if (kind == "RepAll") {
        row = 18;
        WriteAllElectrodes(target, component, col, row);
      }
    } else if (kind == "RepElcs") {
      row = 10;
      WriteElectrodeList(target, ItemOf(gRootName), col, row);
    } else if (kind == "RepThisElc") {
      row = 10;
      WriteElectrodeBlock(target, ItemOf(input.repMnuName), col, row);
    } else if (kind == "RepThisLoc") {
      row = 10;
      WriteLocationHeader(target, col, row);
      row = 13;
      // Any other repType writes only the general information.
      WriteLocationRow(target, ItemOf(input.repMnuName), col, row);
    }
  } catch (const CollectionError&) {
  }
}

Sheet BuildReportSheet(const ReportInput& input) {
  Sheet sheet;
  Target target{&sheet, nullptr, input.machine};
  WriteReport(target, input);
  return sheet;
}

std::string BuildReportText(const ReportInput& input) {
  std::vector<std::string> lines;
  Target target{nullptr, &lines, input.machine};
  WriteReport(target, input);
  std::string text;
  // Each line ends in CR LF, the empty separator lines included.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace sparvo::RprtOutput
