// The node switch, SaveData and the per-machine layout of the main window: the order of a
// switch (store the shown page, then load the chosen node) lives here.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "host/HostInterfaces.h"
#include "model/Globals.h"
#include "output/Output.h"
#include "ui/form/EventHook.h"
#include "ui/form/WidgetUtils.h"
#include "ui/layout/MachineLayout.h"
#include "ui/main/MachinePages.h"
#include "ui/main/MainEDM.h"
#include "ui/main/OutputCommand.h"
#include "ui/pages/ChangeEvents.h"
#include "ui/pages/CharmillesDpcPages.h"
#include "ui/pages/CommonPages.h"
#include "ui/pages/FieldRules.h"
#include "ui/pages/SpareFields.h"
#include "util/Attempt.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo {

namespace {

using ui::EventHook;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Trim(const std::string& text) {
  return QString::fromStdString(text).trimmed().toStdString();
}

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
    placement.burnOrigin =
        burnUcs ? OriginOf(*burnUcs) : ResultOrNothing([&] { return host.BlankPosition(); });
    if (!placement.burnOrigin) {
      placement.burnOrigin = ResultOrNothing([&] { return host.BurnAreaPosition(); });
    }
  }
  if (location.IThis) {
    const auto position = ResultOrNothing([&] { return location.IThis->Position(); });
    if (position) placement.locationOrigin = OriginOf(*position);
  }
  return placement;
}

bool MitsubishiNcOutput() {
  const auto kind = ResultOrNothing([] { return Output::GetMitsubishiOutputKind(); });
  return kind && *kind == "*.NC";
}

void SetCaption(QWidget* control, const QString& caption) {
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(caption);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(caption);
  } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
    frame->setTitle(caption);
  }
}

std::string ParamText(const SPVItem& item, const std::string& name, bool orDefault) {
  const auto parameter = item.Params->Item(name);
  const std::string value = ui::DisplayText(parameter->Value, ui::DisplayFormat::AsStored);
  if (orDefault && value.empty()) {
    return ui::DisplayText(parameter->DefaultVal, ui::DisplayFormat::AsStored);
  }
  return value;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tree.

void MainEDM::WireTree() {
  tree_ = std::make_unique<ElecTree>(*Get<QTreeWidget>("tvElecTree"),
                                     static_cast<ElecTreeEvents&>(*this));

  treePopup_ = new QMenu(this);
  treePopup_->setObjectName(QStringLiteral("mnuOutput"));
  Utils::TakeWindowFont(*treePopup_);
  treePopup_->addAction(QString())->setObjectName(QStringLiteral("mnuOutElem"));
  treePopup_->addSeparator();
  treePopup_->addAction(QString())->setObjectName(QStringLiteral("mnuOutAll"));
  const QList<QAction*> entries = treePopup_->actions();
  connect(entries.front(), &QAction::triggered, this, [this] {
    if (OnOutputElement) ui::RunHandler(OnOutputElement);
  });
  connect(entries.back(), &QAction::triggered, this, [this] {
    if (OnOutputAll) ui::RunHandler(OnOutputAll);
  });

  // The machine list stores the page before it opens.
  auto* machines = Get<QComboBox>("cmbxMachines");
  new EventHook(machines, [this](QEvent* event) {
    bool opens = event->type() == QEvent::MouseButtonPress;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      opens =
          key->key() == Qt::Key_F4 || ((key->modifiers() & Qt::AltModifier) &&
                                       (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
    }
    if (opens) ui::RunHandler([this] { cmbxMachines_DropDown(); });
    return false;
  });

  // The tab the user brings to the front is the layout's current tab.
  auto* tabs = Get<QTabWidget>("SSTab1");
  connect(tabs, &QTabWidget::tabBarClicked, this, [this](int tab) {
    if (tab >= 0) currentTab_ = tab;
  });

  for (const ui::MarkChangedEvent& marks : ui::MarkChangedEvents()) {
    const auto mark = [this](int) { ui::MarkChanged(*pages_); };
    if (marks.event == ui::FieldEvent::Change) {
      controls_->OnChange(marks.control, mark);
      continue;
    }
    // A text box's Click is a click into it, which the toolkit does not report on its own.
    QWidget* first = controls_->Widget(marks.control, controls_->Indexes(marks.control).front());
    if (!qobject_cast<QLineEdit*>(first) && !qobject_cast<QPlainTextEdit*>(first)) {
      controls_->OnClick(marks.control, mark);
      continue;
    }
    for (int index : controls_->Indexes(marks.control)) {
      QWidget* box = controls_->Widget(marks.control, index);
      if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) box = plain->viewport();
      new EventHook(box, [this, mark, index](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress) ui::RunHandler([&] { mark(index); });
        return false;
      });
    }
  }
}

// Text typed into any combo that takes it is an edit of the page like a chosen entry.
void MainEDM::WireTypedCombos() {
  for (const ui::Controls::Entry& entry : controls_->All()) {
    auto* combo = qobject_cast<QComboBox*>(entry.widget);
    if (!combo || entry.row->kind != ui::Kind::EditableCombo) continue;
    connect(combo, &QComboBox::editTextChanged, this,
            [this] { ui::RunHandler([this] { ui::MarkChanged(*pages_); }); });
  }
}

