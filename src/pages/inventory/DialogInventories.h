#pragma once

// The controls of the two small modal dialogs of the pages: the value-list editor "frmEditCombo"
// and the spare-parameter dialog "frmCustomize". Plain rows; captions by number are put in when
// a dialog loads.

#include "pages/inventory/Inventory.h"

namespace sparvo::ui {

Inventory EditComboControls();
Inventory CustomizeControls();
// The instructions shown before the area guide (frmGetAreaMsg).
Inventory GetAreaMsgControls();
// The older area picker "Feature Guide" (frmGetArea).
Inventory GetAreaControls();

// Client areas in twips.
inline constexpr int kEditComboWidth = 4215;
inline constexpr int kEditComboHeight = 3990;
inline constexpr int kCustomizeWidth = 7320;
inline constexpr int kCustomizeHeight = 5280;
inline constexpr int kGetAreaMsgWidth = 7095;
inline constexpr int kGetAreaMsgHeight = 2025;
inline constexpr int kGetAreaWidth = 2160;
inline constexpr int kGetAreaHeight = 2340;

}  // namespace sparvo::ui
