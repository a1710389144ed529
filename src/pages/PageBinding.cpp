/*
 * Runs every binding-table page. LoadPage walks the rows in order and fills each control from the
 * item's attribute, the item tree or the root component. SavePage walks them again and writes each
 * control's value into the attribute's Value or DefaultVal. A row runs only when its machine
 * column applies to the PageContext, which ContextOf builds from the chosen machine and the NC
 * flag. Saving never creates an attribute and leaves it untouched when the control holds no
 * storable value, so a refused text keeps the old one. The combo helpers fill lists from value
 * lists and select entries by trimmed text.
 */
#include "pages/PageBinding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "model/Globals.h"
#include "pages/FieldRules.h"
#include "util/FormUtils.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

// Machine names are compared exactly. NotMitsubishiUnlessNc blocks a Mitsubishi row only without
// the NC program. NotNcOutput ignores the machine and blocks any row while the NC flag is set.
bool Applies(Machines machines, const PageContext& context) {
  switch (machines) {
    case Machines::All:
      return true;
    case Machines::NotAgie:
      return context.machine != "AGIE (WINSTAT)";
    case Machines::NotMitsubishi:
      return context.machine != "MITSUBISHI";
    case Machines::NotMitsubishiUnlessNc:
      return context.machine != "MITSUBISHI" || context.mitsubishiNc;
    case Machines::NotNcOutput:
      return !context.mitsubishiNc;
  }
  // Reached only for a value outside the enum.
  return false;
}

std::string TextOf(const Variant& value) {
  return DisplayText(value, DisplayFormat::AsStored);
}

// When neither text matches a trimmed entry, or both are blank, the selection is cleared. The
// entries are not filled here.
void ChooseEntry(PageControls& controls, ControlRef combo, const Parameter& parameter) {
  if (SelectComboItemByText(controls, combo, TextOf(parameter.Value))) return;
  if (SelectComboItemByText(controls, combo, TextOf(parameter.DefaultVal))) return;
  controls.SelectEntry(combo, -1);
}

// The electrodes under a component: the children of its UCS children.
int ElectrodeCountOf(const SPVItem& component) {
  int count = 0;
  // Each UCS relation only names its child, so the child is looked up in the global items. A name
  // that is not found adds nothing. For example, two UCS with 3 and 2 children give 5.
  for (const auto& ucs : *component.Relations) {
    if (const auto child = gItems->Find(ucs->ItemName)) count += child->Relations->Count();
  }
  return count;
}

// The rows that read the tree instead of an attribute; false for the others.
bool LoadFromTree(const PageBinding& row, PageControls& controls, const SPVItem& item) {
  const ControlRef control{row.control, row.index};
  switch (row.load) {
    case Load::ItemName:
      controls.SetText(control, item.ItemName);
      return true;
    case Load::ItemNameTrimmed:
      controls.SetText(control, Vb::Trim(item.ItemName));
      return true;
    case Load::ElectrodeCount:
      controls.SetText(control, std::to_string(ElectrodeCountOf(item)));
      return true;
    case Load::ChildCount:
      controls.SetText(control, std::to_string(item.Relations->Count()));
      return true;
    default:
      return false;
  }
}

// The code of a value that is one of the group's codes, compared as numbers.
std::optional<int> GroupCode(const Variant& value, int base, int options) {
  // The accepted codes run from base to base + options - 1, compared exactly. For example, base 1
  // with 3 options accepts 1, 2 and 3, but not 2.5 or 4.
  if (!IsNumberValue(value)) return std::nullopt;
  const double number = Vb::CDbl(value);
  for (int code = base; code < base + options; ++code) {
    if (number == code) return code;
  }
  return std::nullopt;
}

void ChooseOptionByCode(PageControls& controls, const PageBinding& row,
                        const Parameter& parameter) {
  // Here row.index is the number of options, not a control index. The selected option is the code
  // minus the base, so code 2 in a group counted from 1 selects option 1. When neither Value nor
  // DefaultVal is a code, the group is left as it was.
  const int base = row.load == Load::OptionCodeFrom0 ? 0 : 1;
  auto code = GroupCode(parameter.Value, base, row.index);
  if (!code) code = GroupCode(parameter.DefaultVal, base, row.index);
  if (code) controls.SelectOption(row.control, *code - base);
}

