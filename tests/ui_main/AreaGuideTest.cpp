// Get Area over the main window on the shipped sample: the guide takes the electrode of the
// shown page, hides the window, and its OK writes the section into the AGIE area box and shows
// the window modally again.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "area/GetAreaFunc.h"
#include "model/Globals.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

class AreaGuideWindow : public test::SampleWindowTest {
 protected:
  void TearDown() override {
    GetAreaFunc::ResetAreaGlobals();
    SampleWindowTest::TearDown();
  }
};

TEST_F(AreaGuideWindow, OkWritesTheSectionOfTheShownElectrodeAndShowsTheWindowAgain) {
  Vb::ScopedDecimalSeparator dot('.');
  Open();
  window->show();
  auto* tree = window->Get<QTreeWidget>("tvElecTree");
  tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
  window->Get<QComboBox>("cmbxMachines")->setCurrentIndex(1);  // AGIE (WINSTAT)
  ASSERT_EQ(window->ElectrodeName(), "E01-RIB");

  // The instructions were turned off earlier; the user presses Get Area on the AGIE page.
  gNoAreaMsg = true;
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

}  // namespace
}  // namespace sparvo
