/*
 * Checks single fields of the Mitsubishi pages, and of the Makino general page's workpiece box,
 * when they are typed into or left, and decides whether the NC program's fields show. Each
 * Validate function returns true to cancel leaving the field. On a refused text, most of them put
 * back the item's stored attribute through RestoreText. The work number instead only reports the
 * text and keeps the focus.
 */
#include "pages/MitsubishiFields.h"

#include <cmath>
#include <string>

#include "pages/FieldRules.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

// Kept in one list so the caller can show or hide all of the NC program's controls together.
// Entries without an index are unindexed controls.
constexpr ControlRef kNcFields[] = {
    {"frmMTSB_VerNew"}, {"lblMTBSWP", 10}, {"txtMTBSWP_ProgNo"}, {"OptNCOutput", 0},
    {"OptNCOutput", 1}, {"txtDelta", 1},   {"lblLoc", 22},
};

constexpr std::size_t kMaxDocumentPath = 250;

}  // namespace

std::span<const ControlRef> MitsubishiNcFields() {
  return kNcFields;
}

// The machine and the combo text are trimmed before comparing. The stored version is compared
// exactly.
bool MitsubishiNcFieldsShown(std::string_view machine, std::string_view versionText,
                             bool versionVisible, std::string_view storedVersion) {
  if (Vb::Trim(machine) == "MAKINO") return false;
  return Vb::Trim(versionText) == "*.NC" || (!versionVisible && storedVersion == "*.NC");
}

bool ValidateWorkpieces(PageControls& controls, const SPVItem& component) {
  const ControlRef box{"txtMTBSWP_WrkPsNo"};
  bool cancel = !ValidateNumericBox(controls, box, false);
  if (!cancel) {
    // The whole-number value, halves to the even neighbour.
    if (std::nearbyint(Vb::CDbl(Variant(controls.Text(box)))) <= 0) {
      controls.Message(LoadLocalization::Text(kTextAboveZero));
      cancel = true;
    }
    // The box is reformatted even after the above-zero refusal; the restore below then overwrites
    // it.
    controls.SetText(box, DisplayText(Variant(controls.Text(box)), DisplayFormat::Count));
  }
  if (cancel) {
    // The Makino general page shares this box, so the restore reads the attribute of whichever
    // machine is chosen.
    const bool makino = ChosenMachine(controls) == "MAKINO";
    controls.SetText(
        box, RestoreText(component, makino ? "SPV::MKNO_NO_WRK_PIECE" : "SPV::MTSB_NO_WRK_PIECE",
                         DisplayFormat::AsStored));
  }
  return cancel;
}

bool ValidateBAngle(PageControls& controls, const SPVItem& electrode) {
  const ControlRef box{"txtMTBSEl_BAngl"};
  if (ValidateNumericBox(controls, box, true)) {
    controls.SetText(box, DisplayText(Variant(controls.Text(box)), DisplayFormat::Fixed4));
    return false;
  }
  controls.SetText(box, RestoreText(electrode, "SPV::MTSB_B_ANGL", DisplayFormat::Fixed4));
  return true;
}

bool ValidateElectrodeWork(PageControls& controls) {
  const ControlRef box{"txtMTBSEl_Work"};
  const std::string text = controls.Text(box);
  // A non-number and a number outside 0 to 99 both take the same message. The text is left for the
  // user to correct.
  if (IsLocaleNumber(text)) {
    const double work = Vb::CDbl(Variant(text));
    if (work >= 0 && work <= 99) return false;
  }
  controls.Message(LoadLocalization::Text(kTextInvalidValue) + text);
  controls.SetFocus(box);
  return true;
}

bool ValidateWorkOffset(PageControls& controls, const SPVItem& location) {
  const ControlRef box{"txtMTSBLOC_WorkOffset"};
  if (!ValidateNumericBox(controls, box, true)) {
    controls.SetText(box, RestoreText(location, "SPV::MTSB_WORKOFFSET", DisplayFormat::AsStored));
  }
  // The box is checked again after the restore, so the leave is cancelled only when the restored
  // stored value is not a number either.
  return !ValidateNumericBox(controls, box, true);
}

bool TakesDocumentPath(std::string_view path) {
  // The size is counted in characters of the view: 250 is taken, 251 is refused.
  return !path.empty() && path.size() <= kMaxDocumentPath;
}

}  // namespace sparvo::ui