void ChooseEntryIndex(PageControls& controls, ControlRef combo, const Variant& value) {
  int position = -1;
  if (IsNumberValue(value)) {
    // Rounding halves to even, so 1.5 and 2.5 both choose entry 2. A non-number or a position
    // outside the entries clears the selection.
    const double rounded = std::nearbyint(Vb::CDbl(value));
    if (rounded >= 0 && rounded < static_cast<double>(controls.Entries(combo).size())) {
      position = static_cast<int>(rounded);
    }
  }
  controls.SelectEntry(combo, position);
}

void LoadRow(const PageBinding& row, PageControls& controls, SPVItem& item, MissingValue missing) {
  const ControlRef control{row.control, row.index};
  if (LoadFromTree(row, controls, item)) return;
  // This reads the root component named gRootName, not the item being loaded. A missing component
  // or attribute shows empty text.
  if (row.load == Load::ComponentFixed4) {
    const auto component = gItems ? gItems->Find(gRootName) : nullptr;
    const auto parameter = component ? component->Params->Find(row.attribute) : nullptr;
    controls.SetText(control,
                     parameter ? DisplayText(parameter->Value, DisplayFormat::Fixed4) : "");
    return;
  }
  const auto parameter = item.Params->Find(row.attribute);
  const bool isList = row.load == Load::ChooseEntry || row.load == Load::FillChooseEntry ||
                      row.load == Load::FillOnly || row.load == Load::ChooseEntryOrKeep ||
                      row.load == Load::FillChooseEntryReported || row.load == Load::EntryAtIndex ||
                      row.load == Load::EntryOrTyped;
  // With MissingValue::Skipped the control keeps what it shows. Otherwise option groups stay as
  // they are, the fill-only combos report the missing values with the attribute name, other combos
  // select nothing and text boxes are cleared.
  if (!parameter) {
    if (missing == MissingValue::Skipped) return;
    if (row.load == Load::OptionCodeFrom0 || row.load == Load::OptionCodeFrom1) return;
    if (row.load == Load::FillOnly || row.load == Load::FillChooseEntryReported) {
      controls.Message(LoadLocalization::Text(kTextMissingValues) + std::string(row.attribute));
    } else if (isList) {
      controls.SelectEntry(control, -1);
    } else {
      controls.SetText(control, "");
    }
    return;
  }
  // Tree rows have already returned above, and LoadPage never passes NotLoaded rows, so these
  // cases only complete the switch.
  switch (row.load) {
    case Load::NotLoaded:
    case Load::ItemName:
    case Load::ComponentFixed4:
    case Load::ItemNameTrimmed:
    case Load::ElectrodeCount:
    case Load::ChildCount:
      return;
    case Load::AsText:
      controls.SetText(control, TextOf(parameter->Value));
      return;
    case Load::AsTextTrimmed:
      controls.SetText(control, Vb::Trim(TextOf(parameter->Value)));
      return;
    case Load::AsTextOrItemName: {
      const std::string text = TextOf(parameter->Value);
      // A blank or all-space value shows the trimmed item name; any other value is shown
      // untrimmed.
      controls.SetText(control, Vb::Trim(text).empty() ? Vb::Trim(item.ItemName) : text);
      return;
    }
    case Load::InfoField:
      // Only field 2 of the comma-separated stored text is shown, the part the CountAndInfo save
      // puts after the comma.
      controls.SetText(control, Utils::GetDelimitedField(TextOf(parameter->Value), ",", 2));
      return;
    case Load::Fixed4:
      controls.SetText(control, DisplayText(parameter->Value, DisplayFormat::Fixed4));
      return;
    case Load::Fixed4OrDefault:
    case Load::Fixed4OrDefaultCopied:
      if (IsNumberValue(parameter->Value)) {
        controls.SetText(control, DisplayText(parameter->Value, DisplayFormat::Fixed4));
      } else if (IsNumberValue(parameter->DefaultVal)) {
        controls.SetText(control, DisplayText(parameter->DefaultVal, DisplayFormat::Fixed4));
        // The copying variant also writes the default into Value, so loading changes the item.
        if (row.load == Load::Fixed4OrDefaultCopied) parameter->Value = parameter->DefaultVal;
      } else {
        controls.SetText(control, "");
      }
      return;
    case Load::FillChooseEntry:
      FillComboFromValueList(controls, control, parameter->CmbxValList);
      // The combo is first filled from the attribute's value list and then selects like
      // ChooseEntry.
      [[fallthrough]];
    case Load::ChooseEntry:
      ChooseEntry(controls, control, *parameter);
      return;
    case Load::FillOnly:
    case Load::FillChooseEntryReported:
      // An incomplete list still leaves the entries gathered so far in the combo.
      if (!FillComboFromValueList(controls, control, parameter->CmbxValList)) {
        controls.Message(LoadLocalization::Text(kTextMissingValues) + std::string(row.attribute));
      }
      if (row.load == Load::FillChooseEntryReported) ChooseEntry(controls, control, *parameter);
      return;
    case Load::OptionCodeFrom0:
    case Load::OptionCodeFrom1:
      ChooseOptionByCode(controls, row, *parameter);
      return;
    case Load::EntryAtIndex:
      ChooseEntryIndex(controls, control, parameter->Value);
      return;
    case Load::EntryOrTyped:
      LoadEditableCombo(controls, control, parameter.get());
      return;
    // Unlike ChooseEntry, no match leaves the current selection as it is.
    case Load::ChooseEntryOrKeep:
      if (!SelectComboItemByText(controls, control, TextOf(parameter->Value))) {
        SelectComboItemByText(controls, control, TextOf(parameter->DefaultVal));
      }
      return;
  }
}

