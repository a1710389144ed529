#include "ui/main/MachinePages.h"

#include <algorithm>

#include "ui/main/MitsubishiMakinoPages.h"
#include "ui/pages/MakinoPages.h"
#include "ui/pages/MitsubishiPages.h"

namespace sparvo {

namespace {

using ui::PageLoader;

// One row per family and level, added as each family's pages are built; the layout's cell of the
// same loader is marked built with it.
// clang-format off
constexpr MachinePage kMachinePages[] = {
    {PageLoader::InitMitsubishiCompFrame, LoadOnWindow<ui::InitMitsubishiCompFrame>, SaveFromWindow<ui::SaveMitsubishiCompData>, SaveFromWindow<ui::SaveMitsubishiCompDefaults>},
    {PageLoader::InitMitsubishiElecFrame, LoadOnWindow<ui::InitMitsubishiElecFrame>, SaveFromWindow<ui::SaveMitsubishiElecData>, SaveFromWindow<ui::SaveMitsubishiElecDefaults>},
    {PageLoader::InitMitsubishiLocFrame,  LoadOnWindow<ui::InitMitsubishiLocFrame>,  SaveFromWindow<ui::SaveMitsubishiLocData>,  SaveFromWindow<ui::SaveMitsubishiLocDefaults>},
    {PageLoader::InitMakinoCompFrame,     LoadOnWindow<ui::InitMakinoCompFrame>,     SaveFromWindow<ui::SaveMakinoCompData>,     SaveFromWindow<ui::SaveMakinoCompDefaults>},
    {PageLoader::InitMakinoElecFrame,     LoadOnWindow<ui::InitMakinoElecFrame>,     SaveFromWindow<ui::SaveMakinoElecData>,     SaveFromWindow<ui::SaveMakinoElecDefaults>},
    {PageLoader::InitMakinoLocFrame,      LoadOnWindow<ui::InitMakinoLocFrame>,      SaveFromWindow<ui::SaveMakinoLocData>,      SaveFromWindow<ui::SaveMakinoLocDefaults>},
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
