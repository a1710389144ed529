#include "output/PageServices.h"

#include <string_view>

#include "util/KeyedCollection.h"

namespace sparvo::Output {

bool HasAllSpareParams(const std::shared_ptr<ParamList>& params) {
  if (!params) return false;
  for (std::string_view spare : kSpareParamNames) {
    // Parameters are keyed by their names as a rule; the walk finds one kept under another key.
    if (params->Get(spare)) continue;
    bool found = false;
    for (const auto& p : *params) {
      if (p && EqualsNoCase(p->ZorName, spare)) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

std::string GetDpcGridList(const GridCells& grid) {
  std::string list;
  bool first = true;
  for (std::size_t row = 1; row < grid.size(); ++row) {
    for (const std::string& cell : grid[row]) {
      if (!first) list += '#';
      list += cell;
      first = false;
    }
  }
  return list;
}

}  // namespace sparvo::Output
