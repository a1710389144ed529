// Every list of every form takes the wheel only while it holds the focus: over any other list a
// turn chooses nothing, gives the list no focus and goes on to the window, which scrolls.

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "pages/inventory/CustomColInventory.h"
#include "pages/inventory/DialogInventories.h"
#include "pages/inventory/MainEdmInventory.h"
#include "pages/inventory/MainReportInventory.h"
#include "support/WheelTurn.h"
#include "ui/form/Form.h"

namespace sparvo::ui {
namespace {

struct FormRows {
  const char* form;
  Inventory rows;
  Inventory moreRows = {};
};

// Shows the control where it lies: its frames shown and enabled, its tab pages in front.
void Reveal(QWidget* control, const QWidget* client) {
  for (QWidget* at = control; at && at != client; at = at->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(at->parentWidget());
    if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) {
      tabs->setCurrentWidget(at);
    } else {
      at->setVisible(true);
    }
    at->setEnabled(true);
  }
}

TEST(ListWheel, EveryListOfEveryFormLeavesAnUnfocusedTurnToTheWindow) {
  const FormRows forms[] = {
      {"MainEDM", MainEdmControls(), MachinePageControls()},
      {"MainReport", MainReportControls()},
      {"frmCustomCol", CustomColControls()},
      {"frmEditCombo", EditComboControls()},
      {"frmCustomize", CustomizeControls()},
      {"frmGetAreaMsg", GetAreaMsgControls()},
      {"frmGetArea", GetAreaControls()},
  };
  int lists = 0;
  for (const FormRows& form : forms) {
    QScrollArea window;
    window.resize(400, 300);
    auto* client = new QWidget;
    client->setFixedSize(20000, 20000);
    window.setWidget(client);
    const Controls controls(*client, {form.rows, form.moreRows});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QScrollBar* bar = window.verticalScrollBar();
    for (const Controls::Entry& entry : controls.All()) {
      auto* list = qobject_cast<QComboBox*>(entry.widget);
      if (!list) continue;
      SCOPED_TRACE(std::string(form.form) + " " + list->objectName().toStdString());
      ++lists;
      Reveal(list, client);
      ASSERT_TRUE(list->isVisible() && list->isEnabled());
      if (list->count() < 3) list->addItems({"first", "second", "third"});
      list->setCurrentIndex(1);
      window.setFocus(Qt::OtherFocusReason);
      bar->setValue(0);
      test::TurnWheel(list, -1);
      EXPECT_EQ(list->currentIndex(), 1);
      EXPECT_FALSE(list->hasFocus());
      EXPECT_GT(bar->value(), 0) << "the window scrolled";
    }
  }
  EXPECT_GT(lists, 0);
}

}  // namespace
}  // namespace sparvo::ui
