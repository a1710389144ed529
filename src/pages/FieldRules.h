#pragma once

// The common rules of the field checks and of change tracking, as plain functions: the numeric
// check and the text it leaves in the field, the display formats, the integer clamp and the Apply
// button as the one record of unsaved changes. Showing a message and moving the focus is the
// window's part.

#include <optional>
#include <string>
#include <string_view>

#include "model/ItemModel.h"
#include "pages/PageControls.h"
#include "util/Variant.h"

namespace sparvo::ui {

// The outcome of the numeric check on a field's text.
struct NumericCheck {
  bool ok = false;
  std::string text;     // what the field holds afterwards: the text without surrounding blanks
  std::string message;  // when refused: text 4501 directly followed by the rejected text
};

// A number in the user's locale; the empty text is none.
bool IsLocaleNumber(std::string_view text);
// A value that is a number. Empty counts as one to the run time, but a field must not show
// "0.0000" for a value that was never set: here it is none.
bool IsNumberValue(const Variant& value);

// A text without surrounding blanks passes when it is a number in the user's locale, or when it
// is empty and empty is allowed.
NumericCheck CheckNumericText(std::string_view text, bool emptyAllowed);

// The numeric check on a box: its text is trimmed in place; a refusal shows text 4501 followed by
// the text and moves the focus into the box when it is visible. True when the text passes.
bool ValidateNumericBox(PageControls& controls, ControlRef box, bool emptyAllowed);

enum class DisplayFormat {
  AsStored,  // the value as text
  Fixed4,    // "0.0000" in the user's locale; no number and empty pass unchanged
  Count,     // "#": a whole number, 0 as the empty text
};

// The value as a field of that format shows it; Empty and Null show "".
std::string DisplayText(const Variant& value, DisplayFormat format);

// The key of the shown node's item in gItems. A location node shows only its own name, so its
// item is keyed by the parent node's text, ":" and its text; the other levels by the node's text.
std::string ShownItemKey(std::string_view tag, std::string_view nodeText,
                         std::string_view parentText);

// What a refused field shows again: the stored Value of its attribute in the shown node's item,
// in the field's format; "" when the item has no such parameter.
std::string RestoreText(const SPVItem& item, std::string_view attribute, DisplayFormat format);

// The integer clamp to plus or minus 32000. Text that is empty or no number comes back
// unchanged; above the limit the first five characters are kept when they are a number within
// it, else "32000"; below it the first six characters, else "-32000".
std::string SetStrToInt(std::string_view text);

// A number field's text as a double: 0 for the empty text, nothing for a text that is no number.
std::optional<double> TextBoxToDouble(std::string_view text);

// The Apply button cmd_Array(1): enabled while there are changes the host has not received.
inline constexpr ControlRef kApplyButton{"cmd_Array", 1};

// Marks the set-up changed; does nothing else.
void MarkChanged(PageControls& controls);

// Loading a page raises the controls' change events, which mark the set-up changed; loaders run
// inside this guard, which puts the Apply button back as it found it.
class ScopedApplyState {
 public:
  explicit ScopedApplyState(PageControls& controls)
      : controls_(controls), enabled_(controls.Enabled(kApplyButton)) {}
  ~ScopedApplyState() { controls_.SetEnabled(kApplyButton, enabled_); }
  ScopedApplyState(const ScopedApplyState&) = delete;
  ScopedApplyState& operator=(const ScopedApplyState&) = delete;

 private:
  PageControls& controls_;
  bool enabled_;
};

}  // namespace sparvo::ui
