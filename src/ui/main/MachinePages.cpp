#include "ui/main/MachinePages.h"

#include <algorithm>

#include "ui/main/AgieWindow.h"
#include "ui/main/MainEDM.h"

namespace sparvo {

namespace {

// One row per family and level, added as each family's pages are built; the layout's cell of the
// same loader is marked built with it.
// clang-format off
const MachinePage kMachinePages[] = {
    {ui::PageLoader::InitAgieCompFrame,
     [](MainEDM& w, SPVItem& item) { ui::InitAgieCompFrame(w.Pages(), item, AgieWindow::MeasureWorkpieceBox); },
     [](MainEDM& w, SPVItem& item) { return ui::SaveAgieCompData(w.Pages(), item); },
     [](MainEDM& w, SPVItem& item) { return ui::SaveAgieCompDefaults(w.Pages(), item); }},
    {ui::PageLoader::InitAgieElecFrame,
     [](MainEDM& w, SPVItem& item) { ui::InitAgieElecFrame(w.Pages(), item); },
     [](MainEDM& w, SPVItem& item) { return ui::SaveAgieElecData(w.Pages(), item); },
     [](MainEDM& w, SPVItem& item) { return ui::SaveAgieElecDefaults(w.Pages(), item); }},
    {ui::PageLoader::InitAgieLocFrame,
     [](MainEDM& w, SPVItem& item) { ui::InitAgieLocFrame(w.Pages(), item, AgieWindow::FirstLocationLists()); },
     [](MainEDM& w, SPVItem& item) { return ui::SaveAgieLocData(w.Pages(), item); },
     [](MainEDM& w, SPVItem& item) { return ui::SaveAgieLocDefaults(w.Pages(), item); }},
};
// clang-format on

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