void MainEDM::FillElecTree() {
  QTreeWidgetItem* chosen = tree_->Build();
  tree_->Select(chosen);
  tvElecTree_NodeClick(chosen);
  sLastSelNode = chosen;
}

void MainEDM::NodeChosen(QTreeWidgetItem* node) {
  tvElecTree_NodeClick(node);
}

void MainEDM::PopupAsked(const QPoint& at) {
  ShowTreePopup(at);
}

void MainEDM::tvElecTree_NodeClick(QTreeWidgetItem* node) {
  const bool applyEnabled = HasUnsavedChanges();
  if (sLastSelNode) {
    const bool nodeIsLocation = ElecTree::Tag(node) == "Location";
    const bool shownIsLocation = ElecTree::Tag(sLastSelNode) == "Location";
    if (nodeIsLocation == shownIsLocation &&
        Trim(ElecTree::Key(node)) == Trim(ElecTree::Key(sLastSelNode))) {
      return;
    }
  }
  // The loads' change events leave the Apply button as the click found it.
  const ui::ScopedApplyState keepApply(*pages_);
  // The shown page goes into the shown node's item before anything of the new node is read.
  if (applyEnabled && sLastSelNode) {
    tree_->Select(sLastSelNode);
    SaveData();
  }
  // Every step below reads the node being switched to, however it was chosen.
  tree_->Select(node);

  const auto level = ui::FindNodeLevel(ElecTree::Tag(node));
  if (level && *level != ui::NodeLevel::Ucs) {
    const auto item = gItems->Item(ElecTree::Key(node));
    switch (*level) {
      case ui::NodeLevel::Component:
        ui::InitCompFrame(*pages_, *item);
        break;
      case ui::NodeLevel::Electrode:
        ui::InitElecFrame(*pages_, *item);
        break;
      case ui::NodeLevel::Location: {
        const auto electrode = gItems->Item(ElecTree::Text(node->parent()));
        ui::InitLocData(*pages_, *item, ReadPlacement(*item, electrode.get()));
        InitTrajectoryTable(*item);
        break;
      }
      case ui::NodeLevel::Ucs:
        break;
    }
  }
  ShowMachineDlgs();
  sLastSelNode = node;
}

void MainEDM::ShowTreePopup(const QPoint& at) {
  if (!Get<QTreeWidget>("tvElecTree")->itemAt(at)) return;
  const QList<QAction*> entries = treePopup_->actions();
  QAction* element = entries.front();
  QAction* all = entries.back();
  element->setText(Q(LoadLocalization::Text(kTextOutputElement)));
  all->setText(Q(LoadLocalization::Text(kTextOutputAll)));
  element->setEnabled(OutputCommand::HasElementOutput(OutputCommand::MachineName(*this)) &&
                      static_cast<bool>(OnOutputElement));
  all->setEnabled(static_cast<bool>(OnOutputAll));
  treePopup_->popup(Get<QTreeWidget>("tvElecTree")->viewport()->mapToGlobal(at));
}

void MainEDM::cmbxMachines_DropDown() {
  SaveData();
}

std::optional<std::pair<ui::NodeLevel, std::string>> MainEDM::SelectedNode() const {
  return ElecTree::LevelAndKey(tree_->Current());
}

void MainEDM::SavePageDefaults(ui::NodeLevel level, SPVItem& item) {
  switch (level) {
    case ui::NodeLevel::Component:
      ui::SaveCompDefaults(*pages_, item);
      break;
    case ui::NodeLevel::Electrode:
      ui::SaveElecDefaults(*pages_, item);
      break;
    case ui::NodeLevel::Location:
      ui::SaveLocDefaults(*pages_, item, MitsubishiNcOutput());
      break;
    case ui::NodeLevel::Ucs:
      return;
  }
  if (const MachinePage* page = ShownMachinePage(level)) page->saveDefaults(*this, item);
  ui::SaveSpareDefaults(*pages_, item, ui::NodeTag(level));
}

const MachinePage* MainEDM::ShownMachinePage(ui::NodeLevel level) const {
  return pageMachine_ ? FindMachinePage(ui::FamilyPageLoader(*pageMachine_, level)) : nullptr;
}

std::shared_ptr<SPVItem> MainEDM::SelectedNodeItem() const {
  const QTreeWidgetItem* node = tree_->Current();
  if (!node) throw std::runtime_error("no node of the tree is selected");
  return gItems->Item(ElecTree::Key(node));
}

