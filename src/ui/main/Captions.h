#pragma once

// The font steps of every activation of the main window. The host's font and the texts by number
// come with the localization step; until then the windows keep the toolkit's font and the
// English captions of their inventories.

namespace sparvo::LocalizationFunction {

inline void ApplyExternalFont() {}
inline void ApplyFontToAllControls() {}

}  // namespace sparvo::LocalizationFunction
