/*
 * Handles typing and focus-leaving on the Makino electrode boxes txtMakElc. Every change marks the
 * set-up changed, the number boxes get the numeric check, and the visible holder box is set back
 * to 10 when it is left below that.
 */
#include "pages/MakinoFields.h"

#include "pages/FieldRules.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

// kLast is the highest box index. Boxes 10 and 11 hold paths, so the number boxes are 0 to 9 and
// 12 to 14.
constexpr int kImagePath = 10, kDocumentPath = 11, kHolder = 12, kLast = 14;
constexpr double kLowestHolder = 10;

bool IsNumberBox(int index) {
  return index >= 0 && index <= kLast && index != kImagePath && index != kDocumentPath;
}

}  // namespace

void MakinoElecChange(PageControls& controls, int index) {
  MarkChanged(controls);
  if (IsNumberBox(index)) ValidateNumericBox(controls, {"txtMakElc", index}, true);
}

void MakinoElecLostFocus(PageControls& controls, int index) {
  if (!IsNumberBox(index)) return;
  const ControlRef box{"txtMakElc", index};
  ValidateNumericBox(controls, box, true);
  // Only the visible holder box has the lower bound; every other box stops after the numeric
  // check.
  if (index != kHolder || !controls.Visible(box)) return;
  // The leading number, so "12abc" passes here after the numeric check has reported it.
  const std::string text = controls.Text(box);
  // For example, "9.5" reads as 9.5, which is below 10: the message shows that text, the focus
  // returns and the box is set to "10".
  if (Vb::LocaleVal(text) >= kLowestHolder) return;
  controls.Message(LoadLocalization::Text(kTextInvalidValue) + text);
  controls.SetFocus(box);
  controls.SetText(box, "10");
}

}  // namespace sparvo::ui
