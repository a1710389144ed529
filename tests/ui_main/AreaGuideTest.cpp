// Get Area over the main window on the shipped sample: the guide takes the electrode of the
// shown page, hides the window, and its OK writes the section into the AGIE area box and shows
// the window modally again. The stand-in host's guide on the screen leaves it when its OK or
// Cancel is clicked.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "area/GetAreaFunc.h"
#include "model/Globals.h"
#include "standin/GuideWindow.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

class AreaGuideWindow : public test::SampleWindowTest {
 protected:
  void TearDown() override {
    GetAreaFunc::ResetAreaGlobals();
    SampleWindowTest::TearDown();
  }
  // The window on the AGIE electrode page of E01-RIB, whose Get Area needs no instructions.
  void OpenOnAgieElectrode() {
    Open();
    window->show();
    auto* tree = window->Get<QTreeWidget>("tvElecTree");
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
    window->Get<QComboBox>("cmbxMachines")->setCurrentIndex(1);  // AGIE (WINSTAT)
    ASSERT_EQ(window->ElectrodeName(), "E01-RIB");
    gNoAreaMsg = true;
  }
  // The window on the screen besides the main window: the host's guide.
  QWidget* ShownGuide() const {
    for (QWidget* shown : QApplication::topLevelWidgets()) {
      if (shown != window.get() && shown->isVisible()) return shown;
    }
    return nullptr;
  }
  static QPushButton* Button(QWidget* guide, const QString& text) {
    for (auto* button : guide->findChildren<QPushButton*>()) {
      if (button->text() == text) return button;
    }
    ADD_FAILURE() << "the guide has no button " << text.toStdString();
    return nullptr;
  }
};

TEST_F(AreaGuideWindow, OkWritesTheSectionOfTheShownElectrodeAndShowsTheWindowAgain) {
  Vb::ScopedDecimalSeparator dot('.');
  // The instructions were turned off earlier; the user presses Get Area on the AGIE page.
  OpenOnAgieElectrode();
  window->Controls().Widget("cmd_Array", 1)->setEnabled(false);
  QTest::mouseClick(window->Get<QWidget>("cmdAGElSecArea"), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  auto& host = session->state();
  ASSERT_FALSE(host.guides.empty());
  const auto guide = host.guides.back();
  EXPECT_EQ(guide->currentStage(), 2);
  ASSERT_TRUE(GetAreaFunc::gElectrodeModel);
  EXPECT_EQ(GetAreaFunc::gElectrodeModel->GetName(), "E01-RIB");

  host.picks.push_back("Z35");
  ASSERT_TRUE(guide->Pick());
  // The user ends the modal show that OK starts; here the window is hidden at once, as the next
  // Get Area would hide it.
  bool shownByOk = false;
  QTimer::singleShot(0, window.get(), [&] {
    shownByOk = window->isVisible();
    window->hide();
  });
  EXPECT_TRUE(guide->PressOk());
  EXPECT_TRUE(shownByOk);
  EXPECT_EQ(window->Get<QLineEdit>("txtAGEl_CrossSecArea")->text(), "0.4000")
      << "the rib's 40 mm² in hundreds";
  EXPECT_TRUE(window->HasUnsavedChanges()) << "the new area is an edit";
  EXPECT_TRUE(guide->closed());
  EXPECT_TRUE(host.tools.empty());
}

// The main window that OK or Cancel shows again stays up for the rest of the edit, and no guide
// with dead buttons may stand beside it meanwhile.
TEST_F(AreaGuideWindow, TheGuideLeavesTheScreenWhenItsOkOrCancelIsClicked) {
  Vb::ScopedDecimalSeparator dot('.');
  session->state().guideView = standin::GuideWindow();
  OpenOnAgieElectrode();
  auto& host = session->state();
  for (const char* pressed : {"OK", "Cancel"}) {
    SCOPED_TRACE(pressed);
    QTest::mouseClick(window->Get<QWidget>("cmdAGElSecArea"), Qt::LeftButton);
    ASSERT_FALSE(window->isVisible());
    QWidget* guide = ShownGuide();
    ASSERT_NE(guide, nullptr);
    host.picks.push_back("Z35");
    QTest::mouseClick(Button(guide, "Pick..."), Qt::LeftButton);
    ASSERT_TRUE(Button(guide, "OK")->isEnabled()) << "the datum plane is held";

    bool windowShown = false;
    bool guideShown = true;
    QTimer::singleShot(0, window.get(), [&] {
      windowShown = window->isVisible();
      guideShown = guide->isVisible();
      window->hide();
    });
    QTest::mouseClick(Button(guide, pressed), Qt::LeftButton);
    EXPECT_TRUE(windowShown);
    EXPECT_FALSE(guideShown) << "the guide was still on the screen beside the window";
    EXPECT_FALSE(guide->isVisible());
    EXPECT_TRUE(host.guides.back()->closed());
    // Back in the window, as the modal show would have left it, for the next Get Area.
    window->show();
  }
  EXPECT_EQ(window->Get<QLineEdit>("txtAGEl_CrossSecArea")->text(), "0.4000");
}

}  // namespace
}  // namespace sparvo
