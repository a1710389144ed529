/*
 * FakeControls answers every PageControls call from one State per control, keyed by name and index
 * and seeded from the main window and machine page inventories. It records messages, focus and tab
 * orders in public fields for the tests to check. A combo reads back its selected entry when one
 * is selected and its typed text otherwise, so SetText and SetEntries clear the selection.
 * ItemTree resets the model globals in its constructor and destructor and builds gItems around the
 * root "Housing", while TestTexts loads the shared string table for its lifetime, and Set, ValueOf
 * and DefaultOf add and read the parameters the pages bind to.
 */
#pragma once

// The main window's controls in memory, built from the control inventory, and a small item tree
// for the page tests. A control the inventory does not hold fails the test that touches it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/Globals.h"
#include "pages/MachineFamily.h"
#include "pages/PageControls.h"
#include "pages/inventory/MainEdmInventory.h"
#include "util/LoadLocalization.h"
#include "util/StringTable.h"
#include "util/Vb.h"

namespace sparvo::ui::test {

class FakeControls : public PageControls {
 public:
  // One record per control; each kind of control uses only the fields it needs.
  struct State {
    Kind kind = Kind::Label;
    std::string text;  // a text box's text, or what was typed into a combo
    std::vector<std::string> entries;
    int selected = -1;
    bool checked = false;
    int checkState = -1;  // -1: as `checked` says
    bool locked = false;
    bool enabled = true;
    bool visible = true;
    bool red = false;
    std::vector<std::vector<std::string>> cells;  // a grid's rows
    int row = -1, column = -1;                    // a grid's current cell
  };

  // Both inventories load into one map, so a name and index listed twice keep the later row's
  // kind, caption and flags. The caption becomes the starting text, and a hidden or never-shown
  // flag starts the control invisible.
  FakeControls() {
    for (Inventory part : {MainEdmControls(), MachinePageControls()}) {
      for (const ControlRow& row : part) {
        State& state = states_[{std::string(row.name), row.index}];
        state.kind = row.kind;
        state.text = std::string(row.caption);
        state.locked = (row.flags & kLocked) != 0;
        state.enabled = (row.flags & kDisabled) == 0;
        state.visible = (row.flags & (kHidden | kNeverShown)) == 0;
        state.checked = (row.flags & kChecked) != 0;
      }
    }
  }

  State& At(ControlRef control) {
    auto it = states_.find({std::string(control.name), control.index});
    // The message names the control as Id prints it, e.g. "txtMakElc(12)".
    if (it == states_.end()) throw std::out_of_range("no control " + Id(control));
    return it->second;
  }
  // The const reader reuses the lookup above, which only searches the map.
  const State& At(ControlRef control) const { return const_cast<FakeControls*>(this)->At(control); }

  // The user's choices.
  // The machine list holds the families in their order; the machine is chosen by its entry.
  void ChooseMachine(const std::string& machine) {
    State& list = At({"cmbxMachines"});
    list.entries.clear();
    // The entries follow the family order, so a family's value is its entry position.
    for (int i = 0; i < kMachineFamilyCount; ++i) {
      list.entries.emplace_back(MachineName(static_cast<MachineFamily>(i)));
    }
    // The lookup trims the name, but the combo text keeps it untrimmed. A name that no family
    // matches leaves nothing selected and reads back as typed.
    const auto family = FindMachineFamily(Vb::Trim(machine));
    list.selected = family ? static_cast<int>(*family) : -1;
    list.text = machine;
  }
  // Selects the matching entry. A name that is not listed leaves the selection as it was, and
  // among duplicates the last match wins.
  void Choose(ControlRef combo, const std::string& entry) {
    State& state = At(combo);
    for (std::size_t i = 0; i < state.entries.size(); ++i) {
      if (state.entries[i] == entry) state.selected = static_cast<int>(i);
    }
  }

