// The main window on a laptop whose screen leaves less room than the window's designed height:
// the window fits the screen's available area and every command can still be reached with the
// keyboard and the mouse; the wheel scrolls it, also over a list the user is not in.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>

#include "support/WheelTurn.h"
#include "ui_main/WindowFixture.h"

namespace sparvo {
namespace {

class SmallScreenTest : public test::SampleWindowTest {
 protected:
  void Show() {
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // The part of the widget that shows in the window, in window coordinates.
  QRect ShownPart(const QWidget* widget) const {
    const QRect inWindow(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    return inWindow.intersected(window->rect());
  }
  QScrollArea* Scroll() const { return window->findChild<QScrollArea*>("MainEDMScroll"); }

  // A wheel turn over the list, which the user is not in, from the end of the window's scroll
  // range that the turn moves away from: the window scrolls and the list keeps its choice. Then
  // in the list, opened and closed with the mouse and the keys, the same turn chooses.
  void TurnTheWheelOverTheList(const char* name, int notches) {
    auto* list = window->Get<QComboBox>(name);
    ASSERT_TRUE(list->isVisible());
    ASSERT_FALSE(list->hasFocus());
    QScrollBar* bar = Scroll()->verticalScrollBar();
    bar->setValue(notches > 0 ? bar->maximum() : bar->minimum());
    const int from = bar->value();
    const QString chosen = list->currentText();
    const bool applyEnabled = window->HasUnsavedChanges();
    test::TurnWheel(list, notches);
    QApplication::processEvents();
    EXPECT_EQ(list->currentText(), chosen);
    EXPECT_FALSE(list->hasFocus());
    EXPECT_NE(bar->value(), from) << "the window scrolled";
    EXPECT_EQ(window->HasUnsavedChanges(), applyEnabled);

    QTest::mouseClick(list, Qt::LeftButton);
    ASSERT_TRUE(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Escape);
    BackToWindow();
    ASSERT_TRUE(list->hasFocus());
    bar->setValue(from);
    test::TurnWheel(list, notches);
    QApplication::processEvents();
    EXPECT_NE(list->currentText(), chosen) << "the list holding the focus took the turn";
    EXPECT_EQ(bar->value(), from);
  }
};

TEST_F(SmallScreenTest, TheWindowFitsTheAvailableAreaAndScrollsItsDesignedLayout) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_LT(available.height(), 783) << "the test's screen is a laptop's";
  Show();
  EXPECT_LE(window->frameGeometry().height(), available.height());
  EXPECT_LE(window->frameGeometry().width(), available.width());
  // The controls keep their designed places and size; the client area scrolls.
  EXPECT_EQ(window->Client()->height(), 783);
  EXPECT_TRUE(Scroll()->verticalScrollBar()->isVisible());
  EXPECT_FALSE(Scroll()->horizontalScrollBar()->isVisible());
  EXPECT_EQ(window->Get<QWidget>("cmd_Array", 0)->geometry(), QRect(600, 744, 33, 33));
}

TEST_F(SmallScreenTest, TabReachesEveryCommandAndScrollsItIntoView) {
  Show();
  // Tab moves through the window; a command it reaches scrolls into view.
  int reached = 0;
  for (int presses = 0; presses < 400 && reached < 5; ++presses) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->objectName().startsWith("cmd_Array")) {
      SCOPED_TRACE(focused->objectName().toStdString());
      EXPECT_EQ(ShownPart(focused).size(), focused->size()) << "wholly in view";
      ++reached;
    }
  }
  EXPECT_EQ(reached, 5) << "Cancel, Apply, OK, Save As Default and Export";
}

TEST_F(SmallScreenTest, TheWheelScrollsToTheCommandsAndOkClosesTheWindow) {
  Show();
  QAbstractButton* ok = window->Get<QAbstractButton>("cmd_Array", 2);
  ASSERT_TRUE(ShownPart(ok).isEmpty());
  QWidget* viewport = Scroll()->viewport();
  for (int turns = 0; turns < 20 && ShownPart(ok).size() != ok->size(); ++turns) {
    const QPointF at = QRectF(viewport->rect()).center();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, {0, -QWheelEvent::DefaultDeltasPerStep},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
  }
  ASSERT_EQ(ShownPart(ok).size(), ok->size());
  // The pointer on the part of the button in view.
  QTest::mouseClick(ok, Qt::LeftButton, {}, ok->mapFrom(window.get(), ShownPart(ok).center()));
  EXPECT_FALSE(window->isVisible());
}

TEST_F(SmallScreenTest, TheWheelOverTheMachineListScrollsTheWindow) {
  settings->SaveSetting("SPV", "Startup", "Machine", "6");
  Show();
  ASSERT_EQ(window->Get<QComboBox>("cmbxMachines")->currentText(), "CHARMILLES - DPC");
  TurnTheWheelOverTheList("cmbxMachines", 1);
}

TEST_F(SmallScreenTest, TheWheelOverTheComponentMaterialScrollsTheWindow) {
  settings->SaveSetting("SPV", "Startup", "Machine", "0");
  Show();
  auto* tree = window->Get<QTreeWidget>("tvElecTree");
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualItemRect(tree->topLevelItem(0)).center());
  QApplication::processEvents();
  ASSERT_EQ(window->Get<QComboBox>("cmbxCompMaterial")->currentText(), "Steel");
  TurnTheWheelOverTheList("cmbxCompMaterial", -1);
}

}  // namespace
}  // namespace sparvo