// The value a row stores, or nothing when it stores none. `next` is the following row's field.
std::optional<Variant> SavedValue(Save kind, const PageControls& controls, ControlRef control,
                                  std::optional<ControlRef> next) {
  const auto number = [&]() { return TextBoxToDouble(controls.Text(control)); };
  switch (kind) {
    case Save::NotSaved:
      return std::nullopt;
    case Save::CountAndInfo:
      // At the table's last row there is no next field, so nothing is stored.
      if (!next) return std::nullopt;
      return Variant(Vb::Trim(controls.Text(control)) + "," + Vb::Trim(controls.Text(*next)));
    case Save::Fixed4Text:
      return Variant(DisplayText(Variant(controls.Text(control)), DisplayFormat::Fixed4));
    case Save::Text:
    case Save::TypedText:
      return Variant(controls.Text(control));
    case Save::TextTrimmed:
      return Variant(Vb::Trim(controls.Text(control)));
    case Save::ChosenEntry:
    case Save::ChosenEntryTrimmed: {
      // With no chosen entry nothing is stored and the old value stays. The stored text is the
      // combo's shown text.
      if (controls.SelectedEntry(control) < 0) return std::nullopt;
      const std::string text = controls.Text(control);
      return Variant(kind == Save::ChosenEntry ? text : Vb::Trim(text));
    }
    case Save::Number:
      if (auto n = number()) return Variant(*n);
      return std::nullopt;
    case Save::NumberOrEmpty:
      // Only exactly empty text stores the empty text; spaces or "abc" store nothing.
      if (controls.Text(control).empty()) return Variant("");
      if (auto n = number()) return Variant(*n);
      return std::nullopt;
    case Save::NumberUnlessEmpty:
      // Empty text stores nothing here, so clearing the box keeps the old number.
      if (controls.Text(control).empty()) return std::nullopt;
      if (auto n = number()) return Variant(*n);
      return std::nullopt;
    case Save::Integer16: {
      const auto n = number();
      if (!n) return std::nullopt;
      // The number rounds half to even and is stored only within -32768 to 32767. For example,
      // "2.5" stores 2 and "40000" stores nothing.
      const double rounded = std::nearbyint(*n);
      if (rounded < std::numeric_limits<std::int16_t>::min() ||
          rounded > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
      }
      return Variant(static_cast<std::int16_t>(rounded));
    }
    case Save::OptionCode0:
    case Save::OptionCode1: {
      // The option group is read by its name. For OptionCode1, option 0 is stored as code 1,
      // mirroring ChooseOptionByCode.
      const int chosen = controls.SelectedOption(control.name);
      if (chosen < 0) return std::nullopt;
      return Variant(static_cast<std::int16_t>(chosen + (kind == Save::OptionCode1 ? 1 : 0)));
    }
    case Save::ChosenIndex:
      // With no chosen entry this stores -1.
      return Variant(static_cast<std::int16_t>(controls.SelectedEntry(control)));
  }
  return std::nullopt;
}

}  // namespace

