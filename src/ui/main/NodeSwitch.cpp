/*
 * Moves the main window from one electrode-tree node to another and lays out the machine pages for
 * the node. A click first saves the shown page into the previous node's item, but only when Apply
 * is enabled. It then loads the new node's common frame by its level. Last, it runs the layout
 * steps that ui::MachineDlgsSteps builds for the chosen machine and level. sLastSelNode,
 * BackToDefTab, currentTab_ and pageMachine_ carry state between clicks. pageMachine_ ties later
 * saves to the machine the page was laid out for. AttachTree must run before any other member,
 * since they all use tree_.
 */
#include "ui/main/NodeSwitch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "host/HostInterfaces.h"
#include "model/Globals.h"
#include "output/Output.h"
#include "pages/ChangeEvents.h"
#include "pages/CharmillesDpcPages.h"
#include "pages/CommonPages.h"
#include "pages/FieldRules.h"
#include "pages/PositionFields.h"
#include "pages/SpareFields.h"
#include "ui/form/Form.h"
#include "ui/form/WidgetUtils.h"
#include "ui/layout/MachineLayout.h"
#include "ui/main/MachinePages.h"
#include "util/Attempt.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo {

namespace {

// Builds the QString from pointer and length, so the view need not end in a null character.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Click compares keys through this, so keys that differ only in leading or trailing whitespace
// count as one node.
std::string Trim(const std::string& text) {
  return QString::fromStdString(text).trimmed().toStdString();
}

// nullopt both for a null position and when GetOrigin yields nothing.
std::optional<std::array<double, 3>> OriginOf(const std::shared_ptr<IZorTreePosition>& position) {
  if (!position) return std::nullopt;
  return ResultOrNothing([&] { return position->GetOrigin(); });
}

// The electrode's burn UCS origin; without a burn UCS its blank position; when that choice
// failed, its burn area position.
ui::LocationPlacement ReadPlacement(const SPVItem& location, const SPVItem* electrode) {
  ui::LocationPlacement placement;
  if (electrode && electrode->IThis) {
    IZorTreeNode& host = *electrode->IThis;
    const auto burnUcs = ResultOrNothing([&] { return host.BurnUCS(); });
    // BlankPosition is read only when the BurnUCS call itself yields nothing. A null UCS pointer
    // gives no origin and drops to the burn area position below.
    placement.burnOrigin =
        burnUcs ? OriginOf(*burnUcs) : ResultOrNothing([&] { return host.BlankPosition(); });
    if (!placement.burnOrigin) {
      placement.burnOrigin = ResultOrNothing([&] { return host.BurnAreaPosition(); });
    }
  }
  // The location's own origin is read whether or not an electrode was given; without IThis it
  // stays unset.
  if (location.IThis) {
    const auto position = ResultOrNothing([&] { return location.IThis->Position(); });
    if (position) placement.locationOrigin = OriginOf(*position);
  }
  return placement;
}

// Asked afresh on each call. A query that yields nothing reads as not the NC program.
bool MitsubishiNcOutput() {
  const auto kind = ResultOrNothing([] { return Output::GetMitsubishiOutputKind(); });
  return kind && *kind == "*.NC";
}

// Controls other than labels, buttons and group boxes keep their caption.
void SetCaption(QWidget* control, const QString& caption) {
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(caption);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(caption);
  } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
    frame->setTitle(caption);
  }
}

// With orDefault, a value that displays as empty gives way to the parameter's default, both in the
// stored format.
std::string ParamText(const SPVItem& item, const std::string& name, bool orDefault) {
  const auto parameter = item.Params->Item(name);
  const std::string value = ui::DisplayText(parameter->Value, ui::DisplayFormat::AsStored);
  if (orDefault && value.empty()) {
    return ui::DisplayText(parameter->DefaultVal, ui::DisplayFormat::AsStored);
  }
  return value;
}

}  // namespace

NodeSwitch::NodeSwitch(NodeSwitchWindow& window) : window_(window) {}

NodeSwitch::~NodeSwitch() = default;

