#include "ui/main/MachinePages.h"

#include <algorithm>
#include <array>

namespace sparvo {

namespace {

// One row per family and level, added as each family's pages are built; the layout's cell of the
// same loader is marked built with it.
constexpr std::array<MachinePage, 0> kMachinePages = {};

}  // namespace

std::span<const MachinePage> MachinePages() {
  return kMachinePages;
}

const MachinePage* FindMachinePage(ui::PageLoader loader) {
  const auto pages = MachinePages();
  const auto found = std::find_if(pages.begin(), pages.end(), [loader](const MachinePage& page) {
    return page.loader == loader;
  });
  return found == pages.end() ? nullptr : &*found;
}

}  // namespace sparvo
