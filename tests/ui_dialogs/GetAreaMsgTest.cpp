// The instructions before the area guide, driven with real clicks and keys offscreen.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "model/Globals.h"
#include "support/TestFiles.h"
#include "ui/dialogs/GetAreaMsg.h"
#include "util/LoadLocalization.h"

namespace sparvo {
namespace {

class GetAreaMsgTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadLocalization::LoadResourceLibrary(); }
  void TearDown() override {
    LoadLocalization::FreeResourceLibrary();
    gNoAreaMsg = false;
  }

  // Texts that differ from the design captions, so that the load is seen to set them.
  test::TempRegistry registry{{{4196, "Area"},
                               {4282, "Steps:"},
                               {4284, "1. A plane."},
                               {4285, "2. Pick it."},
                               {4286, "Go"},
                               {4727, "Never again"}}};
};

TEST_F(GetAreaMsgTest, TheLoadSetsTheTextsByNumber) {
  FrmGetAreaMsg dialog;
  EXPECT_EQ(dialog.windowTitle(), "Area");
  const auto& controls = dialog.Controls();
  EXPECT_EQ(controls.Get<QLabel>("Label5")->text(), "Steps:");
  EXPECT_TRUE(controls.Get<QLabel>("Label5")->font().underline());
  EXPECT_EQ(controls.Get<QLabel>("Label7")->text(), "1. A plane.");
  EXPECT_EQ(controls.Get<QLabel>("Label8")->text(), "2. Pick it.");
  EXPECT_EQ(controls.Get<QPushButton>("Command1")->text(), "Go");
  EXPECT_EQ(controls.Get<QCheckBox>("Check1")->text(), "Never again");
  EXPECT_FALSE(controls.Get<QCheckBox>("Check1")->isChecked());
}

// Ok stores the tick in gNoAreaMsg, ticked or clear, and ends the dialog.
TEST_F(GetAreaMsgTest, OkStoresTheTick) {
  for (const bool tick : {true, false}) {
    SCOPED_TRACE(tick);
    gNoAreaMsg = !tick;
    FrmGetAreaMsg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    auto* check = dialog.Controls().Get<QCheckBox>("Check1");
    if (tick) QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    EXPECT_EQ(check->isChecked(), tick);
    QTest::mouseClick(dialog.Controls().Get<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(gNoAreaMsg, tick);
    EXPECT_FALSE(dialog.isVisible());
  }
}

// The keyboard reaches the same: Space ticks the box, Tab and Space press Ok.
TEST_F(GetAreaMsgTest, TheKeyboardTicksAndPressesOk) {
  FrmGetAreaMsg dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* check = dialog.Controls().Get<QCheckBox>("Check1");
  auto* ok = dialog.Controls().Get<QPushButton>("Command1");
  dialog.activateWindow();
  ok->setFocus();
  QTest::keyClick(ok, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), check);
  QTest::keyClick(check, Qt::Key_Space);
  EXPECT_TRUE(check->isChecked());
  QTest::keyClick(check, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), ok);
  QTest::keyClick(ok, Qt::Key_Space);
  EXPECT_TRUE(gNoAreaMsg);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace sparvo
