/*
 * Handles the position table's Validate, GotFocus, LostFocus and Change events and the Calculate Z
 * buttons. The Validate handlers check a box's text, show it "0.0000" or bring back the location
 * item's stored value, and return the event's Cancel. LostFocus formats the box. For the Z column
 * it first applies the order rule: WarnZOrder shows a message and moves the focus back, while on
 * the "MITSUBISHI" machine MarkZOrder colours the boxes that break the rule red. The shared
 * gPosEditing flag is set by a warning and cleared on GotFocus or by the next check, so a
 * warning's own focus move does not raise another.
 */
#include "pages/PositionFields.h"

#include <cmath>
#include <string>
#include <string_view>

#include "model/Globals.h"
#include "pages/FieldRules.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

// The column index of Z in every row; only this column has an order rule.
constexpr int kZ = 2;
// Stored attributes by axis index 0-3, read back when a box's text is refused; for Start Z the
// caller's attribute is used instead.
constexpr std::string_view kStartAttributes[] = {"SPARVO::StartX", "SPARVO::StartY",
                                                 "SPARVO::StartZ", "SPARVO::StartCAng"};
constexpr std::string_view kIniAttributes[] = {"SPARVO::IniX", "SPARVO::IniY", "SPARVO::IniZ",
                                               "SPARVO::IniCAng"};

constexpr ControlRef Start(int index) {
  return {"txtStartPos", index};
}
constexpr ControlRef End(int index) {
  return {"txtEndPos", index};
}
constexpr ControlRef Ini(int index) {
  return {"txtIniPos", index};
}

// The index must be 0-3; nothing here checks it.
std::string_view AttributeAt(const std::string_view (&attributes)[4], int index) {
  return attributes[static_cast<std::size_t>(index)];
}

std::string Fixed4(const std::string& text) {
  return DisplayText(Variant(text), DisplayFormat::Fixed4);
}

// The order rules read the leading number of a box, with the separator the numeric check takes.
double LeadingNumber(const PageControls& controls, ControlRef box) {
  return Vb::LocaleVal(controls.Text(box));
}

bool IsEmpty(const PageControls& controls, ControlRef box) {
  return Vb::Trim(controls.Text(box)).empty();
}

bool IsMitsubishi(const PageControls& controls) {
  return ChosenMachine(controls) == "MITSUBISHI";
}

enum class ZBox { Start, End, Ini };

// The warning of an order rule: the focus goes back to the box left, and the flag keeps that
// move from checking the rules again.
void Warn(PageControls& controls, std::int32_t text, ControlRef box) {
  controls.Message(LoadLocalization::Text(text));
  gPosEditing = true;
  controls.SetFocus(box);
}

// A set flag means this call follows a warning's own focus move, so it is cleared and nothing is
// checked; one warning never chains into another.
void WarnZOrder(PageControls& controls, ZBox left) {
  if (gPosEditing) {
    gPosEditing = false;
    return;
  }
  const double start = LeadingNumber(controls, Start(kZ));
  const double end = LeadingNumber(controls, End(kZ));
  const double ini = LeadingNumber(controls, Ini(kZ));
  // Example: Start Z 5 and End Z 10 give the Start-above-End warning. Start Z 10, End Z 5 and Ini
  // Z 8, with the Ini box visible and enabled, give the Ini warning. Either way the focus returns
  // to Start Z.
  switch (left) {
    case ZBox::Start:
      if (start < end) {
        Warn(controls, kTextEnterStartAboveEnd, Start(kZ));
      } else if (controls.Visible(Ini(kZ)) && controls.Enabled(Ini(kZ)) && ini < start) {
        Warn(controls, kTextEnterIniAboveStart, Start(kZ));
      }
      break;
    case ZBox::End:
      // Leaving End Z warns only when Start Z holds text, so filling End first raises nothing.
      if (!IsEmpty(controls, Start(kZ)) && start < end) {
        Warn(controls, kTextEnterStartAboveEnd, End(kZ));
      }
      break;
    case ZBox::Ini:
      if (ini < start) Warn(controls, kTextEnterIniAboveStart, Ini(kZ));
      break;
  }
}

