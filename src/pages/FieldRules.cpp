/*
 * Implements the shared field rules on top of the Vb helpers. Every number test goes through
 * IsNumberValue, so an empty text is never a number; callers that accept empty text decide that
 * before testing. The numeric check trims the text, leaves the trimmed text in the box and reports
 * a refusal as text 4501 followed by that text. The Apply button's enabled state is the only
 * record of unsaved changes.
 */
#include "pages/FieldRules.h"

#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

// The first `length` characters when they are a number within the limit, else the limit.
std::string CutOrLimit(std::string_view text, std::size_t length, double limit) {
  // Keeps the first `length` characters. The sign of the limit chooses the comparison: for 32000 a
  // head above it is beyond, and for -32000 a head below it is.
  const std::string_view head = text.substr(0, length);
  if (!IsLocaleNumber(head)) return Vb::Format(limit, "0");
  // Example: SetStrToInt("123456") cuts to "12345", which is a number within 32000 and is
  // returned. "99999" stays "99999" as a head, exceeds the limit and gives "32000".
  const double value = Vb::CDbl(Variant(head));
  const bool beyond = limit > 0 ? value > limit : value < limit;
  return beyond ? Vb::Format(limit, "0") : std::string(head);
}

}  // namespace

bool IsLocaleNumber(std::string_view text) {
  return IsNumberValue(Variant(text));
}

bool IsNumberValue(const Variant& value) {
  return !value.isEmpty() && Vb::IsNumeric(value);
}

NumericCheck CheckNumericText(std::string_view text, bool emptyAllowed) {
  NumericCheck check;
  check.text = Vb::Trim(text);
  // An empty text is judged by emptyAllowed alone, because IsLocaleNumber never accepts it.
  check.ok = check.text.empty() ? emptyAllowed : IsLocaleNumber(check.text);
  if (!check.ok) check.message = LoadLocalization::Text(kTextInvalidValue) + check.text;
  return check;
}

bool ValidateNumericBox(PageControls& controls, ControlRef box, bool emptyAllowed) {
  const std::string text = controls.Text(box);
  const NumericCheck check = CheckNumericText(text, emptyAllowed);
  // The box is rewritten only when trimming removed blanks.
  if (check.text != text) controls.SetText(box, check.text);
  if (check.ok) return true;
  controls.Message(check.message);
  // A hidden box cannot take the focus, so the message is shown without moving it.
  if (controls.Visible(box)) controls.SetFocus(box);
  return false;
}

std::string DisplayText(const Variant& value, DisplayFormat format) {
  if (value.isEmpty() || value.isNull()) return "";
  switch (format) {
    case DisplayFormat::Fixed4:
      return Vb::Format(value, "0.0000");
    case DisplayFormat::Count:
      return Vb::Format(value, "#");
    case DisplayFormat::AsStored:
      break;
  }
  return Vb::CStr(value);
}

std::string ShownItemKey(std::string_view tag, std::string_view nodeText,
                         std::string_view parentText) {
  // Example: location "L1" under electrode "E1" is keyed "E1:L1".
  if (tag == "Location") return std::string(parentText) + ":" + std::string(nodeText);
  return std::string(nodeText);
}

std::string RestoreText(const SPVItem& item, std::string_view attribute, DisplayFormat format) {
  const auto parameter = item.Params->Find(attribute);
  return parameter ? DisplayText(parameter->Value, format) : "";
}

std::string SetStrToInt(std::string_view text) {
  if (!IsLocaleNumber(text)) return std::string(text);
  const double value = Vb::CDbl(Variant(text));
  // The value is tested as a whole and the cut only afterwards. "40000.5" keeps "40000", which is
  // still above 32000 and becomes "32000".
  if (value > 32000) return CutOrLimit(text, 5, 32000);
  if (value < -32000) return CutOrLimit(text, 6, -32000);
  return std::string(text);
}

std::optional<double> TextBoxToDouble(std::string_view text) {
  // Unlike IsLocaleNumber, an empty box reads here as the number 0.
  if (text.empty()) return 0.0;
  if (!IsLocaleNumber(text)) return std::nullopt;
  return Vb::CDbl(Variant(text));
}

void MarkChanged(PageControls& controls) {
  controls.SetEnabled(kApplyButton, true);
}

}  // namespace sparvo::ui
