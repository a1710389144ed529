/*
 * Tests SaveReportFile against real files in a temporary folder. CSV output is compared byte for
 * byte with reference files under the test-data reports folder. Workbook output is checked by
 * piping single zip members through the unzip tool and searching their XML for widths, merges,
 * shared strings, fills, borders and the date cell's number format. The SmallReportTest fixture
 * supplies the report model through Input. The failure cases check that a failed save reports no
 * path and leaves the folder and any existing file unchanged.
 */
#include "reports/ReportFile.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "SmallReport.h"

namespace sparvo::testing {
namespace {

using RprtOutput::ReportFormat;
using RprtOutput::SaveReportFile;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Uses EXPECT rather than ASSERT because a fatal gtest assertion can only be used in a function
// returning void. The path is streamed into the failure message so it names the missing reference
// file, and the caller's own comparison still runs.
std::string Expected(const std::string& name) {
  const auto path = std::filesystem::path(SPARVO_TEST_DATA) / "reports" / name;
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return ReadFile(path);
}

// Returns only the plain entry names, sorted because directory_iterator yields no defined order.
// This lets ElementsAre compare them with a fixed list and prove that a save left nothing extra
// beside its target.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// One member of a zip file, as `unzip -p` prints it.
std::string Unzip(const std::filesystem::path& zip, const std::string& member) {
  // Only the archive path is single-quoted for the shell. The member name goes in unquoted, so it
  // must not contain spaces or shell-special characters.
  const std::string command = "unzip -p '" + zip.string() + "' " + member;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  // If the shell cannot be started, the result is empty and the caller's HasSubstr checks fail
  // instead of crashing.
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // pclose gives the command's exit status, so a failing unzip run fails the test while the output
  // read so far is still returned.
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

// Every case writes into the same report.xlsx, overwriting the previous case's output. An empty
// menu name for RepThisElc and an unknown report type both give the general-information-only file.
// An empty name for RepThisLoc gives its own reference, which holds the location header without an
// item.
TEST_F(SmallReportTest, CsvOfEachKind) {
  struct Case {
    std::string repType;
    std::string repMnuName;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"RepAll", "", "rep-all.csv"},
      {"RepComp", "", "rep-comp.csv"},
      {"RepElcs", "", "rep-elcs.csv"},
      {"RepThisElc", "E1", "rep-this-elc.csv"},
      {"RepThisLoc", "E1:L2", "rep-this-loc.csv"},
      {"RepThisElc", "", "general-only.csv"},
      {"RepThisLoc", "", "rep-this-loc-no-item.csv"},
      {"Other", "E1", "general-only.csv"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The filter decides the format, whatever the name's extension.
    const auto path = dir.path() / "report.xlsx";
    // Filter index 2 selects CSV, as WorkbookHoldsTheSheet checks through FormatOfFilterIndex. The
    // result path must equal the given path, so the .xlsx extension is not rewritten.
    const auto result = SaveReportFile(path, 2, Input(c.repType, c.repMnuName));
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.path, path);
    EXPECT_EQ(ReadFile(path), Expected(c.expected));
  }
}

// Clearing gLocationParams after the fixture is set up leaves the location table with only its
// name column. The reference file shows that each row still ends properly.
TEST_F(SmallReportTest, TableWithoutTemplatesStillEndsItsLines) {
  gLocationParams.clear();
  TempDir dir;
  const auto path = dir.path() / "loc.csv";
  ASSERT_TRUE(SaveReportFile(path, 2, Input("RepThisLoc", "E1:L1")).written);
  EXPECT_EQ(ReadFile(path), Expected("rep-this-loc-no-templates.csv"));
}

TEST_F(SmallReportTest, WorkbookHoldsTheSheet) {
  EXPECT_EQ(RprtOutput::FormatOfFilterIndex(1), ReportFormat::Workbook);
  EXPECT_EQ(RprtOutput::FormatOfFilterIndex(2), ReportFormat::Csv);
  TempDir dir;
  const auto path = dir.path() / "report.csv";
  const auto result = SaveReportFile(path, 1, Input("RepAll"));
  ASSERT_TRUE(result.written);
  // Every zip archive begins with the bytes PK, so this proves filter 1 wrote a workbook even
  // though the name ends in .csv.
  EXPECT_EQ(ReadFile(path).substr(0, 2), "PK");
  // A single entry shows the save left no extra file beside the workbook.
  EXPECT_THAT(FileNames(dir.path()), ElementsAre("report.csv"));

  const std::string sheet = Unzip(path, "xl/worksheets/sheet1.xml");
  const std::string styles = Unzip(path, "xl/styles.xml");
  const std::string strings = Unzip(path, "xl/sharedStrings.xml");
  // The built sheet gives column 2 a width of 18 (see ReportSheetTest); the file carries the width
  // as the workbook writer emits it.
  EXPECT_THAT(sheet, HasSubstr("<col min=\"2\" max=\"2\" width=\"18.7109375\""));
  // These merges are the component name header and the location label merge that BuildReportSheet
  // lists for RepAll.
  EXPECT_THAT(sheet, HasSubstr("<mergeCell ref=\"B12:B14\"/>"));
  EXPECT_THAT(sheet, HasSubstr("<mergeCell ref=\"D28:D29\"/>"));
  // t="s" marks a shared-string cell, so B2's title lives in sharedStrings.xml. The style index
  // may be any number.
  EXPECT_THAT(sheet, ::testing::ContainsRegex("<c r=\"B2\" s=\"[0-9]+\" t=\"s\">"));
  EXPECT_THAT(strings, HasSubstr("<t>General information:</t>"));
  EXPECT_THAT(strings, HasSubstr("<t>\xC3\x85"
                                 "cme</t>"));
  // D15 has no t attribute, so its 12.5 is stored as a number, not as text.
  EXPECT_THAT(sheet, ::testing::ContainsRegex("<c r=\"D15\" s=\"[0-9]+\"><v>12.5</v></c>"));
  // The sheet's fills 0x8080FF and 0xFFFF80 appear with an FF alpha byte in front.
  EXPECT_THAT(styles, HasSubstr("<fgColor rgb=\"FF8080FF\"/>"));
  EXPECT_THAT(styles, HasSubstr("<fgColor rgb=\"FFFFFF80\"/>"));
  EXPECT_THAT(styles, HasSubstr("<left style=\"medium\">"));

  // 7 March 2026 is day 46088 counted from 30 December 1899, shown in the short date format.
  const std::string dateCell = "<c r=\"D6\" s=\"";
  const auto at = sheet.find(dateCell);
  ASSERT_NE(at, std::string::npos);
  // stoul reads the digits of the s attribute and stops at the closing quote.
  const std::size_t style = std::stoul(sheet.substr(at + dateCell.size()));
  // Seventeen characters span exactly the end of the start tag, the value element and the closing
  // tag.
  EXPECT_EQ(sheet.substr(sheet.find('>', at), 17), "><v>46088</v></c>");
  std::vector<std::string> formats;  // number format of each cell style, in order
  const std::string xf = "<xf numFmtId=\"";
  // The search starts at <cellXfs, so the cellStyleXfs entries that precede it are skipped and
  // index k is the cell style k that s attributes refer to. Passing the value through stoul and
  // to_string keeps only the numeric id.
  for (auto pos = styles.find(xf, styles.find("<cellXfs")); pos != std::string::npos;
       pos = styles.find(xf, pos + 1)) {
    formats.push_back(std::to_string(std::stoul(styles.substr(pos + xf.size()))));
  }
  // The cell's s attribute indexes cellXfs, so that style's numFmtId decides how D6's serial value
  // is displayed.
  ASSERT_LT(style, formats.size());
  EXPECT_EQ(formats[style], "14");
}

// The replaced localization table has no text 4106, so the component name header cell is empty.
// MergeBlock then widens the name merge one column to the left: sheet columns 1–2, which the file
// writes as A12:B14 instead of B12:B14.
TEST_F(SmallReportTest, EmptyNameHeaderMergesWithTheCellToItsLeft) {
  // No text for the component's name header.
  LoadLocalization::gResDllHandle = std::make_unique<const StringTable>(StringTable::Parse(
      "4105\tComponent Parameters\n4109\tMaterial\n4153\tAGIE\n4155\tDistance\n4161\tX\n"));
  const auto sheet = RprtOutput::BuildReportSheet(Input("RepComp"));
  EXPECT_THAT(sheet.merges, ::testing::UnorderedElementsAre(FillRepTbl::CellRange{12, 1, 14, 2},
                                                            FillRepTbl::CellRange{13, 3, 14, 3}));
  TempDir dir;
  const auto path = dir.path() / "r.xlsx";
  ASSERT_TRUE(SaveReportFile(path, 1, Input("RepComp")).written);
  EXPECT_THAT(Unzip(path, "xl/worksheets/sheet1.xml"), HasSubstr("<mergeCell ref=\"A12:B14\"/>"));
}

// Each failure case is run for both formats: a missing parent folder, a read-only file and a
// directory at the target path.
TEST_F(SmallReportTest, UnwritableTargetIsReportedAndChangesNothing) {
  struct Case {
    std::string name;
    int filterIndex;
  };
  for (const Case& c : std::vector<Case>{{"workbook", 1}, {"csv", 2}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // A folder that does not exist.
    const auto missing = dir.path() / "no-such-folder" / "r.xlsx";
    auto result = SaveReportFile(missing, c.filterIndex, Input("RepAll"));
    EXPECT_FALSE(result.written);
    // On failure the result carries an empty path as well as written false.
    EXPECT_TRUE(result.path.empty());
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A write-protected file keeps its content, and nothing is left beside it.
    const auto locked = dir.path() / "locked.xlsx";
    WriteFile(locked, "old report");
    ::chmod(locked.c_str(), 0444);
    EXPECT_FALSE(SaveReportFile(locked, c.filterIndex, Input("RepAll")).written);
    EXPECT_EQ(ReadFile(locked), "old report");

    // A folder in the target's place.
    const auto folder = dir.path() / "folder.xlsx";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(SaveReportFile(folder, c.filterIndex, Input("RepAll")).written);
    // Only the two entries this iteration created remain, so none of the failed saves left a file
    // behind.
    EXPECT_THAT(FileNames(dir.path()), ElementsAre("folder.xlsx", "locked.xlsx"));
  }
}

}  // namespace
}  // namespace sparvo::testing
