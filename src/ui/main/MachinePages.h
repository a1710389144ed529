#pragma once

// The machine families' own pages by the loader the layout names for a family and level: what
// loads the page from the shown node's item, stores it into the item's values, and stores it as
// the item's defaults (Save As Default). A page that is not listed loads and stores nothing, and
// the layout runs no loader for it.

#include <span>

#include "model/ItemModel.h"
#include "ui/layout/MachineLayout.h"

namespace sparvo {

class MainEDM;

struct MachinePage {
  ui::PageLoader loader;
  void (*load)(MainEDM& window, SPVItem& item);
  bool (*save)(MainEDM& window, SPVItem& item);
  bool (*saveDefaults)(MainEDM& window, SPVItem& item);
};

std::span<const MachinePage> MachinePages();
// The row of the loader; nullptr for a page that loads and stores nothing.
const MachinePage* FindMachinePage(ui::PageLoader loader);

}  // namespace sparvo