bool MainEDM::SaveData() {
  const auto node = SelectedNode();
  if (!node || node->first == ui::NodeLevel::Ucs) return true;
  const auto level = node->first;
  const auto item = gItems->Item(node->second);
  switch (level) {
    case ui::NodeLevel::Component:
      ui::SaveCompData(*pages_, *item);
      break;
    case ui::NodeLevel::Electrode:
      ui::SaveElecData(*pages_, *item);
      break;
    case ui::NodeLevel::Location:
      ui::SaveLocData(*pages_, *item, MitsubishiNcOutput());
      break;
    case ui::NodeLevel::Ucs:
      break;
  }
  // The savers of the machine the page was laid out for.
  if (const MachinePage* page = ShownMachinePage(level)) page->save(*this, *item);
  ui::SaveSpareData(*pages_, *item, ui::NodeTag(level));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Layout.

void MainEDM::ShowMachineDlgs() {
  const auto node = SelectedNode();
  if (!node) return;
  const ui::NodeLevel level = node->first;
  const auto family = Machine();
  auto* tabs = Get<QTabWidget>("SSTab1");
  ui::LayoutState state;
  state.backToDefTab = BackToDefTab;
  state.currentTab = currentTab_;
  for (int tab = 0; tab < ui::kTabCount; ++tab) state.tabShown[tab] = tabs->isTabVisible(tab);
  state.mitsubishiNcOutput = MitsubishiNcOutput();
  bool savedApply = HasUnsavedChanges();
  for (const ui::LayoutStep& step : ui::MachineDlgsSteps(family, level, state)) {
    RunLayoutStep(step, savedApply);
  }
  pageMachine_ = family;
}

void MainEDM::RunLayoutStep(const ui::LayoutStep& step, bool& savedApply) {
  using ui::Op;
  const auto control = [&] { return controls_->Widget(step.control.name, step.control.index); };
  auto* tabs = Get<QTabWidget>("SSTab1");
  switch (step.op) {
    case Op::Show:
      control()->setVisible(true);
      break;
    case Op::Hide:
      control()->setVisible(false);
      break;
    case Op::ShowUnlessLocked:
      control()->setVisible(
          !ui::IsLocked(controls_->Widget(step.lockedBy.name, step.lockedBy.index)));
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
      pages_->SetTextRed(step.control, false);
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
      currentTab_ = step.tab;
      break;
    case Op::SetBackToDefTab:
      BackToDefTab = true;
      break;
    case Op::ClearBackToDefTab:
      BackToDefTab = false;
      break;
    case Op::SaveApplyState:
      savedApply = HasUnsavedChanges();
      break;
    case Op::RestoreApplyState:
      Get<QWidget>("cmd_Array", ui::kApplyButton.index)->setEnabled(savedApply);
      break;
    case Op::InitSpareFields:
      ui::InitSpareFields(*pages_, *SelectedNodeItem(), ui::NodeTag(step.level));
      break;
    case Op::LoadPage:
      if (const MachinePage* page = FindMachinePage(step.loader)) {
        page->load(*this, *SelectedNodeItem());
      }
      break;
    case Op::ApplyDpcPassCount:
      ui::ApplyDpcPassCount(*pages_);
      break;
    case Op::ShowMitsubishiNcFields:
      ShowMitsubishiNcFields();
      break;
    case Op::ShowMultiFileControls:
      ShowMultiFileControls();
      break;
    case Op::ApplyElecQuantity:
      ui::ApplyElecQuantity(*pages_, step.stage);
      break;
    case Op::FillStageQuantity: {
      const auto item = Utils::GetSelectedTreeItem(*Get<QTreeWidget>("tvElecTree"));
      Get<QLineEdit>("txtElQuantity", step.stage)
          ->setText(Q(ParamText(*item, "RAVODAV::QUANTITY_" + std::to_string(step.stage), false)));
      break;
    }
    case Op::ShowStartEndZ: {
      // Filling the boxes where the last layout showed the Mitsubishi page's own Z is no edit.
      std::optional<ui::ScopedApplyState> keepApply;
      if (pageMachine_ == ui::MachineFamily::Mitsubishi && !MitsubishiNcOutput()) {
        keepApply.emplace(*pages_);
      }
      const auto item = SelectedNodeItem();
      Get<QLineEdit>("txtStartPos", 2)
          ->setText(Q(ui::DisplayText(item->Params->Item("SPARVO::StartZ")->Value,
                                      ui::DisplayFormat::Fixed4)));
      Get<QLineEdit>("txtEndPos", 2)
          ->setText(Q(ui::DisplayText(item->Params->Item("SPARVO::EndZ")->Value,
                                      ui::DisplayFormat::Fixed4)));
      break;
    }
    case Op::FillCompMaterial: {
      const auto component = SelectedNodeItem();
      const auto material = component->Params->Item("RAVODAV::MATERIAL");
      auto* combo = Get<QComboBox>("cmbxCompMaterial");
      Utils::FillComboFromValueList(combo, material->CmbxValList);
      // The value's entry, else the default's, else none.
      if (!Utils::SelectComboItemByText(combo, ParamText(*component, "RAVODAV::MATERIAL", false))) {
        Utils::SelectComboItemByText(
            combo, ui::DisplayText(material->DefaultVal, ui::DisplayFormat::AsStored));
      }
      break;
    }
    case Op::FillCustomizeExeList:
      FillCustomizeExeList();
      break;
  }
}

}  // namespace sparvo