  std::string Text(ControlRef control) const override {
    const State& state = At(control);
    // A selected entry wins over typed text.
    return state.selected >= 0 ? state.entries[static_cast<std::size_t>(state.selected)]
                               : state.text;
  }
  void SetText(ControlRef control, const std::string& text) override {
    State& state = At(control);
    state.text = text;
    // Clearing the selection lets the typed text read back through Text.
    state.selected = -1;
  }
  std::vector<std::string> Entries(ControlRef control) const override {
    return At(control).entries;
  }
  void SetEntries(ControlRef control, const std::vector<std::string>& entries) override {
    State& state = At(control);
    state.entries = entries;
    state.selected = -1;
    // New entries also drop the old typed text, so Text reads "" until something is chosen.
    state.text.clear();
  }
  int SelectedEntry(ControlRef control) const override { return At(control).selected; }
  void SelectEntry(ControlRef control, int position) override {
    State& state = At(control);
    // Positions past the end throw; negative ones are stored, so -1 clears the selection.
    if (position >= static_cast<int>(state.entries.size())) throw std::out_of_range("entry");
    state.selected = position;
  }
  bool Checked(ControlRef control) const override { return At(control).checked; }
  void SetChecked(ControlRef control, bool checked) override {
    At(control).checked = checked;
    // Set back to -1 so that CheckState follows the new checked value.
    At(control).checkState = -1;
  }
  int CheckState(ControlRef control) const override {
    const State& state = At(control);
    // E.g. after SetCheckState(c, 2), Checked is true and CheckState is 2.
    return state.checkState >= 0 ? state.checkState : (state.checked ? 1 : 0);
  }
  void SetCheckState(ControlRef control, int state) override {
    At(control).checked = state != 0;
    At(control).checkState = state;
  }
  // An option group is the set of controls sharing a name, with each button as one index. The map
  // is ordered, so this returns the lowest checked index, or -1 when none is checked.
  int SelectedOption(std::string_view group) const override {
    for (const auto& [key, state] : states_) {
      if (key.first == group && state.checked) return key.second;
    }
    return -1;
  }
  void SelectOption(std::string_view group, int index) override {
    for (auto& [key, state] : states_) {
      // Checks only the button with that index and clears the rest of the group.
      if (key.first == group) state.checked = key.second == index;
    }
  }
  bool Locked(ControlRef control) const override { return At(control).locked; }
  void SetLocked(ControlRef control, bool locked, TabOrder tabOrder) override {
    At(control).locked = locked;
    // The last tab order set for a control is kept, keyed by its Id.
    tabOrders[Id(control)] = tabOrder;
  }
  bool Enabled(ControlRef control) const override { return At(control).enabled; }
  void SetEnabled(ControlRef control, bool enabled) override { At(control).enabled = enabled; }
  bool Visible(ControlRef control) const override { return At(control).visible; }
  bool TextRed(ControlRef control) const override { return At(control).red; }
  void SetTextRed(ControlRef control, bool red) override { At(control).red = red; }
  void SetFocus(ControlRef control) override { focus = Id(control); }
  void Message(const std::string& text) override { messages.push_back(text); }
  void SetVisible(ControlRef control, bool visible) override { At(control).visible = visible; }
  void ShowPicture(ControlRef image, std::string_view imageList, int number) override {
    // Records which picture was shown as "list:number" in the image's text.
    At(image).text = std::string(imageList) + ":" + std::to_string(number);
  }

  // A grid is as wide as its widest row; SetGridRows gives new rows that width.
  int GridRows(ControlRef grid) const override { return static_cast<int>(At(grid).cells.size()); }
  void SetGridRows(ControlRef grid, int rows) override {
    State& state = At(grid);
    // Growing adds rows as wide as the widest row, so a grid with no rows yet gets empty rows.
    // Asking for fewer rows drops the last ones.
    state.cells.resize(static_cast<std::size_t>(rows),
                       std::vector<std::string>(static_cast<std::size_t>(GridColumns(grid))));
  }
  int GridColumns(ControlRef grid) const override {
    std::size_t columns = 0;
    for (const auto& row : At(grid).cells) columns = std::max(columns, row.size());
    return static_cast<int>(columns);
  }
  std::string CellText(ControlRef grid, int row, int column) const override {
    // at() throws on a row or column outside the grid.
    return At(grid).cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
  }
  void SetCellText(ControlRef grid, int row, int column, const std::string& text) override {
    At(grid).cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) = text;
  }
  void InsertGridRow(ControlRef grid, int row) override {
    State& state = At(grid);
    // The position is not checked; it must lie between 0 and the row count.
    state.cells.insert(state.cells.begin() + row,
                       std::vector<std::string>(static_cast<std::size_t>(GridColumns(grid))));
  }
  void RemoveGridRow(ControlRef grid, int row) override {
    State& state = At(grid);
    state.cells.erase(state.cells.begin() + row);
  }
  int GridRow(ControlRef grid) const override { return At(grid).row; }
  int GridColumn(ControlRef grid) const override { return At(grid).column; }
  void SetGridCell(ControlRef grid, int row, int column) override {
    State& state = At(grid);
    state.row = row;
    state.column = column;
  }

