// The electrode tree of the main window on the sample: the nodes, the node the window opens on,
// the node switch and its Apply state, SaveData by level, the per-machine layout carried out on
// the widgets, the machine list's store and the tree's popup.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/HostGlobals.h"
#include "host/HostTree.h"
#include "host/JqReportImpl.h"
#include "host/TreeGlobals.h"
#include "model/Globals.h"
#include "output/Output.h"
#include "pages/FieldRules.h"
#include "pages/PageControls.h"
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "standin/Install.h"
#include "support/TestFiles.h"
#include "ui/layout/MachineLayout.h"
#include "ui/main/Commands.h"
#include "ui/main/MainEDM.h"
#include "ui_main/WindowFixture.h"
#include "util/LoadLocalization.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;

// A node by the child positions from the component: {} the component, {0} the first UCS, ...
using Path = std::vector<int>;

// Fixture that names each node by a Path of child positions and turns that Path into a host
// document node, a tree widget item or the item behind it, so one table of paths can drive both
// the host's selection and the window's tree.
class ElecTreeTest : public test::SampleWindowTest {
 protected:
  // Writes the machine index into the startup setting before the base Open, so the window can read
  // it while it opens.
  void Open(int machine = 0) {
    settings->SaveSetting("SPV", "Startup", "Machine", std::to_string(machine));
    SampleWindowTest::Open();
  }

  // An empty path returns the root; at() throws std::out_of_range for a position the host node
  // lacks.
  standin::TreeNode& DocNode(const Path& path) {
    standin::TreeNode* node = &document->root();
    for (int i : path) node = node->children.at(static_cast<std::size_t>(i)).get();
    return *node;
  }
  // Walks the whole host document breadth-first and clears every flag, then sets only the given
  // paths; a duplicate path just sets the same flag twice.
  void SelectInHost(const std::vector<Path>& selected) {
    std::vector<standin::TreeNode*> all{&document->root()};
    // Indexing instead of iterators because push_back while walking may reallocate the vector.
    for (std::size_t i = 0; i < all.size(); ++i) {
      all[i]->selected = false;
      for (auto& child : all[i]->children) all.push_back(child.get());
    }
    for (const Path& path : selected) DocNode(path).selected = true;
  }

  QTreeWidget* Tree() const { return window->Get<QTreeWidget>("tvElecTree"); }
  // The component is top-level item 0, so an empty path gives the component itself.
  QTreeWidgetItem* Node(const Path& path) const {
    QTreeWidgetItem* node = Tree()->topLevelItem(0);
    for (int i : path) node = node->child(i);
    return node;
  }
  // Builds the path from the node upward, inserting each position at the front, and stops at the
  // top-level item; E02's L1 gives 0 (its place in E02), then 1 (E02 in the UCS), then 0 (the
  // UCS), so {0, 1, 0}.
  static Path PathOf(QTreeWidgetItem* node) {
    Path path;
    for (; node->parent(); node = node->parent()) {
      path.insert(path.begin(), node->parent()->indexOfChild(node));
    }
    return path;
  }
  // Looks the item up by the node's tag, its text and its parent's text, empty for the top-level
  // node; the parent's text keeps the two "L1" nodes apart.
  std::shared_ptr<SPVItem> ItemOf(const Path& path) const {
    const QTreeWidgetItem* node = Node(path);
    return gItems->Item(ui::ShownItemKey(
        node->data(0, Qt::UserRole).toString().toStdString(), node->text(0).toStdString(),
        node->parent() ? node->parent()->text(0).toStdString() : std::string()));
  }
  // A click on the node, as the user gives it.
  void Click(const Path& path) { Tree()->setCurrentItem(Node(path)); }
  // Setting the index directly still fires the combo's change signals, as a user's choice would.
  void ChooseMachine(int index) { window->Get<QComboBox>("cmbxMachines")->setCurrentIndex(index); }
  bool Apply() const { return window->HasUnsavedChanges(); }
  // Enables index 1 of cmd_Array outright, so a test can set the Apply state without any edit.
  void SetApply(bool enabled) { window->Controls().Widget("cmd_Array", 1)->setEnabled(enabled); }
  // kNoIndex picks a control that stands alone rather than one of an indexed array.
  QLineEdit* Box(std::string_view name, int index = ui::kNoIndex) const {
    return window->Get<QLineEdit>(name, index);
  }
  // Any kind of text box, through the window's page controls.
  std::string Text(std::string_view name, int index = ui::kNoIndex) const {
    return window->Pages().Text({name, index});
  }
  // Writes through the page controls, so the same call fills any kind of text box.
  void Type(std::string_view name, int index, const std::string& text) {
    window->Pages().SetText({name, index}, text);
  }
};