// The "MITSUBISHI" page marks the boxes out of order instead of warning.
void MarkZOrder(PageControls& controls, ZBox left) {
  const double start = LeadingNumber(controls, Start(kZ));
  const double end = LeadingNumber(controls, End(kZ));
  const double ini = LeadingNumber(controls, Ini(kZ));
  const auto mark = [&](ControlRef box, bool red) { controls.SetTextRed(box, red); };
  switch (left) {
    case ZBox::Start:
      // Start and End share one mark, and a broken Ini rule then turns Start red too; Start 10,
      // End 5, Ini 8 leaves End clear and Start and Ini red.
      mark(Start(kZ), start < end);
      mark(End(kZ), start < end);
      if (ini < start) {
        mark(Start(kZ), true);
        mark(Ini(kZ), true);
      } else {
        mark(Ini(kZ), false);
      }
      break;
    case ZBox::End:
      if (!IsEmpty(controls, Start(kZ)) && start < end) {
        mark(End(kZ), true);
        mark(Start(kZ), true);
      } else {
        mark(End(kZ), false);
        // Start is cleared only when the Ini rule also holds, so it stays red while either rule is
        // broken.
        if (start <= ini) mark(Start(kZ), false);
      }
      break;
    case ZBox::Ini:
      if (ini >= start) {
        mark(Ini(kZ), false);
        // Likewise Start stays red here while the End rule is still broken.
        if (start >= end) mark(Start(kZ), false);
      } else {
        mark(Ini(kZ), true);
        mark(Start(kZ), true);
      }
      break;
  }
}

void LeavePosition(PageControls& controls, ControlRef box, ZBox row) {
  if (box.index == kZ) {
    if (IsMitsubishi(controls)) {
      MarkZOrder(controls, row);
    } else {
      WarnZOrder(controls, row);
    }
  }
  // Formatted only after the rule, which reads the text as typed.
  controls.SetText(box, Fixed4(controls.Text(box)));
}

}  // namespace

bool ValidateStartPos(PageControls& controls, int index, const SPVItem& location,
                      std::string_view zAttribute) {
  const ControlRef box = Start(index);
  // Valid text is formatted; refused text is replaced by the stored value in the same format.
  if (ValidateNumericBox(controls, box, true)) {
    controls.SetText(box, Fixed4(controls.Text(box)));
  } else {
    const std::string_view attribute =
        index == kZ ? zAttribute : AttributeAt(kStartAttributes, index);
    controls.SetText(box, RestoreText(location, attribute, DisplayFormat::Fixed4));
  }
  // A stored value that is no number is refused again and keeps the focus.
  return !ValidateNumericBox(controls, box, true);
}

bool ValidateEndPos(PageControls& controls, int index) {
  return !ValidateNumericBox(controls, End(index), true);
}

bool ValidateIniPos(PageControls& controls, int index, const SPVItem& location) {
  const ControlRef box = Ini(index);
  // Unlike the Start row, a refused Ini text always cancels, so the box keeps the focus even after
  // its value is restored.
  if (ValidateNumericBox(controls, box, true)) {
    controls.SetText(box, Fixed4(controls.Text(box)));
    return false;
  }
  controls.SetText(
      box, RestoreText(location, AttributeAt(kIniAttributes, index), DisplayFormat::Fixed4));
  return true;
}

bool ValidateBurnDepth(PageControls& controls, int index) {
  return !ValidateNumericBox(controls, {"txtDelta", index}, true);
}

void PositionGotFocus() {
  gPosEditing = false;
}

void StartPosLostFocus(PageControls& controls, int index) {
  LeavePosition(controls, Start(index), ZBox::Start);
}

void EndPosLostFocus(PageControls& controls, int index) {
  LeavePosition(controls, End(index), ZBox::End);
}

void IniPosLostFocus(PageControls& controls, int index) {
  LeavePosition(controls, Ini(index), ZBox::Ini);
}

namespace {

void ShowDelta(PageControls& controls, int index) {
  const std::string start = controls.Text(Start(index));
  const std::string end = controls.Text(End(index));
  // An axis where either box holds no number keeps its Delta text.
  if (!IsLocaleNumber(start) || !IsLocaleNumber(end)) return;
  // Example: Start 12.5 and End 2 show 10.5; which of the two is larger does not matter.
  const double delta = std::fabs(Vb::CDbl(Variant(start)) - Vb::CDbl(Variant(end)));
  controls.SetText({"txtDeltaPos", index}, Vb::GeneralNumber(delta));
}

}  // namespace

void StartPosChange(PageControls& controls, int index) {
  MarkChanged(controls);
  ShowDelta(controls, index);
}

void ShowDeltaRow(PageControls& controls) {
  // Derived from what the page shows: no edit of the user's.
  const ScopedApplyState keepApply(controls);
  for (int index = 0; index <= 3; ++index) ShowDelta(controls, index);
}

void CalcZClick(PageControls& controls, int index, const SPVItem& location) {
  if (index == 0) {
    // Example: End Z 1.5 and burn depth 2 give Start Z 3.5. The LostFocus step then checks it
    // against End and Ini and shows it as "0.0000".
    const double startZ =
        LeadingNumber(controls, End(kZ)) + LeadingNumber(controls, {"txtDelta", 0});
    controls.SetText(Start(kZ), Vb::GeneralNumber(startZ));
    StartPosLostFocus(controls, kZ);
    return;
  }
  controls.SetText(End(kZ), RestoreText(location, "SPARVO::EndZ", DisplayFormat::Fixed4));
  controls.SetFocus(Start(kZ));
}

}  // namespace sparvo::ui
