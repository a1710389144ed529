#pragma once

// The "INGERSOLL" pages: the workpiece page frmIngr(0) with its position list, the electrode page
// frmIngr(1) and the location page frmIngr(2) with the Ini row of the position table. They run
// field by field with errors ignored: a field whose attribute the item lacks keeps what it shows
// and stores nothing. Loaders and savers give true.

#include <span>
#include <string>
#include <vector>

#include "model/ItemModel.h"
#include "pages/PageBinding.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

std::span<const PageBinding> IngersollCompPage();
std::span<const PageBinding> IngersollElecPage();
std::span<const PageBinding> IngersollLocPage();

// Workpiece page: the binding table, then the position grid from "SPV::INGR_POS_LIST". A grid
// without data rows leaves the stored list as it was.
bool InitIngersollCompFrame(PageControls& controls, SPVItem& component);
bool SaveIngersollCompData(const PageControls& controls, SPVItem& component);
bool SaveIngersollCompDefaults(const PageControls& controls, SPVItem& component);

// Electrode page; after the load Flushing Details follows the loaded Flushing.
bool InitIngersollElecFrame(PageControls& controls, SPVItem& electrode);
bool SaveIngersollElecData(const PageControls& controls, SPVItem& electrode);
bool SaveIngersollElecDefaults(const PageControls& controls, SPVItem& electrode);

// Location page. The chosen machine codes lstIngrMCodVals hold the non-empty codes 1 to 3 in
// order and store their entries 0 to 2 back, a missing entry as the empty text.
bool InitIngersollLocFrame(PageControls& controls, SPVItem& location);
bool SaveIngersollLocData(const PageControls& controls, SPVItem& location);
bool SaveIngersollLocDefaults(const PageControls& controls, SPVItem& location);

}  // namespace sparvo::ui