// E01 and E02 are the first two electrodes under the first UCS; the L constants are their
// locations.
const Path kComponent{};
const Path kUcs{0};
const Path kE01{0, 0};
const Path kE01L1{0, 0, 0};
const Path kE01L2{0, 0, 1};
const Path kE02{0, 1};
const Path kE02L1{0, 1, 0};

// Walks the tree breadth-first by appending children to the vector it loops over, and checks each
// node against the item its key finds.
TEST_F(ElecTreeTest, TheTreeMirrorsTheItemsWithTagsTextsAndImages) {
  Open();
  ASSERT_EQ(Tree()->topLevelItemCount(), 1);
  const char* tags[] = {"Component", "Ucs", "Electrode", "Location"};
  std::vector<QTreeWidgetItem*> nodes{Tree()->topLevelItem(0)};
  std::size_t locations = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    QTreeWidgetItem* node = nodes[i];
    const Path path = PathOf(node);
    SCOPED_TRACE(node->text(0).toStdString());
    const auto item = ItemOf(path);
    // The depth picks the expected tag: 0 Component, 1 Ucs, 2 Electrode, 3 Location.
    EXPECT_EQ(node->data(0, Qt::UserRole).toString(), tags[path.size()]);
    EXPECT_EQ(node->text(0).toStdString(), Vb::Trim(item->ItemName));
    EXPECT_FALSE(node->icon(0).isNull());
    // ASSERT so a count mismatch stops before the child loop compares missing relations.
    ASSERT_EQ(node->childCount(), item->Relations->Count());
    for (int c = 0; c < node->childCount(); ++c) {
      // Relations count from 1, hence c + 1; each child must come in the item's relation order.
      EXPECT_EQ(ItemOf(PathOf(node->child(c)))->ItemName,
                gItems->Item(item->Relations->Item(static_cast<long>(c + 1))->ItemName)->ItemName);
      nodes.push_back(node->child(c));
    }
    // Only depth-3 nodes are locations; the sample holds seven across both electrodes.
    if (path.size() == 3) ++locations;
  }
  EXPECT_EQ(locations, 7u);
  // Two electrodes hold an "L1": the node shows the location's own name.
  EXPECT_EQ(Node(kE01L1)->text(0), "L1");
  EXPECT_EQ(Node(kE02L1)->text(0), "L1");
}

