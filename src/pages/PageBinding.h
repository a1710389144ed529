#pragma once

// A page as data: one row per control binds it to an attribute of the shown node's item, with how
// it loads, how it saves into Value and how it saves into DefaultVal (Save As Default). One
// interpreter runs every page; what a table cannot say is a named hook beside it.
//
// Missing values: a row whose attribute the item lacks loads as an empty field (a combo without a
// chosen entry) and saves nothing, so no field ever shows the previous node's value; a page that
// runs field by field with errors ignored leaves such a field as it was (MissingValue::Skipped).

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "model/ItemModel.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

enum class Load {
  NotLoaded,
  ItemName,  // the item's name, untrimmed (no attribute)
  AsText,    // the value as text
  Fixed4,    // "0.0000" when the value is a number, else its text unchanged
  // "0.0000" of the value when it is a number, else of the default when that is one, else "".
  Fixed4OrDefault,
  // As Fixed4OrDefault; falling back to the default also copies it into the value.
  Fixed4OrDefaultCopied,
  // The entry equal to the value (both trimmed, case counts), else to the default, else none.
  ChooseEntry,
  FillChooseEntry,  // the list rebuilt from the attribute's value list, then as ChooseEntry
  // The list rebuilt, no entry chosen; a failed fill shows text 4518 followed by the attribute.
  FillOnly,
  // As ChooseEntry, but with neither entry the list keeps the entry it had.
  ChooseEntryOrKeep,
  // A combo that takes typed text: the value's entry, else the value as typed when it is not
  // blank, else the default's entry, else the empty text (LoadEditableCombo).
  EntryOrTyped,
  // As FillChooseEntry; a failed fill shows text 4518 followed by the attribute first.
  FillChooseEntryReported,
  // An option group (the row's control names the array; its index column is the number of
  // options): the option of the value's code, counted from 0 or from 1; when the value is no
  // code of the group, the option of the default's code; when that is none either, the options
  // stay as they are.
  OptionCodeFrom0,
  OptionCodeFrom1,
  // The list position the value gives, rounded to a whole number (-1 or no position: none).
  EntryAtIndex,
  // "0.0000" of the component item's value of the attribute (the page's item is not read).
  ComponentFixed4,
  ItemNameTrimmed,   // the item's name without surrounding blanks (no attribute)
  AsTextTrimmed,     // the value as text, without surrounding blanks
  AsTextOrItemName,  // the value as text; when that is blank, the item's name trimmed
  // Counts from the tree, never read from the attribute: a component's electrodes (those of its
  // UCS children) and an item's own children (an electrode's locations).
  ElectrodeCount,
  ChildCount,
  InfoField,  // the information of a "count,info" value: its second ","-separated field
};

enum class Save {
  NotSaved,
  Text,         // the field's text as it is
  TextTrimmed,  // without surrounding blanks
  // A list-only combo's chosen entry; nothing is stored while no entry is chosen.
  ChosenEntry,
  ChosenEntryTrimmed,
  TypedText,          // a combo that takes typed text: its text as it is
  Number,             // a double; the empty field gives 0
  NumberOrEmpty,      // a double; the empty field gives the empty text
  NumberUnlessEmpty,  // a double; the empty field stores nothing
  Integer16,          // a 16-bit integer, halves to the even neighbour; the empty field gives 0
  // The text formatted "0.0000": a text that is no number is stored unchanged, "" stays "".
  Fixed4Text,
  // An option group's chosen option as a 16-bit code: its index, or its index plus 1; nothing
  // is stored while no option is chosen.
  OptionCode0,
  OptionCode1,
  ChosenIndex,  // the chosen list position as a 16-bit integer, -1 for none
  // A "count,info" value: this field's text trimmed, ",", the next row's field's text trimmed.
  CountAndInfo,
};
// A number save whose text is no number (or out of range) stores nothing: the stored value stays.

// The machines a row applies to, by the chosen machine family.
enum class Machines {
  All,
  NotAgie,        // not "AGIE (WINSTAT)"
  NotMitsubishi,  // not "MITSUBISHI"
  // Not "MITSUBISHI", unless its output kind is the NC program.
  NotMitsubishiUnlessNc,
  NotNcOutput,  // the Mitsubishi output kind is not the NC program (an EPX version)
};

struct PageBinding {
  std::string_view control;
  int index;
  std::string_view attribute;
  Load load;
  Save value;       // into Parameter.Value
  Save defaultVal;  // into Parameter.DefaultVal
  Machines loadFor;
  Machines saveFor;
};

enum class SaveInto { Value, DefaultVal };

// What a load does with a row whose attribute the item lacks.
enum class MissingValue {
  Cleared,  // the field is emptied (a list loses its choice)
  Skipped,  // the field keeps what it shows: the page runs field by field, errors ignored
};

// What the rows' machine conditions are decided on.
struct PageContext {
  std::string machine;        // the chosen machine family (ChosenMachine)
  bool mitsubishiNc = false;  // the component's Mitsubishi output kind is "*.NC"
  MissingValue missing = MissingValue::Cleared;
};

// The context of the shown page: the chosen machine (ChosenMachine), the output kind and the rule
// for missing values as given.
PageContext ContextOf(const PageControls& controls, bool mitsubishiNc = false,
                      MissingValue missing = MissingValue::Cleared);
// What a save into `target` writes: the parameter's Value or its DefaultVal.
Variant& Target(Parameter& parameter, SaveInto target);

void LoadPage(std::span<const PageBinding> page, PageControls& controls, SPVItem& item,
              const PageContext& context);
void SavePage(std::span<const PageBinding> page, const PageControls& controls, SPVItem& item,
              const PageContext& context, SaveInto target);

// A page that is its table alone: its loader, its saver into Value and its saver into
// DefaultVal (both give true).
template <std::span<const PageBinding> (*Table)()>
struct TablePage {
  static void Init(PageControls& controls, SPVItem& item, const PageContext& context) {
    LoadPage(Table(), controls, item, context);
  }
  static bool SaveData(const PageControls& controls, SPVItem& item, const PageContext& context) {
    SavePage(Table(), controls, item, context, SaveInto::Value);
    return true;
  }
  static bool SaveDefaults(const PageControls& controls, SPVItem& item,
                           const PageContext& context) {
    SavePage(Table(), controls, item, context, SaveInto::DefaultVal);
    return true;
  }
};

// Clears the control and puts each entry at the position of its ValueIndex, in the list's order;
// false at the first entry whose position is beyond the next free one, or without a list, keeping
// the entries added before.
bool FillComboFromValueList(PageControls& controls, ControlRef combo,
                            const std::shared_ptr<ValueList>& list);

// An editable combo shows the value's entry, else the value as typed, else (for a blank value)
// the default's entry, else the empty text; never what the previous node left in it. Without the
// parameter it shows the empty text.
void LoadEditableCombo(PageControls& controls, ControlRef combo, const Parameter* parameter);

// Chooses the first entry equal to the text, both without surrounding blanks, letter case
// counting; false and no change when none is (an empty text included).
bool SelectComboItemByText(PageControls& controls, ControlRef combo, std::string_view text);

}  // namespace sparvo::ui
