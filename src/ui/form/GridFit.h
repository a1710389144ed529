#pragma once

// Grid columns as wide as what they hold, all of them within the grid's width.

#include <vector>

class QTableWidget;

namespace sparvo::ui {

// The widths for columns that need `needed` pixels each in `room` pixels: what they need, the
// room left over shared out evenly; when they need more than the room, the widest are cut to one
// common width, so that narrow columns stay whole and none is pushed out of sight.
std::vector<int> FittedWidths(const std::vector<int>& needed, int room);

// Fits the grid's columns to their texts now, and again after every change of its cells or its
// size.
void KeepColumnsFitted(QTableWidget& grid);

}  // namespace sparvo::ui
