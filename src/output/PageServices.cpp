#include "output/PageServices.h"

#include <array>
#include <string_view>

#include "util/KeyedCollection.h"

namespace sparvo::Output {

bool HasAllSpareParams(const std::shared_ptr<ParamList>& params) {
  if (!params) return false;
  constexpr std::array<std::string_view, 5> kSpares = {"RAVODAV::SPARE_1", "RAVODAV::SPARE_2",
                                                       "RAVODAV::SPARE_3", "RAVODAV::SPARE_4",
                                                       "RAVODAV::SPARE_5"};
  for (std::string_view spare : kSpares) {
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