// Click, Fill, SelectedNode and the savers all dereference tree_, so this comes first.
void NodeSwitch::AttachTree(QTreeWidget& tree, ElecTreeEvents& events) {
  tree_ = std::make_unique<ElecTree>(tree, events);
}

// When the rebuilt tree's chosen node matches the previous one by tag and key, Click returns
// without loading. This line still points sLastSelNode at the new tree's item.
void NodeSwitch::Fill() {
  QTreeWidgetItem* chosen = tree_->Build();
  tree_->Select(chosen);
  Click(chosen);
  sLastSelNode = chosen;
}

void NodeSwitch::Click(QTreeWidgetItem* node) {
  // Read before anything below can change Apply. It decides whether the old page is saved.
  const bool applyEnabled = window_.HasUnsavedChanges();
  if (sLastSelNode) {
    const bool nodeIsLocation = ElecTree::Tag(node) == "Location";
    const bool shownIsLocation = ElecTree::Tag(sLastSelNode) == "Location";
    // Only the Location tag sets nodes apart here: a component and an electrode with equal trimmed
    // keys count as the same node, and the click does nothing.
    if (nodeIsLocation == shownIsLocation &&
        Trim(ElecTree::Key(node)) == Trim(ElecTree::Key(sLastSelNode))) {
      return;
    }
  }
  // The loads' change events leave the Apply button as the click found it.
  const ui::ScopedApplyState keepApply(window_.Pages());
  // The shown page goes into the shown node's item before anything of the new node is read.
  if (applyEnabled && sLastSelNode) {
    // SaveData reads the tree's current node, so the old node is selected again for the save to
    // reach the old item.
    tree_->Select(sLastSelNode);
    SaveData();
  }
  // Every step below reads the node being switched to, however it was chosen.
  tree_->Select(node);

  // A Ucs node or an unknown tag loads no frame, but the layout below still runs.
  const auto level = ui::FindNodeLevel(ElecTree::Tag(node));
  if (level && *level != ui::NodeLevel::Ucs) {
    const auto item = gItems->Item(ElecTree::Key(node));
    switch (*level) {
      case ui::NodeLevel::Component:
        ui::InitCompFrame(window_.Pages(), *item);
        break;
      case ui::NodeLevel::Electrode:
        ui::InitElecFrame(window_.Pages(), *item);
        break;
      case ui::NodeLevel::Location: {
        // The electrode item is found by the parent node's text, not by its key.
        const auto electrode = gItems->Item(ElecTree::Text(node->parent()));
        ui::InitLocData(window_.Pages(), *item, ReadPlacement(*item, electrode.get()));
        window_.InitTrajectoryTable(*item);
        break;
      }
      case ui::NodeLevel::Ucs:
        break;
    }
  }
  // Runs after the frame loads, on the node now current in the tree.
  ShowMachineDlgs();
  sLastSelNode = node;
}

std::optional<std::pair<ui::NodeLevel, std::string>> NodeSwitch::SelectedNode() const {
  return ElecTree::LevelAndKey(tree_->Current());
}

// Ucs returns before the machine and spare defaults. The machine page is the one pageMachine_
// names, not necessarily the machine chosen now.
void NodeSwitch::SavePageDefaults(ui::NodeLevel level, SPVItem& item) {
  switch (level) {
    case ui::NodeLevel::Component:
      ui::SaveCompDefaults(window_.Pages(), item);
      break;
    case ui::NodeLevel::Electrode:
      ui::SaveElecDefaults(window_.Pages(), item);
      break;
    case ui::NodeLevel::Location:
      ui::SaveLocDefaults(window_.Pages(), item, MitsubishiNcOutput());
      break;
    case ui::NodeLevel::Ucs:
      return;
  }
  if (const MachinePage* page = ShownMachinePage(level)) window_.SaveMachineDefaults(*page, item);
  ui::SaveSpareDefaults(window_.Pages(), item, ui::NodeTag(level));
}

// nullptr before the first layout, or when the family and level have no page.
const MachinePage* NodeSwitch::ShownMachinePage(ui::NodeLevel level) const {
  return pageMachine_ ? FindMachinePage(ui::FamilyPageLoader(*pageMachine_, level)) : nullptr;
}