PageContext ContextOf(const PageControls& controls, bool mitsubishiNc, MissingValue missing) {
  return {.machine = ChosenMachine(controls), .mitsubishiNc = mitsubishiNc, .missing = missing};
}

Variant& Target(Parameter& parameter, SaveInto target) {
  return target == SaveInto::Value ? parameter.Value : parameter.DefaultVal;
}

void LoadPage(std::span<const PageBinding> page, PageControls& controls, SPVItem& item,
              const PageContext& context) {
  for (const PageBinding& row : page) {
    // NotLoaded rows exist only to save and are skipped here, whatever their machine column says.
    if (row.load != Load::NotLoaded && Applies(row.loadFor, context)) {
      LoadRow(row, controls, item, context.missing);
    }
  }
}

void SavePage(std::span<const PageBinding> page, const PageControls& controls, SPVItem& item,
              const PageContext& context, SaveInto target) {
  for (std::size_t i = 0; i < page.size(); ++i) {
    const PageBinding& row = page[i];
    const Save kind = target == SaveInto::Value ? row.value : row.defaultVal;
    // The save kind depends on the target, so a row can save its Value and DefaultVal differently.
    if (kind == Save::NotSaved || !Applies(row.saveFor, context)) continue;
    const auto parameter = item.Params->Find(row.attribute);
    if (!parameter) continue;
    std::optional<ControlRef> next;
    // The next row's control is passed whether or not that row itself would run; only CountAndInfo
    // uses it.
    if (i + 1 < page.size()) next = ControlRef{page[i + 1].control, page[i + 1].index};
    auto saved = SavedValue(kind, controls, {row.control, row.index}, next);
    if (!saved) continue;
    Target(*parameter, target) = std::move(*saved);
  }
}

bool FillComboFromValueList(PageControls& controls, ControlRef combo,
                            const std::shared_ptr<ValueList>& list) {
  std::vector<std::string> entries;
  bool complete = list != nullptr;
  if (list) {
    for (const auto& entry : *list) {
      // Each entry is inserted at its ValueIndex, so an index may be at most the count gathered so
      // far. For example, indexes 0 then 0 put the second entry first, while 0 then 2 stop at 2.
      // On a stop, and for a null list, the combo still receives what was gathered and false is
      // returned.
      if (entry->ValueIndex < 0 || static_cast<std::size_t>(entry->ValueIndex) > entries.size()) {
        complete = false;
        break;
      }
      entries.insert(entries.begin() + entry->ValueIndex, entry->ValueName);
    }
  }
  controls.SetEntries(combo, entries);
  return complete;
}

// A null parameter clears the text. A Value matching an entry selects it, and any other non-blank
// Value is shown as typed. Only a blank Value falls back to matching DefaultVal, and when that
// fails the text is empty.
void LoadEditableCombo(PageControls& controls, ControlRef combo, const Parameter* parameter) {
  if (!parameter) {
    controls.SetText(combo, "");
    return;
  }
  const std::string value = TextOf(parameter->Value);
  if (SelectComboItemByText(controls, combo, value)) return;
  if (!Vb::Trim(value).empty()) {
    controls.SetText(combo, value);
    return;
  }
  if (SelectComboItemByText(controls, combo, TextOf(parameter->DefaultVal))) return;
  controls.SetText(combo, "");
}

// Both sides are trimmed before comparing and the first match wins. Blank text returns false and
// leaves the selection as it was.
bool SelectComboItemByText(PageControls& controls, ControlRef combo, std::string_view text) {
  const std::string wanted = Vb::Trim(text);
  if (wanted.empty()) return false;
  const std::vector<std::string> entries = controls.Entries(combo);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (Vb::Trim(entries[i]) == wanted) {
      controls.SelectEntry(combo, static_cast<int>(i));
      return true;
    }
  }
  return false;
}

}  // namespace sparvo::ui
