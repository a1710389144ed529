/*
 * Validate handlers for the electrode page's per-stage boxes; each returns the Cancel value, and
 * true keeps the focus in the box. A stage index selects the matching boxes, such as the offset
 * box that orbit size and spark gap feed.
 */
#include "pages/StageFields.h"

#include <string>

#include "pages/CommonPages.h"
#include "pages/FieldRules.h"
#include "util/Vb.h"

namespace sparvo::ui {

bool ValidateElecQuantity(PageControls& controls, int stage) {
  const ControlRef box{"txtElQuantity", stage};
  // Only on "MITSUBISHI" does an invalid number cancel. Otherwise the text is converted by
  // SetStrToInt and the stage applied, cancelling when ApplyElecQuantity gives false.
  if (ChosenMachine(controls) == "MITSUBISHI" && !ValidateNumericBox(controls, box, false)) {
    return true;
  }
  MarkChanged(controls);
  controls.SetText(box, SetStrToInt(controls.Text(box)));
  return !ApplyElecQuantity(controls, stage);
}

bool ValidateElecOrbitSize(PageControls& controls, int stage) {
  const ControlRef box{"txtElOrbSize", stage};
  // A locked box cannot be edited: what it holds is no reason to keep the focus there.
  if (controls.Locked(box)) return false;
  if (!ValidateNumericBox(controls, box, false)) return true;
  const std::string orbit = controls.Text(box);
  const std::string gap = Vb::Trim(controls.Text({"txtElSparkGap", stage}));
  const ControlRef offset{"txtElOffset", stage};
  // With an empty gap the offset copies the orbit text; with a numeric gap it is orbit plus gap,
  // e.g. 1.5 and 0.25 give 1.75. Any other gap leaves the offset as it was.
  if (gap.empty()) {
    controls.SetText(offset, orbit);
  } else if (const auto gapValue = TextBoxToDouble(gap)) {
    controls.SetText(offset, Vb::GeneralNumber(Vb::CDbl(Variant(orbit)) + *gapValue));
  }
  MarkChanged(controls);
  return false;
}

bool ValidateElecSparkGap(PageControls& controls, int stage) {
  const ControlRef box{"txtElSparkGap", stage};
  // A locked box holding a non-number is let go without a check.
  if (controls.Locked(box) && !CheckNumericText(controls.Text(box), false).ok) return false;
  if (!ValidateNumericBox(controls, box, false)) return true;
  UpdateElecOffset(controls, stage);
  MarkChanged(controls);
  return false;
}

void ElecOrbitTypeClick(PageControls& controls, int stage) {
  SetOrbitSizeState(controls, stage);
  MarkChanged(controls);
}

}  // namespace sparvo::ui