// Each case selects nodes in the host, opens the window and expects the first selected node in the
// tree's top-down order to be shown, with the component when none is.
TEST_F(ElecTreeTest, OpensOnTheFirstNodeInTreeOrderThatTheHostHasSelected) {
  const struct {
    const char* name;
    std::vector<Path> selected;
    Path shown;
  } cases[] = {
      {"none", {}, kComponent},
      {"UCS", {kUcs}, kUcs},
      {"electrode", {kE02}, kE02},
      {"location", {{1, 0, 0}}, {1, 0, 0}},
      {"several: the walk's first", {{1, 0}, kE02, kE01L2}, kE01L2},
      {"the component first", {kE01, kComponent}, kComponent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectInHost(c.selected);
    Open();
    ASSERT_NE(Tree()->currentItem(), nullptr);
    EXPECT_EQ(PathOf(Tree()->currentItem()), c.shown);
    // sLastSelNode must follow the opened node, or the first switch would store the page into the
    // wrong item.
    EXPECT_EQ(window->sLastSelNode, Tree()->currentItem());
    EXPECT_FALSE(Apply()) << "opening is no change";
    // A depth-2 node loads the electrode page; a depth-3 node shows its name as
    // "electrode:location".
    if (c.shown.size() == 2) {
      EXPECT_EQ(Box("txtElName")->text(), Node(c.shown)->text(0)) << "the electrode page loaded";
    }
    if (c.shown.size() == 3) {
      EXPECT_EQ(Box("txtLocName")->text(),
                Node(c.shown)->parent()->text(0) + ":" + Node(c.shown)->text(0));
    }
    // Each case tears down the window and the globals so the next Open builds from the new host
    // selection.
    window.reset();
    ResetHostGlobals();
    ResetTreeGlobals();
  }
}

TEST_F(ElecTreeTest, ANullSelectionAnswerCountsAsNotSelected) {
  SelectInHost({});
  // A Null answer from the host must not count as selected, so the component is shown.
  DocNode(kE01).selected = Variant::Null();
  Open();
  EXPECT_EQ(PathOf(Tree()->currentItem()), kComponent);
}

// Edits the electrode note, then forces Apply on or off and switches nodes: the edit reaches E02's
// item only when Apply was on, and the switch leaves Apply as it was.
TEST_F(ElecTreeTest, ASwitchStoresTheShownPageOnlyWhenChangedAndKeepsApply) {
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "unchanged");
    SelectInHost({kE02});
    Open();
    // Captured so the unchanged case can check that the edit was dropped rather than stored.
    const std::string before = Vb::CStr(ItemOf(kE02)->Params->Item("RAVODAV::EL_NOTE")->Value);
    Type("txtElComment", ui::kNoIndex, "edited note");
    SetApply(changed);

    Click(kE01);
    EXPECT_EQ(Apply(), changed);
    EXPECT_EQ(window->sLastSelNode, Node(kE01));
    EXPECT_EQ(Box("txtElName")->text(), "E01-RIB");
    EXPECT_EQ(Vb::CStr(ItemOf(kE02)->Params->Item("RAVODAV::EL_NOTE")->Value),
              changed ? "edited note" : before);

    // Back: the stored note comes back with the page.
    Click(kE02);
    EXPECT_EQ(Text("txtElComment"), changed ? "edited note" : before);
    EXPECT_EQ(Apply(), changed);
    window.reset();
    ResetHostGlobals();
    ResetTreeGlobals();
  }
}

TEST_F(ElecTreeTest, ABuildThatFailsPartWayLeavesTheBuiltNodesUsable) {
  // The second UCS names an electrode that the items lack: a build stops there.
  Open();
  // Clears the tree and forgets the last node so the build starts from nothing, as at opening.
  Tree()->clear();
  window->sLastSelNode = nullptr;
  gItems->Remove("E03-GATE");
  EXPECT_THROW(window->FillElecTree(), std::exception);
  // The component still holds both UCS nodes, but the second one, where the build stopped, has no
  // children.
  ASSERT_EQ(Tree()->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(Node({1})->childCount(), 0);
  // The window is shown and exposed so visualItemRect and the mouse click hit real geometry.
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                    Tree()->visualItemRect(Node(kE02)).center());
  EXPECT_EQ(window->sLastSelNode, Node(kE02));
  EXPECT_EQ(Tree()->selectedItems(), QList<QTreeWidgetItem*>{Node(kE02)});
}

// The tree the window opens with takes the user's clicks and arrow keys: each node chosen so
// loads its own page, and neither the open nor a switch without an edit asks for Apply.
TEST_F(ElecTreeTest, TheOpenedTreeTakesClicksAndArrowKeys) {
  SelectInHost({kE01});
  Open();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_EQ(Tree()->currentItem(), Node(kE01));

  // A real mouse click goes through the tree's own selection handling, unlike Click.
  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                    Tree()->visualItemRect(Node(kE02L1)).center());
  EXPECT_EQ(window->sLastSelNode, Node(kE02L1));
  EXPECT_EQ(Box("txtLocName")->text(), "E02-POCKET:L1");

  const struct {
    Qt::Key key;
    Path shown;
    const char* box;
    const char* text;
  } steps[] = {
      {Qt::Key_Up, kE02, "txtElName", "E02-POCKET"},
      {Qt::Key_Up, {0, 0, 2}, "txtLocName", "E01-RIB:L3"},
      {Qt::Key_Down, kE02, "txtElName", "E02-POCKET"},
      {Qt::Key_Down, kE02L1, "txtLocName", "E02-POCKET:L1"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text);
    QTest::keyClick(Tree(), step.key);
    EXPECT_EQ(window->sLastSelNode, Node(step.shown));
    EXPECT_EQ(Box(step.box)->text(), step.text);
  }
  // Moving between nodes without an edit leaves Apply off.
  EXPECT_FALSE(Apply());
}

