#pragma once

// The node switch of the main window: the order of a switch (store the shown page, then load the
// chosen node), SaveData and the per-machine layout of the pages. It reaches the window only
// through NodeSwitchWindow.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "model/ItemModel.h"
#include "ui/layout/MachineLayout.h"
#include "ui/main/ElecTree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace sparvo::ui {
class Controls;
class PageControls;
}  // namespace sparvo::ui

namespace sparvo {

struct MachinePage;

// What the switch needs of its window.
class NodeSwitchWindow {
 public:
  virtual const ui::Controls& Controls() const = 0;
  virtual ui::PageControls& Pages() const = 0;
  virtual bool HasUnsavedChanges() const = 0;
  virtual std::optional<ui::MachineFamily> Machine() const = 0;
  virtual void InitTrajectoryTable(const SPVItem& location) = 0;
  virtual void ShowMitsubishiNcFields() = 0;
  virtual void ShowMultiFileControls() = 0;
  virtual void FillCustomizeExeList() = 0;
  // The machine page's loader and savers, which run on the window.
  virtual void LoadMachinePage(const MachinePage& page, SPVItem& item) = 0;
  virtual void SaveMachinePage(const MachinePage& page, SPVItem& item) = 0;
  virtual void SaveMachineDefaults(const MachinePage& page, SPVItem& item) = 0;

 protected:
  ~NodeSwitchWindow() = default;
};

class NodeSwitch {
 public:
  explicit NodeSwitch(NodeSwitchWindow& window);
  ~NodeSwitch();
  NodeSwitch(const NodeSwitch&) = delete;
  NodeSwitch& operator=(const NodeSwitch&) = delete;

  // Builds the tree adapter over the window's tree; the tree reports its choices to `events`.
  void AttachTree(QTreeWidget& tree, ElecTreeEvents& events);

  // The electrode tree and the page of its selected node.
  void Fill();
  // The switch to the node, as a click on it runs it.
  void Click(QTreeWidgetItem* node);
  // The shown page into its item.
  bool SaveData();
  // The shown page's common and spare fields into the item's default values.
  void SavePageDefaults(ui::NodeLevel level, SPVItem& item);
  // The layout of the pages for the machine and the node level.
  void ShowMachineDlgs();
  // The selected node's level and item key; nullopt when no node is selected.
  std::optional<std::pair<ui::NodeLevel, std::string>> SelectedNode() const;
  std::shared_ptr<SPVItem> SelectedNodeItem() const;

  // The machine the shown page was laid out for; its savers store the page.
  std::optional<ui::MachineFamily> PageMachine() const { return pageMachine_; }
  // The tab the layout counts as current (the toolkit moves its own off a hidden tab).
  int CurrentTab() const { return currentTab_; }
  void SetCurrentTab(int tab) { currentTab_ = tab; }

  QTreeWidgetItem* sLastSelNode = nullptr;  // the node whose page the window shows
  bool BackToDefTab = false;                // the next layout returns to tab 0

 private:
  void RunLayoutStep(const ui::LayoutStep& step, bool& savedApply);
  // The page of the machine the shown page was laid out for, at that level; nullptr for none.
  const MachinePage* ShownMachinePage(ui::NodeLevel level) const;

  NodeSwitchWindow& window_;
  std::unique_ptr<ElecTree> tree_;
  std::optional<ui::MachineFamily> pageMachine_;
  int currentTab_ = 0;
};

}  // namespace sparvo
