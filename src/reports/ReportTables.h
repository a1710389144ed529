#pragma once

// The report tables: what the report window's component, electrode and location grids show for
// one machine, built from the items as plain data. The window only displays a ReportTable (and
// sizes its columns to the texts); the report files write the same headers and columns.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ItemModel.h"

namespace sparvo::FillRepTbl {

// The machine list of the report: the main window's list without "CHARMILLES - DPC".
inline constexpr std::array<std::string_view, 6> kReportMachines = {
    "<Standard>", "AGIE (WINSTAT)", "MITSUBISHI", "INGERSOLL", "MAKINO", "CHARMILLES"};

enum class ReportGrid { Component, Electrode, Location };
// The grids by the names the report window gives them, in the order above.
inline constexpr std::array<std::string_view, 3> kGridNames = {"Component", "Electrode",
                                                               "Location"};

// The level's column templates: gWorkPieceParams, gElectrodeParams or gLocationParams.
ParamArray& TemplatesOf(ReportGrid grid);

// Whether an attribute name belongs to the machine (the machine list's text, compared trimmed):
// a name with a family marker ("SPV::AGIE", "SPV::MTBS", ...) only to that family, a name with
// two markers to none, a name without one to every machine.
bool IsParamForReportMachine(std::string_view name, std::string_view machine);

// The header text of a ","-separated list of text numbers (number + 4000 each), joined by one
// blank and trimmed at both ends. A number without a text, or an id that is not a number,
// adds only its blank.
std::string LabelIdsToText(std::string_view ids);

// A template of the spare parameters: its name contains "RAVODAV::SPARE".
bool IsSpare(std::string_view zorName);

// A template that may be a column of the machine: of the machine, and not a switched-off spare
// (default "UNUSED" in any case). It is one when its Visible is 1.
bool IsColumnOfMachine(const Parameter& tmpl, std::string_view machine);
bool IsReportColumn(const Parameter& tmpl, std::string_view machine);

// The grid's report columns for the machine: the templates that are columns, in array order.
ParamArray ReportColumns(ReportGrid grid, std::string_view machine);

// Texts of a grid's fixed headers (text numbers).
std::int32_t NameHeaderText(ReportGrid grid);
std::int32_t SpareHeaderText(ReportGrid grid);

// How a column shows its values: unit-dependent lengths as "0.0000" in the locale, the rest as
// stored.
enum class CellFormat { AsStored, Fixed4 };

// Cells from (firstRow, firstCol) to (lastRow, lastCol), both included.
struct CellRange {
  int firstRow = 0;
  int firstCol = 0;
  int lastRow = 0;
  int lastCol = 0;
  bool Contains(int row, int col) const {
    return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
  }
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

inline constexpr int kHeaderRows = 3;  // rows 0 to 2; data rows start at row 3

struct ReportTable {
  ReportGrid grid = ReportGrid::Component;
  // Grid column k (from 1) shows columns[k - 1], the template at templateIndexes[k - 1] of the
  // level's array. Column 0 holds the item's name.
  std::vector<std::shared_ptr<Parameter>> columns;
  std::vector<std::size_t> templateIndexes;
  std::vector<CellFormat> formats;  // one per grid column
  // Texts by grid row and column: the three header rows, then one row per item.
  std::vector<std::vector<std::string>> cells;
  // Cells shown as one, each a rectangle of two or more cells; none overlap.
  std::vector<CellRange> merges;

  int RowCount() const { return static_cast<int>(cells.size()); }
  int ColCount() const { return static_cast<int>(columns.size()) + 1; }
  int DataRowCount() const { return RowCount() - kHeaderRows; }
  const std::string& Text(int row, int col) const {
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }
};

// The three header rows and the columns of a grid for the machine, no data rows. A spare column
// takes the output name of headerItem's parameter of the same name into the template first
// (shared with the column chooser and the report files); with no headerItem, or one that lacks
// the parameter, the template keeps its own.
ReportTable BuildHeader(ReportGrid grid, std::string_view machine, const SPVItem* headerItem);

// Appends the item's row: the name, then each column's value as the column's format shows it.
// A value the item lacks shows empty.
void AddRow(ReportTable& table, const SPVItem& item, std::string name);

// A value's text as stored: numbers in the general form, Empty and Null as "".
std::string StoredText(const Variant& value);

// The text of the location's name column: its electrode's name, ":" and its own name.
std::string LocationRowName(const SPVItem& location);

struct ReportTables {
  ReportTable component;
  ReportTable electrode;
  ReportTable location;  // header only until FillLocationTable
};

// The component row and one row per electrode of every UCS in tree order, for the machine. The
// headers take the spare names of the component, of the first electrode of the first UCS, and of
// the first location of the last electrode. Missing levels give headers without rows.
ReportTables FillComponentTables(const SPVItem& component, std::string_view machine);

// Replaces the location rows by the locations of the electrode, in order; the header stays.
void FillLocationTable(ReportTable& location, const SPVItem& electrode);

// Recomputes the merges of a table: the header block as the report files merge it, and equal
// neighbouring data values down each column. Run after the rows change (fill, sort).
void UpdateMerges(ReportTable& table);

// Merges of a text block: walked from the last row up and from the last column left, a cell
// equal to its left neighbour (left of column 0 lies an empty cell, column -1) is emptied and
// merged with it; then, below the first row, a cell equal to the one above is emptied and merged
// with it. A merge that meets an earlier one grows into the rectangle around both and keeps
// only the text of its top left cell. The texts are changed as the merging empties them.
std::vector<CellRange> MergeBlock(std::vector<std::vector<std::string>>& texts);

// ---------------------------------------------------------------------------------------------
// Sorting and finding rows.

// 1 ascending, 2 descending; cells that read as numbers compare as numbers, before text.
enum SortType : std::int16_t { kSortAscending = 1, kSortDescending = 2 };
void SortRows(ReportTable& table, int column, SortType sortType);

// A click on (row, col) asks for a sort: inside the cells, on header row 2, or on row 1 where
// the column's rows 1 and 2 hold the same text.
bool IsHeaderClick(const ReportTable& table, int row, int col);

// The sort state of one grid: the next sort's order (descending first, then alternating) and the
// column whose header carries the picture.
struct SortState {
  SortType order = kSortDescending;
  int pictureColumn = 0;
};
// What one header click does: sort with `sortType`, take the picture from `clearColumn` and put
// `picture` (10 up after a descending sort, 11 down after an ascending one) on the clicked column.
struct HeaderSort {
  SortType sortType;
  int clearColumn;
  int picture;
};
HeaderSort NextHeaderSort(SortState& state, int column);

// The first row from 1 on whose name (column 0) equals the name, both trimmed, letter case
// counting; -1 when none does.
int FindRowByName(const ReportTable& table, std::string_view name);

}  // namespace sparvo::FillRepTbl
