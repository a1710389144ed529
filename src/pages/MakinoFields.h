#pragma once

// The field events of the "MAKINO" electrode page txtMakElc(0..14): every change marks the
// set-up changed; the number boxes (all but the image and document paths, 10 and 11) are
// checked while typed and when left, and the holder (12) is at least 10 when left.

#include "pages/PageControls.h"

namespace sparvo::ui {

void MakinoElecChange(PageControls& controls, int index);
void MakinoElecLostFocus(PageControls& controls, int index);

}  // namespace sparvo::ui
