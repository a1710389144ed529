/*
 * Writes a report to disk as an .xlsx workbook, using libxlsxwriter, or as CSV text. Both paths
 * end in AtomicTextFile, so the target is replaced only by a complete file. The workbook path
 * copies the cells of a Sheet into a single worksheet. It creates one cached format for each
 * combination of bold, fill, border and date, then writes column widths, merges and cells in that
 * order. Sheet rows and columns count from 1, and each is reduced by one for the library, which
 * counts from 0. SaveReportFile picks the writer from the dialog's filter index.
 */
#include "reports/ReportFile.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <map>
#include <tuple>

#include "util/TextFile.h"

namespace sparvo::RprtOutput {
namespace {

constexpr std::uint8_t kShortDateFormat = 14;  // the spreadsheet's built-in short date

// One format per distinct look, made when first needed.
class Formats {
 public:
  explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {}

  // Returns nullptr for a plain cell, which leaves the library's default format in place.
  lxw_format* Of(const SheetCell& cell) {
    const bool date = cell.type == SheetCell::Type::Date;
    if (!cell.bold && !cell.fill && !cell.mediumBorder && !date) return nullptr;
    // A missing fill gets a key separate from every real colour because of has_value, even when
    // value_or happens to match a colour.
    const auto key = std::make_tuple(cell.bold, cell.fill.value_or(0xFFFFFFFFu),
                                     cell.fill.has_value(), cell.mediumBorder, date);
    // The entry is inserted first and filled in below, so each look calls workbook_add_format once
    // per workbook.
    auto [it, added] = formats_.try_emplace(key, nullptr);
    if (!added) return it->second;
    lxw_format* format = workbook_add_format(workbook_);
    if (cell.bold) format_set_bold(format);
    if (cell.fill) format_set_bg_color(format, *cell.fill);
    if (cell.mediumBorder) format_set_border(format, LXW_BORDER_MEDIUM);
    // The date is written with the built-in short-date format, so the spreadsheet shows it in the
    // reader's own date style.
    if (date) format_set_num_format_index(format, kShortDateFormat);
    it->second = format;
    return format;
  }

 private:
  lxw_workbook* workbook_;
  std::map<std::tuple<bool, std::uint32_t, bool, bool, bool>, lxw_format*> formats_;
};

bool WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const SheetCell& cell,
               lxw_format* format) {
  switch (cell.type) {
    case SheetCell::Type::Number:
      return worksheet_write_number(sheet, row, col, cell.number, format) == LXW_NO_ERROR;
    case SheetCell::Type::Date: {
      // The time parts are zero, so the cell holds midnight of that day.
      lxw_datetime when = {cell.date.year, cell.date.month, cell.date.day, 0, 0, 0};
      return worksheet_write_datetime(sheet, row, col, &when, format) == LXW_NO_ERROR;
    }
    case SheetCell::Type::Text:
      break;
  }
  if (cell.text.empty()) {
    // An empty text cell is written only when it has a format, as a blank cell that still shows
    // its fill or border. Without a format, nothing is written and the result counts as success.
    return !format || worksheet_write_blank(sheet, row, col, format) == LXW_NO_ERROR;
  }
  return worksheet_write_string(sheet, row, col, cell.text.c_str(), format) == LXW_NO_ERROR;
}

// Fills the workbook's sheet; false when a cell is refused.
bool FillWorksheet(lxw_workbook* workbook, const Sheet& sheet) {
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, nullptr);
  if (!worksheet) return false;
  Formats formats(workbook);
  bool ok = true;
  for (const auto& [col, width] : sheet.columnWidths) {
    // Sheet columns count from 1, so column 2 becomes the library's column 1.
    const auto c = static_cast<lxw_col_t>(col - 1);
    ok = ok && worksheet_set_column(worksheet, c, c, width, nullptr) == LXW_NO_ERROR;
  }
  // A merge writes its first cell; the cells written afterwards keep their own formats.
  for (const auto& merge : sheet.merges) {
    const SheetCell* first = sheet.Find(merge.firstRow, merge.firstCol);
    // A merge with no stored first cell is written with empty text and no format.
    const SheetCell empty;
    const SheetCell& cell = first ? *first : empty;
    ok = ok && worksheet_merge_range(worksheet, static_cast<lxw_row_t>(merge.firstRow - 1),
                                     static_cast<lxw_col_t>(merge.firstCol - 1),
                                     static_cast<lxw_row_t>(merge.lastRow - 1),
                                     static_cast<lxw_col_t>(merge.lastCol - 1), cell.text.c_str(),
                                     formats.Of(cell)) == LXW_NO_ERROR;
  }
  for (const auto& [at, cell] : sheet.cells) {
    // Once ok is false, the && skips every remaining write but the loop still runs to its end.
    ok = ok && WriteCell(worksheet, static_cast<lxw_row_t>(at.first - 1),
                         static_cast<lxw_col_t>(at.second - 1), cell, formats.Of(cell));
  }
  return ok;
}

}  // namespace

ReportFormat FormatOfFilterIndex(int filterIndex) {
  return filterIndex == 1 ? ReportFormat::Workbook : ReportFormat::Csv;
}

bool WriteWorkbook(const Sheet& sheet, const std::filesystem::path& path) {
  // The library writes its own file beside the target; the target is replaced from it only
  // once the workbook is complete.
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  // mkstemp replaces the XXXXXX with a unique name and creates the file. The descriptor is closed
  // because libxlsxwriter opens the file again by its name.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  ::close(fd);
  bool ok = false;
  if (lxw_workbook* workbook = workbook_new(temp.c_str())) {
    const bool filled = FillWorksheet(workbook, sheet);
    // workbook_close is the step that writes the file, so it must run even when filling failed.
    // filled is tested only after it.
    ok = workbook_close(workbook) == LXW_NO_ERROR && filled;
  }
  int error = 0;
  // The temporary file is read back only when the workbook was written. Its bytes are then written
  // to the target through AtomicTextFile.
  const std::string bytes = ok ? ReadWholeFile(temp, error) : std::string();
  ok = ok && error == 0 && AtomicTextFile::WriteAtomically(path, bytes);
  ::unlink(temp.c_str());
  return ok;
}

bool WriteCsv(std::string_view text, const std::filesystem::path& path) {
  AtomicTextFile file(path);
  file.Write(text);
  // Commit decides the result. The target is changed only when Commit succeeds.
  return file.Commit();
}

ReportFileResult SaveReportFile(const std::filesystem::path& path, int filterIndex,
                                const ReportInput& input) {
  // An empty path, as when the save dialog was cancelled, writes nothing and returns written false
  // with an empty path.
  if (path.empty()) return {};
  const bool written = FormatOfFilterIndex(filterIndex) == ReportFormat::Workbook
                           ? WriteWorkbook(BuildReportSheet(input), path)
                           : WriteCsv(BuildReportText(input), path);
  // The path is returned only when the file was written, which is the only case in which the
  // caller opens it.
  return {written, written ? path : std::filesystem::path()};
}

}  // namespace sparvo::RprtOutput
