#pragma once

// Helpers of the layout tests: control ids as the tests write them ("frmDPC(0..2)"), the outcome
// of a step list, and a window stand-in that carries steps out on plain state.

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pages/inventory/MainEdmInventory.h"
#include "ui/layout/MachineLayout.h"

namespace sparvo::ui::test {

inline std::string Id(std::string_view name, int index) {
  std::string id(name);
  if (index != kNoIndex) id += "(" + std::to_string(index) + ")";
  return id;
}
inline std::string Id(const ControlRef& control) {
  return Id(control.name, control.index);
}

// "frmDPC(0..2)" gives frmDPC(0), frmDPC(1), frmDPC(2); any other id gives itself.
inline std::vector<std::string> Expand(std::string_view id) {
  const std::size_t dots = id.find("..");
  if (dots == std::string_view::npos) return {std::string(id)};
  const std::size_t open = id.find('(');
  const int first = std::stoi(std::string(id.substr(open + 1, dots - open - 1)));
  const int last = std::stoi(std::string(id.substr(dots + 2)));
  std::vector<std::string> ids;
  for (int index = first; index <= last; ++index) ids.push_back(Id(id.substr(0, open), index));
  return ids;
}

inline std::vector<ControlRow> InventoryRows() {
  std::vector<ControlRow> rows;
  for (Inventory part : {MainEdmControls(), MachinePageControls()}) {
    rows.insert(rows.end(), part.begin(), part.end());
  }
  return rows;
}

inline const ControlRow* FindRow(const std::vector<ControlRow>& rows, const ControlRef& control) {
  for (const ControlRow& row : rows) {
    if (row.name == control.name && row.index == control.index) return &row;
  }
  return nullptr;
}

// What a step list leaves visible or hidden: the last visibility step on each control. A control
// no step names is absent: unchanged.
enum class Seen { Shown, Hidden, ShownUnlessLocked };
inline void PrintTo(Seen seen, std::ostream* out) {
  *out << (seen == Seen::Shown ? "shown" : seen == Seen::Hidden ? "hidden" : "shown unless locked");
}
inline std::map<std::string, Seen> Visibility(const std::vector<LayoutStep>& steps) {
  std::map<std::string, Seen> seen;
  for (const LayoutStep& step : steps) {
    if (step.op == Op::Show) seen[Id(step.control)] = Seen::Shown;
    if (step.op == Op::Hide) seen[Id(step.control)] = Seen::Hidden;
    if (step.op == Op::ShowUnlessLocked) seen[Id(step.control)] = Seen::ShownUnlessLocked;
  }
  return seen;
}

inline int CountOf(const std::vector<LayoutStep>& steps, Op op) {
  int count = 0;
  for (const LayoutStep& step : steps) count += step.op == op;
  return count;
}

// The window's state as the steps change it, starting as the form creates it: every control as
// its inventory row says, four tabs shown with their design captions, tab 0 current.
class FakeWindow {
 public:
  FakeWindow() {
    for (const ControlRow& row : InventoryRows()) {
      visible_[Id(row.name, row.index)] = (row.flags & (kHidden | kNeverShown)) == 0;
      locked_[Id(row.name, row.index)] = (row.flags & kLocked) != 0;
    }
  }

  LayoutState State(bool mitsubishiNcOutput = false) const {
    return {.backToDefTab = backToDefTab,
            .currentTab = currentTab,
            .tabShown = tabShown,
            .mitsubishiNcOutput = mitsubishiNcOutput};
  }

  // Runs the layout of the pair and carries its steps out; returns the steps.
  std::vector<LayoutStep> Lay(std::optional<MachineFamily> family, NodeLevel level,
                              bool mitsubishiNcOutput = false) {
    std::vector<LayoutStep> steps = MachineDlgsSteps(family, level, State(mitsubishiNcOutput));
    for (const LayoutStep& step : steps) Apply(step);
    return steps;
  }

  void Apply(const LayoutStep& step) {
    const std::string id = Id(step.control);
    switch (step.op) {
      case Op::Show:
        visible_[id] = true;
        break;
      case Op::Hide:
        visible_[id] = false;
        break;
      case Op::ShowUnlessLocked:
        if (!locked_.at(Id(step.lockedBy))) visible_[id] = true;
        break;
      case Op::Lock:
        locked_[id] = true;
        break;
      case Op::Open:
        locked_[id] = false;
        break;
      case Op::SetCaption:
        caption[id] = step.text;
        break;
      case Op::ShowTab:
        tabShown.at(step.tab) = true;
        break;
      case Op::HideTab:
        tabShown.at(step.tab) = false;
        break;
      case Op::SetTabCaption:
        tabCaption.at(step.tab) = step.text;
        break;
      case Op::SelectTab:
        currentTab = step.tab;
        break;
      case Op::SetBackToDefTab:
        backToDefTab = true;
        break;
      case Op::ClearBackToDefTab:
        backToDefTab = false;
        break;
      default:
        break;
    }
  }

  bool Visible(std::string_view name, int index = kNoIndex) const {
    return VisibleId(Id(name, index));
  }
  bool VisibleId(const std::string& id) const { return visible_.at(id); }
  bool Locked(std::string_view name, int index = kNoIndex) const {
    return locked_.at(Id(name, index));
  }
  void SetVisible(std::string_view name, int index, bool visible) {
    visible_.at(Id(name, index)) = visible;
  }
  void SetLocked(std::string_view name, int index, bool locked) {
    locked_.at(Id(name, index)) = locked;
  }

  std::array<bool, kTabCount> tabShown = {true, true, true, true};
  std::array<std::int32_t, kTabCount> tabCaption = {};  // 0: the design caption
  int currentTab = 0;
  bool backToDefTab = false;
  std::map<std::string, std::int32_t> caption;  // captions set by number

 private:
  std::map<std::string, bool> visible_;
  std::map<std::string, bool> locked_;
};

}  // namespace sparvo::ui::test