// The material holds a value outside its list; a default that is in the list shows that entry, and
// one that is not shows no entry.
TEST_F(ElecTreeTest, AComponentMaterialNotInTheListShowsTheDefaultElseNoEntry) {
  Open();
  const auto material = gItems->Item(gRootName)->Params->Item("RAVODAV::MATERIAL");
  ASSERT_GE(material->CmbxValList->Count(), 2);
  // The list counts from 1, so Item(Count) is its last entry and the combo shows it at Count - 1.
  const std::string last = material->CmbxValList->Item(material->CmbxValList->Count())->ValueName;
  auto* combo = window->Get<QComboBox>("cmbxCompMaterial");
  struct Case {
    std::string defaultVal;
    int shown;
  };
  for (const Case& c :
       {Case{last, static_cast<int>(material->CmbxValList->Count() - 1)}, Case{"Wood", -1}}) {
    SCOPED_TRACE(c.defaultVal);
    material->Value = std::string("Unobtainium");
    material->DefaultVal = c.defaultVal;
    // Leaving and coming back makes the component page load again with the new default.
    Click(kE01);
    Click(kComponent);
    EXPECT_EQ(combo->currentIndex(), c.shown);
  }
}

TEST_F(ElecTreeTest, AClickOnTheShownNodeChangesNothing) {
  SelectInHost({kE01L1});
  Open();
  Box("txtStartPos", 3)->setText("77");
  SetApply(true);
  const auto stored = ItemOf(kE01L1)->Params->Item("SPARVO::StartCAng")->Value;
  // Calls the handler directly on the node already shown: the typed 77 is neither reloaded nor
  // stored, and Apply stays on.
  window->tvElecTree_NodeClick(Node(kE01L1));
  EXPECT_EQ(Box("txtStartPos", 3)->text(), "77") << "not reloaded";
  EXPECT_EQ(ItemOf(kE01L1)->Params->Item("SPARVO::StartCAng")->Value, stored) << "not stored";
  EXPECT_TRUE(Apply());

  // The same name under another electrode is another node.
  Click(kE02L1);
  EXPECT_EQ(Box("txtLocName")->text(), "E02-POCKET:L1");
  EXPECT_DOUBLE_EQ(Vb::CDbl(ItemOf(kE01L1)->Params->Item("SPARVO::StartCAng")->Value), 77.0);
  EXPECT_TRUE(Apply());
}

TEST_F(ElecTreeTest, ChoosingAMachineKeepsApplyAsItWas) {
  for (const bool changed : {false, true}) {
    SelectInHost({kE01L1});
    Open();
    SetApply(changed);
    // The list ends on machine 0, so the window goes back to where it opened.
    for (int machine : {1, 3, 4, 5, 6, 0}) {
      ChooseMachine(machine);
      EXPECT_EQ(Apply(), changed) << machine;
    }
    window.reset();
    ResetHostGlobals();
    ResetTreeGlobals();
  }
}

// The same text "12.5" goes into a different field at each level, and each must land in that
// level's own field of the clicked node's item.
TEST_F(ElecTreeTest, SaveDataStoresThePageIntoTheSelectedNodesItemByLevel) {
  const struct {
    const char* level;
    Path node;
    const char* control;
    int index;
    const char* attribute;
  } cases[] = {
      {"component", kComponent, "txtComp", 0, "RAVODAV::NOTE"},
      {"electrode", kE01, "txtElComment", ui::kNoIndex, "RAVODAV::EL_NOTE"},
      {"location", kE02L1, "txtStartPos", 3, "SPARVO::StartCAng"},
  };
  SelectInHost({});
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Click(c.node);
    Type(c.control, c.index, "12.5");
    EXPECT_TRUE(window->SaveData());
    const Variant stored = ItemOf(c.node)->Params->Item(c.attribute)->Value;
    // Compared as a double, so the stored form may be text or a number.
    EXPECT_DOUBLE_EQ(Vb::CDbl(stored), 12.5);
  }
  // A UCS node has no page: nothing of its item changes.
  Click(kUcs);
  // Snapshots every field by name so any change SaveData makes to the UCS item would show.
  std::map<std::string, Variant> before;
  for (const auto& p : *ItemOf(kUcs)->Params) before[p->ZorName] = p->Value;
  EXPECT_TRUE(window->SaveData());
  for (const auto& p : *ItemOf(kUcs)->Params) EXPECT_EQ(before[p->ZorName], p->Value);
}