  static std::string Id(ControlRef control) {
    std::string id(control.name);
    // A control without an index gets its bare name, which is why focus compares to a plain box
    // name; an indexed one gets e.g. "txtStartPos(2)".
    if (control.index != kNoIndex) id += "(" + std::to_string(control.index) + ")";
    return id;
  }

  // Every message in order; the tests clear it between rows.
  std::vector<std::string> messages;
  std::string focus;
  std::map<std::string, TabOrder> tabOrders;

 private:
  // Keyed by name and index, so "txtMakElc" 3 and 12 are separate controls.
  std::map<std::pair<std::string, int>, State> states_;
};

// The texts the pages show, loaded for the test's lifetime.
class TestTexts {
 public:
  TestTexts() {
    // Replaces the global string table, and the destructor frees it. Copying is deleted so that
    // only one object frees each table.
    LoadLocalization::gResDllHandle = std::make_unique<const StringTable>(
        StringTable::Parse("4501\tInvalid value entered: \n"
                           "4518\tSome values do not exist in XML.ini.\n"
                           "4755\tEnter Start Z > End Z\n"
                           "4758\tEnter Ini Z > Start Z\n"
                           "4509\tIntersection Not Found. Retry?\n"
                           "4703\tCannot Calculate Area. Retry?\n"

                           "4520\tInput a Value>=0\n"
                           "4521\tEnter a Value>0\n"
                           "4787\tFree star: 3 to 10\n"));
  }
  ~TestTexts() { LoadLocalization::FreeResourceLibrary(); }
  TestTexts(const TestTexts&) = delete;
  TestTexts& operator=(const TestTexts&) = delete;
};

inline std::shared_ptr<ValueList> Choices(const std::vector<std::string>& names) {
  auto list = std::make_shared<ValueList>();
  std::int16_t index = 0;
  // Each choice's index is its position, counting from 0.
  for (const std::string& name : names) list->add(name, index++);
  return list;
}

// Adds a parameter with its default and, for a combo, its choices.
inline Parameter& Set(SPVItem& item, const std::string& name, Variant value,
                      Variant defaultVal = {}, std::shared_ptr<ValueList> choices = nullptr) {
  // The description stays empty.
  return *item.Params->add(name, "", std::move(value), std::move(defaultVal), std::move(choices),
                           false, name);
}

inline const Variant& ValueOf(const SPVItem& item, std::string_view name) {
  return Param(item, name).Value;
}
inline const Variant& DefaultOf(const SPVItem& item, std::string_view name) {
  return Param(item, name).DefaultVal;
}

// gItems with one component, one UCS, one electrode and the locations added by the test.
class ItemTree {
 public:
  // Resets the globals first so nothing from an earlier test remains; the destructor resets them
  // again on the way out.
  ItemTree() {
    ResetModelGlobals();
    gItems = std::make_shared<SPVItems>();
    gRootName = "Housing";
  }
  ~ItemTree() { ResetModelGlobals(); }
  ItemTree(const ItemTree&) = delete;
  ItemTree& operator=(const ItemTree&) = delete;

  SPVItem& Add(const std::string& parentKey, const std::string& name, const std::string& key) {
    SPVItem item;
    item.ParentName = parentKey;
    item.ItemName = name;
    // The key, not the name, is what children give as their parent key.
    return *gItems->add(item, key);
  }
  // The default name ends in a space while the key is "Housing", the parent key that
  // CompPageTest's UCS frames use.
  SPVItem& Component(const std::string& name = "Housing ") { return Add("", name, "Housing"); }
  // Every electrode hangs under "UCS1" and uses its name as its key, spaces included.
  SPVItem& Electrode(const std::string& name) { return Add("UCS1", name, name); }
  SPVItem& Location(const std::string& electrodeKey, const std::string& name) {
    // The key joins the electrode key and the name, e.g. "E1:L1".
    return Add(electrodeKey, name, electrodeKey + ":" + name);
  }
};

}  // namespace sparvo::ui::test
