#pragma once

// What the "AGIE (WINSTAT)" pages take from the host and the loaded tree when the window runs
// them.

#include <optional>

#include "pages/AgiePages.h"

namespace sparvo::AgieWindow {

// The host's box around the first component's faces; nothing when it cannot be measured.
std::optional<ui::WorkpieceBox> MeasureWorkpieceBox();
// The value lists of the first location, which the window's combos were filled from.
ui::AgieTypeLists FirstLocationLists();

}  // namespace sparvo::AgieWindow
