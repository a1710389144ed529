/*
 * Converts a stored position list to grid rows and back. PositionGridRows cuts the list's cells
 * into rows of kPositionCells and blanks a name that repeats the row above. PositionListText joins
 * rows with '#' and fills each blank name from the row above. FillIngersollPosGrid and
 * GetIngersollPosList carry these rows between the list text and the grid, whose row 0 is a
 * header.
 */
#include "pages/PositionList.h"

#include <algorithm>
#include <cstddef>

#include "output/Output.h"

namespace sparvo::ui {

std::vector<PositionRow> PositionGridRows(std::string_view list) {
  const std::vector<std::string> cells = Output::ListCells(list);
  std::vector<PositionRow> rows;
  for (std::size_t first = 0; first < cells.size(); first += kPositionCells) {
    PositionRow row;
    // A short last row keeps the rest of its cells as a fresh row has them.
    const std::size_t count = std::min<std::size_t>(kPositionCells, cells.size() - first);
    std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(first), count, row.begin());
    // A location's name stands on its first row only.
    if (first > 0 && cells[first] == cells[first - kPositionCells]) row[0].clear();
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<std::string> PositionListText(const std::vector<PositionRow>& rows) {
  // An empty grid gives no list rather than an empty text.
  if (rows.empty()) return std::nullopt;
  std::string list;
  std::string name;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The first row's name is taken even when empty; each later blank name repeats the last name
    // seen.
    if (r == 0 || !rows[r][0].empty()) name = rows[r][0];
    if (r > 0) list += '#';
    list += name;
    for (std::size_t column = 1; column < kPositionCells; ++column) list += '#' + rows[r][column];
  }
  return list;
}

std::vector<PositionRow> PositionGridCells(const PageControls& controls) {
  std::vector<PositionRow> rows;
  const int count = controls.GridRows(kPositionGrid);
  // Starts at 1 to skip the header row.
  for (int r = 1; r < count; ++r) {
    PositionRow row;
    for (int column = 0; column < kPositionCells; ++column) {
      row[static_cast<std::size_t>(column)] = controls.CellText(kPositionGrid, r, column);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void FillIngersollPosGrid(PageControls& controls, std::string_view list) {
  const std::vector<PositionRow> rows = PositionGridRows(list);
  controls.SetGridRows(kPositionGrid, static_cast<int>(rows.size()) + 1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int column = 0; column < kPositionCells; ++column) {
      controls.SetCellText(kPositionGrid, static_cast<int>(r) + 1, column,
                           rows[r][static_cast<std::size_t>(column)]);
    }
  }
}

std::optional<std::string> GetIngersollPosList(const PageControls& controls,
                                               std::string_view stored) {
  const std::vector<PositionRow> rows = PositionGridCells(controls);
  std::optional<std::string> list = PositionListText(rows);
  // A grid whose rows differ from those of the stored list gives the rebuilt list.
  if (!list || rows != PositionGridRows(stored)) return list;
  // The stored text stays only where it says what the grid's list says, short of the empty cells
  // that fill its last position out; a position without its name takes the name above.
  const std::vector<std::string> kept = Output::ListCells(stored);
  const std::vector<std::string> saved = Output::ListCells(*list);
  // Example: stored cells A,1,2,,3,4, with three cells to a row, give the same grid rows. The
  // rebuilt list repeats A in the fourth cell, so it is returned instead.
  if (std::equal(kept.begin(), kept.end(), saved.begin())) return std::string(stored);
  return list;
}

}  // namespace sparvo::ui
