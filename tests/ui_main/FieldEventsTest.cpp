// The field events of the main window with real focus moves on the sample: the position table's
// checks and Z order warnings, the stage boxes, and the edits that mark the set-up changed.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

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
    SetApply(false);
  }
  QLineEdit* Box(std::string_view name, int index) const {
    return window->Get<QLineEdit>(name, index);
  }
  // The user enters the box and types the text.
  void TypeInto(QLineEdit* box, const std::string& text) {
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    box->setText(QString::fromStdString(text));
  }
  // The user moves on to the box.
  void MoveTo(QWidget* box) {
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& message : messages->shown()) texts.push_back(message.text);
    return texts;
  }
  bool Apply() const { return window->HasUnsavedChanges(); }
  void SetApply(bool enabled) { window->Controls().Widget("cmd_Array", 1)->setEnabled(enabled); }
};

TEST_F(FieldEventsTest, AZWarningComesOncePerDepartureAndTheFocusGoesBack) {
  Show(1, 0, 0);  // AGIE: End Z is locked but still takes the focus
  QLineEdit* startZ = Box("txtStartPos", 2);
  QLineEdit* endZ = Box("txtEndPos", 2);
  ASSERT_GT(Vb::Val(endZ->text().toStdString()), 5.0);
  TypeInto(startZ, "5");
  EXPECT_TRUE(Apply());

  MoveTo(endZ);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Enter Start Z > End Z"});
  EXPECT_TRUE(startZ->hasFocus());
  EXPECT_EQ(startZ->text(), "5.0000");
  EXPECT_FALSE(gPosEditing);

  // Every departure warns again; going back and forth never warns by itself.
  MoveTo(endZ);
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(startZ->hasFocus());

  TypeInto(startZ, "500");
  MoveTo(endZ);
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(endZ->hasFocus());
  MoveTo(startZ);
  EXPECT_EQ(Shown().size(), 2u);
}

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
  MoveTo(Box("txtStartPos", 1));
  EXPECT_TRUE(Box("txtStartPos", 1)->hasFocus());
  EXPECT_EQ(Shown().size(), 1u);

  // A refused End keeps its text and the focus.
  QLineEdit* endC = Box("txtEndPos", 3);
  TypeInto(endC, "x");
  MoveTo(startX);
  EXPECT_EQ(Shown().back(), "Invalid value entered: x");
  EXPECT_EQ(endC->text(), "x");
  EXPECT_TRUE(endC->hasFocus());
}

TEST_F(FieldEventsTest, StageQuantityLocksTheStageWhenLeft) {
  Show(0, 0, -1);
  QLineEdit* quantity = Box("txtElQuantity", 2);
  TypeInto(quantity, "-3");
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
  orbitType->setCurrentIndex(orbitType->currentIndex() == 0 ? 1 : 0);
  EXPECT_TRUE(Apply());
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

TEST_F(FieldEventsTest, RowsOnlyAMachinePageStoresStayClosed) {
  Show(4, 0, 0);  // MAKINO shows the Ini and Delta rows
  EXPECT_FALSE(Box("txtIniPos", 2)->isHidden());
  EXPECT_FALSE(Box("txtIniPos", 2)->isEnabled());
  EXPECT_FALSE(Box("txtDeltaPos", 0)->isEnabled());
  // The next location's Start row meets this one's End row while it loads.
  auto* tree = window->Get<QTreeWidget>("tvElecTree");
  tree->setCurrentItem(tree->currentItem()->parent()->child(1));
  EXPECT_EQ(Box("txtDeltaPos", 0)->text(), "") << "no Delta of another node";
  EXPECT_EQ(Box("txtIniPos", 2)->text(), "");
  EXPECT_TRUE(Box("txtStartPos", 2)->isEnabled());

  // Without the NC program the Mitsubishi page holds its own Z values there.
  window->Get<QComboBox>("cmbxMachines")->setCurrentIndex(2);
  EXPECT_FALSE(Box("txtStartPos", 2)->isEnabled());
  EXPECT_EQ(Box("txtStartPos", 2)->text(), "");
  EXPECT_FALSE(Box("txtEndPos", 2)->isEnabled());
  EXPECT_FALSE(Apply());
  window->Get<QComboBox>("cmbxMachines")->setCurrentIndex(4);
  EXPECT_TRUE(Box("txtStartPos", 2)->isEnabled());
  EXPECT_NE(Box("txtEndPos", 2)->text(), "");
  EXPECT_FALSE(Apply()) << "filling them again is no edit";

  // The Mitsubishi electrode page's holder numbers live in the quantity boxes: the holder
  // numbers are shown and checked, never the stage quantities.
  tree->setCurrentItem(tree->currentItem()->parent());
  ASSERT_NE(Box("txtElQuantity", 1)->text(), "");
  const auto electrode = gItems->Item(tree->currentItem()->text(0).toStdString());
  electrode->Params->Item("SPV::MTSB_HOLDER_1")->Value = std::string("12");
  window->Get<QComboBox>("cmbxMachines")->setCurrentIndex(2);
  EXPECT_FALSE(Box("txtElQuantity", 1)->isEnabled());
  EXPECT_EQ(Box("txtElQuantity", 1)->text(), "12");
  EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text;
  EXPECT_FALSE(Apply());
  window->Get<QComboBox>("cmbxMachines")->setCurrentIndex(0);
  EXPECT_TRUE(Box("txtElQuantity", 1)->isEnabled());
  EXPECT_NE(Box("txtElQuantity", 1)->text(), "");
}

}  // namespace
}  // namespace sparvo
