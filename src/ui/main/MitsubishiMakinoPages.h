#pragma once

// The "MITSUBISHI" and "MAKINO" pages as rows of the machine-by-level table: each page procedure
// runs on the window's controls with the context it is decided on (the chosen machine and, asked
// afresh on every call, whether the Mitsubishi output kind is the NC program).

#include <string>

#include "model/ItemModel.h"
#include "pages/PageBinding.h"
#include "pages/PageControls.h"

namespace sparvo {

class MainEDM;

ui::PageControls& PageControlsOf(MainEDM& window);
// The context for the machine: whether the component's stored Mitsubishi output kind is the NC
// program ("Default" reading as it).
ui::PageContext PageContextFor(std::string machine);
ui::PageContext PageContextOf(MainEDM& window);

using PageLoad = void (*)(ui::PageControls&, SPVItem&, const ui::PageContext&);
using PageSave = bool (*)(const ui::PageControls&, SPVItem&, const ui::PageContext&);

template <PageLoad Load>
void LoadOnWindow(MainEDM& window, SPVItem& item) {
  Load(PageControlsOf(window), item, PageContextOf(window));
}

template <PageSave Save>
bool SaveFromWindow(MainEDM& window, SPVItem& item) {
  return Save(PageControlsOf(window), item, PageContextOf(window));
}

}  // namespace sparvo
