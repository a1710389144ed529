#pragma once

// The main window's layout for one pair (machine family, node level), as data: which page frames,
// position rows, machine pictures and tabs show, the tab captions, the End Z box, the current tab
// and the page loader. One interpreter turns the pair and the little window state it needs into
// the ordered steps that MainEDM.ShowMachineDlgs carries out. No toolkit here: the window applies
// the steps to its widgets and runs the procedures they name.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pages/MachineFamily.h"
#include "pages/PageControls.h"
#include "pages/inventory/Inventory.h"

namespace sparvo::ui {

// The node levels of the electrode tree, named by the nodes' tags.
enum class NodeLevel { Component, Ucs, Electrode, Location };
inline constexpr int kNodeLevelCount = 4;

std::string_view NodeTag(NodeLevel level);
// The level whose tag equals the text exactly; nullopt for any other text.
std::optional<NodeLevel> FindNodeLevel(std::string_view tag);

// The page loaders of the families' pages, each taking the selected node's item.
enum class PageLoader {
  None,  // the family has no page of its own at that level
  InitAgieCompFrame,
  InitAgieElecFrame,
  InitAgieLocFrame,
  InitMitsubishiCompFrame,
  InitMitsubishiElecFrame,
  InitMitsubishiLocFrame,
  InitIngersollCompFrame,
  InitIngersollElecFrame,
  InitIngersollLocFrame,
  InitMakinoCompFrame,
  InitMakinoElecFrame,
  InitMakinoLocFrame,
  InitCharmillesLocFrame,
  InitDpcCompFrame,
  InitDpcElecFrame,
  InitDpcLocFrame,
};

// The page loader the family runs at that level; None where it has no page of its own there.
PageLoader FamilyPageLoader(MachineFamily family, NodeLevel level);

// What one step of the layout does. The steps name only what changes: a control, tab or caption
// that no step names keeps what the previous layout left.
enum class Op : std::uint8_t {
  // On `control`:
  Show,
  Hide,
  ShowUnlessLocked,  // show it when `lockedBy` (a text box) is not Locked
  Lock,              // Locked, the system button-face back colour, out of the tab order
  Open,              // not Locked, the system window-background back colour, in the tab order
  SetCaption,        // the caption is text number `text`
  ResetTextColour,   // the text colour is the system window-text colour
  // On tab `tab` of SSTab1 (`control` names SSTab1):
  ShowTab,
  HideTab,
  SetTabCaption,  // the tab's caption is text number `text`
  SelectTab,
  // The form variable MainEDM.BackToDefTab:
  SetBackToDefTab,
  ClearBackToDefTab,
  // Procedures the window runs at that point:
  SaveApplyState,          // remember cmd_Array(1).Enabled
  RestoreApplyState,       // put the remembered state back into cmd_Array(1).Enabled
  LoadPage,                // run `loader` with the selected node's item
  InitSpareFields,         // txtAGEl_MachName.InitSpareFields with the item and `level`
  ApplyElecQuantity,       // MainEDM.ApplyElecQuantity with `stage`
  ApplyDpcPassCount,       // MainEDM.ApplyDpcPassCount
  ShowMitsubishiNcFields,  // MainEDM.ShowMitsubishiNcFields
  // txtElQuantity(stage).Text = the Value, as text, of "RAVODAV::QUANTITY_<stage>" of the item
  // that Utils.GetSelectedTreeItem returns.
  FillStageQuantity,
  // txtStartPos(2) and txtEndPos(2) get the location item's "SPARVO::StartZ" and "SPARVO::EndZ"
  // formatted "0.0000".
  ShowStartEndZ,
  // txtDeltaPos(0..3) = |Start - End| of the boxes shown, where both are numbers; no edit. It
  // follows ShowStartEndZ, so the Delta Z the Start Z box's change wrote from the End Z box that
  // another machine's page left counts no more.
  ShowDeltaRow,
  // cmbxCompMaterial refilled from the component's "RAVODAV::MATERIAL" list, selecting its Value,
  // else its DefaultVal.
  FillCompMaterial,
  ShowMultiFileControls,  // MainEDM.ShowMultiFileControls
  FillCustomizeExeList,   // MainEDM.FillCustomizeExeList
};

struct LayoutStep {
  Op op;
  ControlRef control = {};
  ControlRef lockedBy = {};
  int tab = -1;
  std::int32_t text = 0;
  int stage = 0;
  PageLoader loader = PageLoader::None;
  NodeLevel level = NodeLevel::Component;
  friend bool operator==(const LayoutStep&, const LayoutStep&) = default;
};

inline constexpr int kTabCount = 4;

// What the layout reads of the window besides the pair.
struct LayoutState {
  bool backToDefTab = false;  // MainEDM.BackToDefTab
  int currentTab = 0;         // SSTab1.Tab before the layout
  // The tabs shown before the layout; only an unlisted machine leaves them so.
  std::array<bool, kTabCount> tabShown = {true, true, true, true};
  bool mitsubishiNcOutput = false;  // Output.GetMitsubishiOutputKind returns "*.NC"
};

// MainEDM.ShowMachineDlgs as steps, in the order the window carries them out. `family` is
// nullopt for an unlisted machine, which lays out no family and no level. The current tab is the
// layout's own record: a tab that a step hides stays current until a SelectTab step moves it.
std::vector<LayoutStep> MachineDlgsSteps(std::optional<MachineFamily> family, NodeLevel level,
                                         const LayoutState& state);

}  // namespace sparvo::ui
