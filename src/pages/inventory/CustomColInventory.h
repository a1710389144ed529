#pragma once

// The controls of the column chooser "Choose columns" (frmCustomCol), as inventory rows.

#include "pages/inventory/Inventory.h"

namespace sparvo::ui {

// The available list on the left, the displayed list on the right, each under its label; Add
// above Remove between them; OK above Cancel at the bottom right. Captions by number are put in
// when the dialog loads.
Inventory CustomColControls();

// Client area in twips.
inline constexpr int kCustomColWidth = 8340;
inline constexpr int kCustomColHeight = 3840;

}  // namespace sparvo::ui
