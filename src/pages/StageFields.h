#pragma once

// The events of the electrode page's stage boxes (stage 1-4): the quantity (on "MITSUBISHI" the
// holder number) opens or locks its stage, and the offset follows orbit size plus spark gap.
// Their Change events do nothing; these Validate handlers mark the set-up changed and give the
// event's Cancel.

#include "pages/PageControls.h"

namespace sparvo::ui {

bool ValidateElecQuantity(PageControls& controls, int stage);
bool ValidateElecOrbitSize(PageControls& controls, int stage);
bool ValidateElecSparkGap(PageControls& controls, int stage);

// Click of a stage's orbit type: the orbit size opens or locks with it.
void ElecOrbitTypeClick(PageControls& controls, int stage);

}  // namespace sparvo::ui
