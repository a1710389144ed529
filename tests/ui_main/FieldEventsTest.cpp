// The field events of the main window with real focus moves on the sample: the position table's
// checks and Z order warnings, the stage boxes, and the edits that mark the set-up changed.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/Globals.h"
#include "ui_main/WindowFixture.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

class FieldEventsTest : public test::SampleWindowTest {
 protected:
  // The window on the machine, shown and active, with the node at (electrode, location) chosen;
  // location -1 for the electrode itself.
  void Show(int machine, int electrode, int location) {
    settings->SaveSetting("SPV", "Startup", "Machine", std::to_string(machine));
    Open();
    auto* tree = window->Get<QTreeWidget>("tvElecTree");
    QTreeWidgetItem* node = tree->topLevelItem(0)->child(0)->child(electrode);
    if (location >= 0) node = node->child(location);
    tree->setCurrentItem(node);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Apply() reads HasUnsavedChanges, and SetApply sets the enabled state of cmd_Array(1) that
    // the tests use to reset it, so clearing it here lets each test see only its own edits.
    SetApply(false);
  }
  // The named box at that index of its control array, fetched through the window's Get.
  QLineEdit* Box(std::string_view name, int index) const {
    return window->Get<QLineEdit>(name, index);
  }
  // The user enters the box and types the text.
  void TypeInto(QLineEdit* box, const std::string& text) {
    // The focus is set with a tab reason and the events are processed so that the box's focus-in
    // handling runs as it would for a user.
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A box that refuses the focus, such as a locked one, fails the test here rather than taking
    // the text unseen.
    ASSERT_TRUE(box->hasFocus());
    // Only the text changes here; the field's check waits until the focus leaves through MoveTo.
    box->setText(QString::fromStdString(text));
  }
  // The user moves on to the box.
  void MoveTo(QWidget* box) {
    // There is no focus assertion, because a field that fails its check may pull the focus back,
    // and the tests check that afterwards.
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  bool Apply() const { return window->HasUnsavedChanges(); }
  void SetApply(bool enabled) { window->Controls().Widget("cmd_Array", 1)->setEnabled(enabled); }
};

// On machine 1 a Start Z at or below End Z brings the Z order warning when the focus leaves Start
// Z.
TEST_F(FieldEventsTest, AZWarningComesOncePerDepartureAndTheFocusGoesBack) {
  Show(1, 0, 0);  // AGIE: End Z is locked but still takes the focus
  QLineEdit* startZ = Box("txtStartPos", 2);
  QLineEdit* endZ = Box("txtEndPos", 2);
  // End Z must be above 5 so that typing 5 into Start Z breaks the order.
  ASSERT_GT(Vb::Val(endZ->text().toStdString()), 5.0);
  TypeInto(startZ, "5");
  EXPECT_TRUE(Apply());

  MoveTo(endZ);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Enter Start Z > End Z"});
  EXPECT_TRUE(startZ->hasFocus());
  // The accepted number is shown again with four decimals, so 5 becomes 5.0000.
  EXPECT_EQ(startZ->text(), "5.0000");
  EXPECT_FALSE(gPosEditing);

  // Every departure warns again; going back and forth never warns by itself.
  MoveTo(endZ);
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(startZ->hasFocus());

  // 500 is above End Z, so the order holds and no further leave of Start Z or End Z adds a
  // warning; the count stays at 2.
  TypeInto(startZ, "500");
  MoveTo(endZ);
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(endZ->hasFocus());
  MoveTo(startZ);
  EXPECT_EQ(Shown().size(), 2u);
}

// A Start box that fails its check shows its stored value again, unlike an End box.
TEST_F(FieldEventsTest, ARefusedStartShowsTheStoredValueAgain) {
  Show(0, 0, 0);
  QLineEdit* startX = Box("txtStartPos", 0);
  const std::string stored = startX->text().toStdString();
  TypeInto(startX, "abc");
  MoveTo(Box("txtStartPos", 1));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid value entered: abc"});
  EXPECT_EQ(startX->text().toStdString(), stored);
  // The check puts the focus back for another try; the restored value lets it go.
  EXPECT_TRUE(startX->hasFocus());
  // The restored text passes the check, so this second leave succeeds with no new message.
  MoveTo(Box("txtStartPos", 1));
  EXPECT_TRUE(Box("txtStartPos", 1)->hasFocus());
  EXPECT_EQ(Shown().size(), 1u);

  // A refused End keeps its text and the focus.
  QLineEdit* endC = Box("txtEndPos", 3);
  // An End box keeps the refused text and the focus instead.
  TypeInto(endC, "x");
  MoveTo(startX);
  EXPECT_EQ(Shown().back(), "Invalid value entered: x");
  EXPECT_EQ(endC->text(), "x");
  EXPECT_TRUE(endC->hasFocus());
}

// A negative quantity is shown as 0 on leaving, and a zero quantity locks that stage's spark gap
// and orbit edit command.
TEST_F(FieldEventsTest, StageQuantityLocksTheStageWhenLeft) {
  Show(0, 0, -1);
  QLineEdit* quantity = Box("txtElQuantity", 2);
  TypeInto(quantity, "-3");
  // Typing alone changes nothing; the set-up is marked only when the focus leaves the box.
  EXPECT_FALSE(Apply()) << "typing alone marks nothing";
  MoveTo(Box("txtElQuantity", 3));
  EXPECT_EQ(quantity->text(), "0");
  EXPECT_TRUE(Box("txtElSparkGap", 2)->isReadOnly());
  EXPECT_FALSE(window->Controls().Widget("cmdOrbtTypEd", 2)->isEnabled());
  EXPECT_TRUE(Apply());

  TypeInto(quantity, "4");
  MoveTo(Box("txtElQuantity", 3));
  EXPECT_FALSE(Box("txtElSparkGap", 2)->isReadOnly());
  EXPECT_TRUE(window->Controls().Widget("cmdOrbtTypEd", 2)->isEnabled());
}

TEST_F(FieldEventsTest, OrbitTypeMaterialAndCommentEditsMarkTheSetUp) {
  Show(0, 0, -1);
  auto* orbitType = window->Get<QComboBox>("cmbxElOrbType", 1);
  ASSERT_GT(orbitType->count(), 1);
  // The index switches between 0 and 1, so the combo changes whichever entry was current.
  orbitType->setCurrentIndex(orbitType->currentIndex() == 0 ? 1 : 0);
  EXPECT_TRUE(Apply());
  // The orbit size box is read-only exactly when the first orbit type is chosen.
  EXPECT_EQ(Box("txtElOrbSize", 1)->isReadOnly(), orbitType->currentIndex() == 0);

  SetApply(false);
  auto* material = window->Get<QComboBox>("cmbxElMaterial", 0);
  ASSERT_GT(material->count(), 1);
  material->setCurrentIndex(material->currentIndex() == 0 ? 1 : 0);
  EXPECT_TRUE(Apply());

  SetApply(false);
  window->Get<QPlainTextEdit>("txtElComment")->setPlainText("typed after a tab");
  EXPECT_TRUE(Apply());
}

// Real mouse and keyboard input on the window: the node switch reads the node switched to, a
// field's Validate runs before a click acts, and the machine list stores the page however the
// choice is made.
class RealInputTest : public FieldEventsTest {
 protected:
  QTreeWidget* Tree() const { return window->Get<QTreeWidget>("tvElecTree"); }
  QTreeWidgetItem* Electrode(int ucs, int electrode) const {
    // The tree's path is root, then UCS, then electrode; Show walks the same path with the UCS
    // fixed at 0.
    return Tree()->topLevelItem(0)->child(ucs)->child(electrode);
  }
  void ClickNode(QTreeWidgetItem* node, Qt::MouseButton button = Qt::LeftButton) {
    // A real click at the centre of the node's rectangle in viewport coordinates, with no modifier
    // keys.
    QTest::mouseClick(Tree()->viewport(), button, {}, Tree()->visualItemRect(node).center());
    QApplication::processEvents();
  }
  void ClickCommand(std::string_view name, int index = ui::kNoIndex) {
    QTest::mouseClick(window->Controls().Widget(name, index), Qt::LeftButton);
    QApplication::processEvents();
  }
  static std::string ValueText(const std::string& key, const std::string& attribute) {
    // The stored value of one parameter of the item with that key, as a string.
    return Vb::CStr(gItems->Item(key)->Params->Item(attribute)->Value);
  }
};

TEST_F(RealInputTest, AClickOnANodeShowsThatNodesOwnValuesFromAnyLevel) {
  Show(0, 0, -1);
  // The value is set straight in the model, so the page can only show 7 by reading the clicked
  // node's own values.
  gItems->Item("E02-POCKET")->Params->Item("RAVODAV::QUANTITY_1")->Value = std::string("7");
  ClickNode(Electrode(0, 1));
  EXPECT_EQ(Box("txtElQuantity", 1)->text(), "7");
  // The switch to E02 starts from the root, from a second UCS and from a location, covering every
  // tree level.
  for (QTreeWidgetItem* from :
       {Tree()->topLevelItem(0), Tree()->topLevelItem(0)->child(1), Electrode(0, 0)->child(1)}) {
    ClickNode(from);
    ASSERT_EQ(window->sLastSelNode, from);
    ClickNode(Electrode(0, 1));
    EXPECT_EQ(window->sLastSelNode, Electrode(0, 1));
    EXPECT_EQ(Box("txtElQuantity", 1)->text(), "7");
  }
  EXPECT_TRUE(Shown().empty()) << Shown().front();

  // An edit on E02 goes into E02, whichever way the user then leaves it.
  SetApply(true);
  window->Get<QPlainTextEdit>("txtElComment")->setPlainText("pocket note");
  ClickNode(Electrode(0, 0));
  EXPECT_EQ(ValueText("E02-POCKET", "RAVODAV::EL_NOTE"), "pocket note");
  EXPECT_NE(ValueText("E01-RIB", "RAVODAV::EL_NOTE"), "pocket note");
}

// A right click on another node opens the tree popup, while the current node stays the one that
// was shown.
TEST_F(RealInputTest, ARightClickSelectsNothingAndThePopupActsOnTheShownNode) {
  Show(0, 0, 0);
  QTreeWidgetItem* shown = Tree()->currentItem();
  ClickNode(Electrode(0, 1), Qt::RightButton);
  EXPECT_EQ(Tree()->currentItem(), shown);
  EXPECT_EQ(window->sLastSelNode, shown);
  EXPECT_TRUE(window->TreePopup()->isVisible());
  window->TreePopup()->hide();
}

TEST_F(RealInputTest, ACommandClickRunsTheFieldsValidateFirst) {
  Show(0, 0, -1);
  SetApply(true);
  // 99999 is over the limit, so the field's check sets it to 32000 before the command acts, and
  // Apply then stores it.
  TypeInto(Box("txtElQuantity", 1), "99999");
  ClickCommand("cmd_Array", 1);
  EXPECT_EQ(Box("txtElQuantity", 1)->text(), "32000");
  EXPECT_EQ(ValueText("E01-RIB", "RAVODAV::QUANTITY_1"), "32000");
  EXPECT_FALSE(Apply());
}

// A field left holding invalid text keeps the focus, so neither the tree click nor the combo click
// acts.
TEST_F(RealInputTest, AFieldThatKeepsTheFocusKeepsTheTreeAndTheListsFromActing) {
  Show(0, 0, 0);
  QTreeWidgetItem* shown = Tree()->currentItem();
  TypeInto(Box("txtEndPos", 0), "abc");
  ClickNode(Electrode(0, 1));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid value entered: abc"});
  EXPECT_EQ(Tree()->currentItem(), shown) << "the tree did not switch";
  EXPECT_EQ(window->sLastSelNode, shown);
  EXPECT_TRUE(Box("txtEndPos", 0)->hasFocus());

  auto* machines = window->Get<QComboBox>("cmbxMachines");
  QTest::mouseClick(machines, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(machines->view()->isVisible());
  EXPECT_EQ(machines->currentIndex(), 0);
  // The click on the machine list tries to leave the field again, which gives the second warning.
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(RealInputTest, TheMachineListStoresThePageWhenChosenByKeysAndKeepsApply) {
  Show(0, 0, -1);
  auto* note = window->Get<QPlainTextEdit>("txtElComment");
  note->setFocus(Qt::TabFocusReason);
  // Ctrl+A selects the old note so that the typed keys replace it.
  QTest::keyClick(note, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(note, "by keys");
  ASSERT_TRUE(Apply());
  auto* machines = window->Get<QComboBox>("cmbxMachines");
  QTest::keyClick(note, Qt::Key_Tab);
  machines->setFocus(Qt::TabFocusReason);
  // Choosing a machine by key stores the page first, so E01 holds the note and Apply stays marked.
  QTest::keyClick(machines, Qt::Key_Down);
  EXPECT_EQ(machines->currentIndex(), 1);
  EXPECT_EQ(ValueText("E01-RIB", "RAVODAV::EL_NOTE"), "by keys");
  EXPECT_TRUE(Apply());

  // Without edits, another machine leaves Apply disabled on every level.
  for (QTreeWidgetItem* node :
       {Tree()->topLevelItem(0), Electrode(0, 0), Electrode(0, 0)->child(0)}) {
    ClickNode(node);
    SetApply(false);
    machines->setFocus(Qt::TabFocusReason);
    // The key moves to the other machine from whichever one is current.
    QTest::keyClick(machines, machines->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_FALSE(Apply()) << node->text(0).toStdString();
  }
}

TEST_F(RealInputTest, TypingInALocationSpareMarksTheSetUp) {
  Show(0, 0, 0);
  // As the spare fields show it when the level has its spare parameters.
  auto* spare = Box("txtSprLoc", 1);
  // The test unlocks and shows the spare box itself, as the page does for a level with spare
  // parameters.
  ui::SetLocked(spare, false);
  spare->show();
  spare->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(spare, "5");
  EXPECT_TRUE(Apply());
}

TEST_F(RealInputTest, TabFromTheTreeGoesThroughThePageThenTheCommands) {
  Show(0, 0, -1);
  Tree()->setFocus(Qt::OtherFocusReason);
  std::vector<std::string> order;
  // Forty Tab presses cover the whole page and the commands and then wrap round to the tree.
  for (int i = 0; i < 40; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  // Gives the position of a name's first visit, or the length of the list if the focus never
  // reached it.
  const auto at = [&](const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  EXPECT_EQ(order[1], "cmbxElMaterial(0)") << "the page's first field after the tabs";
  EXPECT_LT(at("txtElComment"), at("txtElQuantity(1)"));
  EXPECT_LT(at("txtElQuantity(4)"), at("cmdOutput"));
  EXPECT_LT(at("cmd_Array(2)"), at("cmd_Array(0)"));
  EXPECT_LT(at("cmd_Array(0)"), at("cmbxMachines"));
  // After the machine list the Tab order wraps round to the tree.
  EXPECT_EQ(order[static_cast<std::size_t>(at("cmbxMachines")) + 1], "tvElecTree");
}

TEST_F(RealInputTest, AZOrderWarningComesBeforeApplyStores) {
  Show(1, 0, 0);  // AGIE (WINSTAT)
  // End Z 40 is checked when the focus leaves it, before Apply is enabled.
  TypeInto(Box("txtEndPos", 2), "40");
  MoveTo(Box("txtStartPos", 0));
  SetApply(true);
  // Start Z -100 is below End Z 40, so the Z order check must warn when the Apply click takes the
  // focus.
  TypeInto(Box("txtStartPos", 2), "-100");
  ClickCommand("cmd_Array", 1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Enter Start Z > End Z"});
}

TEST_F(RealInputTest, AClosedStagesListsCannotBeChanged) {
  Show(0, 0, -1);
  // A quantity of 0 closes stage 4 once its box is left, which locks that stage's orbit type list.
  TypeInto(Box("txtElQuantity", 4), "0");
  MoveTo(Box("txtElQuantity", 3));
  auto* orbit = window->Get<QComboBox>("cmbxElOrbType", 4);
  ASSERT_TRUE(ui::IsLocked(orbit));
  const int before = orbit->currentIndex();
  // Neither the mouse nor the keys can change a locked list: it opens no popup and its index stays
  // where it was.
  QTest::mouseClick(orbit, Qt::LeftButton);
  EXPECT_FALSE(orbit->view()->isVisible());
  QTest::keyClick(orbit, Qt::Key_Down);
  QTest::keyClick(orbit, Qt::Key_End);
  EXPECT_EQ(orbit->currentIndex(), before);
}

}  // namespace
}  // namespace sparvo