TEST_F(ElecTreeTest, TheMachineListStoresThePageBeforeItOpens) {
  SelectInHost({kE01});
  Open();
  Type("txtElComment", ui::kNoIndex, "before another machine");
  auto* machines = window->Get<QComboBox>("cmbxMachines");
  // A press inside the combo's own rectangle, with the global position mapped from it.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), machines->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(machines, &press);
  // Closes any popup the press opened before checking that the note already reached the item.
  machines->hidePopup();
  EXPECT_EQ(Vb::CStr(ItemOf(kE01)->Params->Item("RAVODAV::EL_NOTE")->Value),
            "before another machine");
}

// After the layout every control a step names shows what its last step says; the tabs, the
// current tab and the locks likewise.
TEST_F(ElecTreeTest, TheLayoutCarriesOutItsStepsOnTheWidgets) {
  SelectInHost({});
  Open();
  const Path levels[] = {kComponent, kUcs, kE01, kE01L2};
  auto* tabs = window->Get<QTabWidget>("SSTab1");
  for (int machine = 0; machine < ui::kMachineFamilyCount; ++machine) {
    for (const Path& node : levels) {
      SCOPED_TRACE(std::to_string(machine) + " at depth " + std::to_string(node.size()));
      Click(node);
      ChooseMachine(machine);
      // The state is read before ShowMachineDlgs because the steps depend on the window as it
      // stood before the layout.
      ui::LayoutState state;
      state.backToDefTab = window->BackToDefTab;
      state.currentTab = window->CurrentTab();
      for (int t = 0; t < ui::kTabCount; ++t) state.tabShown[t] = tabs->isTabVisible(t);
      state.mitsubishiNcOutput = Output::GetMitsubishiOutputKind() == "*.NC";
      const auto steps = ui::MachineDlgsSteps(ui::MachineFamilyAt(machine),
                                              static_cast<ui::NodeLevel>(node.size()), state);
      window->ShowMachineDlgs();

      std::map<std::string, bool> shown;
      std::map<std::string, bool> locked;
      std::map<int, bool> tabShown;
      std::optional<int> selected;
      // Later steps overwrite earlier ones in the maps, so a control shown and then hidden is
      // expected hidden.
      for (const ui::LayoutStep& step : steps) {
        const std::string id = ui::ControlName(step.control.name, step.control.index);
        switch (step.op) {
          case ui::Op::Show:
          case ui::Op::Hide:
            shown[id] = step.op == ui::Op::Show;
            break;
          case ui::Op::ShowUnlessLocked:
            // Read after the layout ran, so the expectation follows the lock the layout left on
            // the named control.
            shown[id] =
                !ui::IsLocked(window->Controls().Widget(step.lockedBy.name, step.lockedBy.index));
            break;
          case ui::Op::Lock:
          case ui::Op::Open:
            locked[id] = step.op == ui::Op::Lock;
            break;
          case ui::Op::ShowTab:
          case ui::Op::HideTab:
            tabShown[step.tab] = step.op == ui::Op::ShowTab;
            break;
          case ui::Op::SelectTab:
            selected = step.tab;
            break;
          default:
            break;
        }
      }
      for (const auto& [id, visible] : shown) {
        // isHidden reads the widget's own hidden flag, which holds even while the window is not
        // shown.
        EXPECT_EQ(!window->findChild<QWidget*>(QString::fromStdString(id))->isHidden(), visible)
            << id;
      }
      for (const auto& [id, isLocked] : locked) {
        EXPECT_EQ(ui::IsLocked(window->findChild<QWidget*>(QString::fromStdString(id))), isLocked)
            << id;
      }
      for (const auto& [tab, visible] : tabShown) EXPECT_EQ(tabs->isTabVisible(tab), visible);
      if (selected) {
        EXPECT_EQ(window->CurrentTab(), *selected);
      }
    }
  }
}

