#pragma once

// Writing a report file: the sheet as an .xlsx workbook, or the lines as CSV text in
// Windows-1252. Either file is written whole or not at all: a failed run leaves an existing
// file as it was.

#include <filesystem>
#include <string_view>

#include "reports/ReportSheet.h"

namespace sparvo::RprtOutput {

// The save dialog's filter; the index the user chose (from 1) decides the format, whatever the
// typed name's extension.
inline constexpr std::string_view kReportFilter =
    "Excel file (*.xlsx)|*.xlsx|CSV file (*.csv)|*.csv";

enum class ReportFormat { Workbook, Csv };
// Index 1 is the workbook; any other the CSV text.
ReportFormat FormatOfFilterIndex(int filterIndex);

// Writes the sheet as the first worksheet of a new workbook. False when the file cannot be
// written.
bool WriteWorkbook(const Sheet& sheet, const std::filesystem::path& path);

// Writes the text (UTF-8) as Windows-1252. False when the file cannot be written.
bool WriteCsv(std::string_view text, const std::filesystem::path& path);

struct ReportFileResult {
  bool written = false;
  std::filesystem::path path;  // the file to open for the user when written
};

// The report of the input's kind under the path, in the format of the filter index. The caller
// shows text 4512 when nothing was written, and opens the path only when it was.
ReportFileResult SaveReportFile(const std::filesystem::path& path, int filterIndex,
                                const ReportInput& input);

}  // namespace sparvo::RprtOutput
