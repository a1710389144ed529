#pragma once

// What the job-file writers need of the machine parameter pages, kept free of any window so that
// the writers and the pages share one rule.

#include <memory>
#include <string>
#include <vector>

#include "model/ItemModel.h"

namespace sparvo::Output {

// True when the list is set and holds parameters named "RAVODAV::SPARE_1" to "RAVODAV::SPARE_5"
// (by ZorName, any case, any order). Reads only the names; never fails.
bool HasAllSpareParams(const std::shared_ptr<ParamList>& params);

// The cells of a grid as the DPC pages hold them, row by row; row 0 is the header row.
using GridCells = std::vector<std::vector<std::string>>;

// The data rows (1 to the last) joined row by row, each from its first cell to its last, with
// "#" between two cells and none at the end.
std::string GetDpcGridList(const GridCells& grid);

}  // namespace sparvo::Output