// The popup, Save As Default and the edit buttons reach their commands and dialogs as soon as
// the window exists, and no longer once it is gone.
// Every machine's own page now loads and stores its fields, so none is shown closed; the
// machine-independent pages stay open.
TEST_F(ElecTreeTest, TheCharmillesAndDpcPagesShowOpen) {
  // Charmilles (5) is checked at a location and DPC (6) at an electrode; each frame must be shown
  // and enabled.
  SelectInHost({});
  Open();
  const struct {
    int machine;
    Path node;
    const char* frame;
    int index;
  } cases[] = {
      {5, kE01L1, "FrmCharm", ui::kNoIndex},
      {6, kE01, "frmDPC", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    Click(c.node);
    ChooseMachine(c.machine);
    QWidget* frame = window->Controls().Widget(c.frame, c.index);
    EXPECT_FALSE(frame->isHidden());
    EXPECT_TRUE(frame->isEnabled());
  }
  // Back on machine 0, the standard electrode frame and the quantity box must stay enabled.
  ChooseMachine(0);
  Click(kE01);
  EXPECT_TRUE(window->Controls().Widget("frmSTND", 1)->isEnabled());
  EXPECT_TRUE(window->Controls().Widget("txtElQuantity", 1)->isEnabled());
}

TEST_F(ElecTreeTest, TheWindowJoinsItsCommandsAndDialogs) {
  Open();
  // The window sets both output commands, the edit hooks and the default callbacks when it is
  // created.
  EXPECT_TRUE(window->OnOutputElement && window->OnOutputAll);
  EXPECT_TRUE(Commands::Hooks().editComboBox && Commands::Hooks().customize);
  EXPECT_TRUE(Commands::Defaults().selectedNode && Commands::Defaults().savePageDefaults);
  const auto node = Commands::Defaults().selectedNode();
  ASSERT_TRUE(node);
  EXPECT_EQ(node->second, "E02-POCKET");
  // Destroying the window empties the hooks, so a caller can test them before calling into a
  // window that is gone.
  window.reset();
  EXPECT_FALSE(Commands::Hooks().editComboBox || Commands::Hooks().customize);
  EXPECT_FALSE(Commands::Defaults().selectedNode);
}

TEST_F(ElecTreeTest, ThePopupOffersOutputOnceItsCommandsAreSet) {
  Open();
  // The window joins its Output command at creation; without it the entries stay off.
  window->OnOutputElement = nullptr;
  window->OnOutputAll = nullptr;
  const QPoint onNode = Tree()->visualItemRect(Node(kE01)).center();
  QMenu* popup = window->TreePopup();
  const QList<QAction*> entries = popup->actions();
  // Three entries: Output Element, a separator, Output All.
  ASSERT_EQ(entries.size(), 3);
  QAction* element = entries[0];
  QAction* all = entries[2];
  EXPECT_TRUE(entries[1]->isSeparator());

  // A point near the bottom of the viewport lies below the last row, so no node is under it and
  // the popup stays closed.
  window->ShowTreePopup(QPoint(2, Tree()->viewport()->height() - 2));
  EXPECT_FALSE(popup->isVisible()) << "no node under the pointer";

  window->ShowTreePopup(onNode);
  EXPECT_TRUE(popup->isVisible());
  popup->hide();
  EXPECT_EQ(element->text(), "Output Element");
  EXPECT_EQ(all->text(), "Output All");
  EXPECT_FALSE(element->isEnabled()) << "no output command";
  EXPECT_FALSE(all->isEnabled());

  int elementRuns = 0;
  int allRuns = 0;
  // The counters count how often each entry's command runs.
  window->OnOutputElement = [&] { ++elementRuns; };
  window->OnOutputAll = [&] { ++allRuns; };
  const struct {
    int machine;
    bool element;
  } cases[] = {{0, true}, {1, true}, {5, true}, {6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    ChooseMachine(c.machine);
    // The popup is shown again for each machine so its entries take the new machine's state, then
    // hidden at once.
    window->ShowTreePopup(onNode);
    popup->hide();
    EXPECT_EQ(element->isEnabled(), c.element);
    EXPECT_TRUE(all->isEnabled());
  }
  ChooseMachine(0);
  window->ShowTreePopup(onNode);
  popup->hide();
  // One Element and two All triggers should run the commands exactly that many times.
  element->trigger();
  all->trigger();
  all->trigger();
  EXPECT_EQ(elementRuns, 1);
  EXPECT_EQ(allRuns, 2);
  EXPECT_EQ(Tree()->currentItem(), window->sLastSelNode) << "the popup selects no node";
}

}  // namespace
}  // namespace sparvo
