#pragma once

// The Ingersoll position list: a table of named burn positions kept in one attribute as its cells
// joined by "#", five a position (name, X, Y, Z, C), in the grid's row order. Consecutive
// positions with the same name (exactly, letter case and blanks counting) are one location; the
// grid shows that name on the first of its rows only, the list repeats it on every position.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/PageControls.h"

namespace sparvo::ui {

inline constexpr int kPositionCells = 5;
using PositionRow = std::array<std::string, kPositionCells>;

// The grid's data rows of a list. A count of cells that is not a multiple of five gives a last,
// short row holding what is left, its missing cells empty.
std::vector<PositionRow> PositionGridRows(std::string_view list);

// The list of the grid's data rows: an empty name cell takes the name of the row above (row 1
// keeps its empty name). Nothing for a grid without data rows.
std::optional<std::string> PositionListText(const std::vector<PositionRow>& rows);

// The position grid of the Ingersoll workpiece page and its header row.
inline constexpr ControlRef kPositionGrid{"MSFG_Ing"};
inline constexpr std::array<std::string_view, kPositionCells> kPositionHeaders = {"Name", "X", "Y",
                                                                                  "Z", "C"};

// The grid's data rows as they stand (rows 1 to the last).
std::vector<PositionRow> PositionGridCells(const PageControls& controls);

// Replaces the grid's data rows by the list's positions; the header row stays.
void FillIngersollPosGrid(PageControls& controls, std::string_view list);

// The list of the grid; nothing while the grid has no data rows. `stored` is the list the grid
// was filled from: when the grid still shows it and it holds the grid's list cell for cell (a
// short last position lacking the empty cells the grid adds), it is given back unchanged, so a
// list whose last position is short keeps its cells.
std::optional<std::string> GetIngersollPosList(const PageControls& controls,
                                               std::string_view stored);

}  // namespace sparvo::ui