// Throws when nothing is selected, where SelectedNode gives nullopt instead.
std::shared_ptr<SPVItem> NodeSwitch::SelectedNodeItem() const {
  const QTreeWidgetItem* node = tree_->Current();
  if (!node) throw std::runtime_error("no node of the tree is selected");
  return gItems->Item(ElecTree::Key(node));
}

// Always returns true. With no selection or a Ucs node nothing is saved.
bool NodeSwitch::SaveData() {
  const auto node = SelectedNode();
  if (!node || node->first == ui::NodeLevel::Ucs) return true;
  const auto level = node->first;
  const auto item = gItems->Item(node->second);
  switch (level) {
    case ui::NodeLevel::Component:
      ui::SaveCompData(window_.Pages(), *item);
      break;
    case ui::NodeLevel::Electrode:
      ui::SaveElecData(window_.Pages(), *item);
      break;
    case ui::NodeLevel::Location:
      ui::SaveLocData(window_.Pages(), *item, MitsubishiNcOutput());
      break;
    case ui::NodeLevel::Ucs:
      break;
  }
  // The savers of the machine the page was laid out for.
  if (const MachinePage* page = ShownMachinePage(level)) window_.SaveMachinePage(*page, *item);
  ui::SaveSpareData(window_.Pages(), *item, ui::NodeTag(level));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Layout.

void NodeSwitch::ShowMachineDlgs() {
  const auto node = SelectedNode();
  if (!node) return;
  const ui::NodeLevel level = node->first;
  const auto family = window_.Machine();
  auto* tabs = window_.Controls().Get<QTabWidget>("SSTab1");
  ui::LayoutState state;
  // The tab visibility is taken before any step changes it, so the steps are built from the layout
  // the click found.
  state.backToDefTab = BackToDefTab;
  state.currentTab = currentTab_;
  for (int tab = 0; tab < ui::kTabCount; ++tab) state.tabShown[tab] = tabs->isTabVisible(tab);
  state.mitsubishiNcOutput = MitsubishiNcOutput();
  // Starts as Apply's state before the layout. SaveApplyState steps take it anew;
  // RestoreApplyState steps set the Apply button back to it.
  bool savedApply = window_.HasUnsavedChanges();
  for (const ui::LayoutStep& step : ui::MachineDlgsSteps(family, level, state)) {
    RunLayoutStep(step, savedApply);
  }
  // Set only after the steps, so while they run (ShowStartEndZ) pageMachine_ still names the
  // previous layout's machine.
  pageMachine_ = family;
}

void NodeSwitch::RunLayoutStep(const ui::LayoutStep& step, bool& savedApply) {
  using ui::Op;
  const auto control = [&] {
    return window_.Controls().Widget(step.control.name, step.control.index);
  };
  auto* tabs = window_.Controls().Get<QTabWidget>("SSTab1");
  switch (step.op) {
    case Op::Show:
      control()->setVisible(true);
      break;
    case Op::Hide:
      control()->setVisible(false);
      break;
    case Op::ShowUnlessLocked:
      // Shown exactly when the lockedBy control is not locked.
      control()->setVisible(
          !ui::IsLocked(window_.Controls().Widget(step.lockedBy.name, step.lockedBy.index)));
      break;
    case Op::Lock:
      ui::SetLocked(control(), true);
      break;
    case Op::Open:
      ui::SetLocked(control(), false);
      break;
    case Op::SetCaption:
      SetCaption(control(), Q(LoadLocalization::Text(step.text)));
      break;
    case Op::ResetTextColour:
      window_.Pages().SetTextRed(step.control, false);
      break;
    case Op::ShowTab:
      tabs->setTabVisible(step.tab, true);
      break;
    case Op::HideTab:
      tabs->setTabVisible(step.tab, false);
      break;
    case Op::SetTabCaption:
      tabs->setTabText(step.tab, Q(LoadLocalization::Text(step.text)));
      break;
    case Op::SelectTab:
      tabs->setCurrentIndex(step.tab);
      // Recorded here because the toolkit moves its own current tab off a hidden one, while
      // CurrentTab reports this value.
      currentTab_ = step.tab;
      break;
    case Op::SetBackToDefTab:
      BackToDefTab = true;
      break;
    case Op::ClearBackToDefTab:
      BackToDefTab = false;
      break;
    case Op::SaveApplyState:
      savedApply = window_.HasUnsavedChanges();
      break;
    case Op::RestoreApplyState:
      window_.Controls().Get<QWidget>("cmd_Array", ui::kApplyButton.index)->setEnabled(savedApply);
      break;
    case Op::InitSpareFields:
      ui::InitSpareFields(window_.Pages(), *SelectedNodeItem(), ui::NodeTag(step.level));
      break;
    case Op::LoadPage:
      if (const MachinePage* page = FindMachinePage(step.loader)) {
        window_.LoadMachinePage(*page, *SelectedNodeItem());
      }
      break;
    case Op::ApplyDpcPassCount:
      ui::ApplyDpcPassCount(window_.Pages());
      break;
    case Op::ShowMitsubishiNcFields:
      window_.ShowMitsubishiNcFields();
      break;
    case Op::ShowMultiFileControls:
      window_.ShowMultiFileControls();
      break;
    case Op::ApplyElecQuantity:
      ui::ApplyElecQuantity(window_.Pages(), step.stage);
      break;
    case Op::FillStageQuantity: {
      // Reads the parameter named by the stage without the default fallback. Stage 2 reads
      // "RAVODAV::QUANTITY_2" into txtElQuantity(2).
      const auto item =
          Utils::GetSelectedTreeItem(*window_.Controls().Get<QTreeWidget>("tvElecTree"));
      window_.Controls()
          .Get<QLineEdit>("txtElQuantity", step.stage)
          ->setText(Q(ParamText(*item, "RAVODAV::QUANTITY_" + std::to_string(step.stage), false)));
      break;
    }
    case Op::ShowStartEndZ: {
      // Filling the boxes where the last layout showed the Mitsubishi page's own Z is no edit.
      std::optional<ui::ScopedApplyState> keepApply;
      // Only when the last layout was Mitsubishi and the output is not the NC program does the
      // fill keep Apply as it was. In every other case it may enable Apply.
      if (pageMachine_ == ui::MachineFamily::Mitsubishi && !MitsubishiNcOutput()) {
        keepApply.emplace(window_.Pages());
      }
      const auto item = SelectedNodeItem();
      // Both Z values go into the boxes at index 2 in the Fixed4 display format.
      window_.Controls()
          .Get<QLineEdit>("txtStartPos", 2)
          ->setText(Q(ui::DisplayText(item->Params->Item("SPARVO::StartZ")->Value,
                                      ui::DisplayFormat::Fixed4)));
      window_.Controls()
          .Get<QLineEdit>("txtEndPos", 2)
          ->setText(Q(ui::DisplayText(item->Params->Item("SPARVO::EndZ")->Value,
                                      ui::DisplayFormat::Fixed4)));
      break;
    }
    case Op::ShowDeltaRow:
      ui::ShowDeltaRow(window_.Pages());
      break;
    case Op::FillCompMaterial: {
      const auto component = SelectedNodeItem();
      const auto material = component->Params->Item("RAVODAV::MATERIAL");
      auto* combo = window_.Controls().Get<QComboBox>("cmbxCompMaterial");
      // The combo's entries come from the parameter's value list before either selection is tried.
      Utils::FillComboFromValueList(combo, material->CmbxValList);
      // The value's entry, else the default's, else none.
      if (!Utils::SelectComboItemByText(combo, ParamText(*component, "RAVODAV::MATERIAL", false))) {
        Utils::SelectComboItemByText(
            combo, ui::DisplayText(material->DefaultVal, ui::DisplayFormat::AsStored));
      }
      break;
    }
    // Runs the window's own fill of the converter program list.
    case Op::FillCustomizeExeList:
      window_.FillCustomizeExeList();
      break;
  }
}

}  // namespace sparvo
