// The order of the events that real mouse and keyboard input raises on a form's controls. Every
// test here drives the widgets with input events only; no handler is called directly.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/MessageService.h"
#include "support/WheelTurn.h"
#include "ui/form/Form.h"

namespace sparvo::ui {
namespace {

using Log = std::vector<std::string>;

// Controls of every kind whose focus, click, key, mouse, wheel or cell events are checked below,
// placed in twips inside the 6000 by 5400 twip form the fixture sizes. A positional row gives the
// name, the index (kNoIndex for a single control, 0 and 1 for the optPick array), the kind, the
// container ({} for the form), then left, top, width, height and caption. optPick(0) starts
// checked. The lists take their entries from the bar-separated string, and the tab control takes
// its tab texts from its caption.
constexpr ControlRow kRows[] = {
    {"txtField", kNoIndex, Kind::TextBox, {}, 120, 120, 1500, 285},
    {"txtOther", kNoIndex, Kind::TextBox, {}, 1800, 120, 1500, 285},
    {"txtNote", kNoIndex, Kind::MultiLineText, {}, 3500, 120, 1500, 600},
    {"cmdPush", kNoIndex, Kind::Button, {}, 120, 600, 1200, 375, "Push"},
    {"cmdPicture", kNoIndex, Kind::GraphicalButton, {}, 1500, 600, 495, 495},
    {"chkTick", kNoIndex, Kind::CheckBox, {}, 2200, 600, 1200, 255, "Tick"},
    {"optPick", 0, Kind::OptionButton, {}, 120, 1200, 1200, 255, "One", "", kChecked},
    {"optPick", 1, Kind::OptionButton, {}, 1500, 1200, 1200, 255, "Two"},
    {"grdCells", kNoIndex, Kind::Grid, {}, 120, 1600, 3000, 1500},
    {"tvNodes", kNoIndex, Kind::TreeView, {}, 3300, 1600, 2000, 1500},
    {.name = "cmbxList",
     .kind = Kind::DropDownList,
     .left = 120,
     .top = 3300,
     .width = 1500,
     .height = 315,
     .entries = "A|B|C"},
    {.name = "cmbxType",
     .kind = Kind::EditableCombo,
     .left = 1800,
     .top = 3300,
     .width = 1500,
     .height = 315,
     .entries = "A|B|C"},
    {"hsbScroll", kNoIndex, Kind::HScrollBar, {}, 120, 3800, 3000, 255},
    {"tabs", kNoIndex, Kind::TabControl, {}, 120, 4200, 4000, 1000, "One|Two"},
};

// Builds the inventory on a shown, active QDialog with the focus in txtField, and records in log
// every handler event the tests compare, in the order they are raised. The Validate handler of
// txtField cancels while refuse is true.
class EventOrderTest : public ::testing::Test {
 protected:
  // The scripted service is installed first, so any message a handler raises during the test goes
  // to it.
  void SetUp() override {
    SetMessageService(messages);
    // A 3 by 3 grid whose cells read "row,column", so that every cell the tests click or reach by
    // key, such as (1,1), (1,2), (2,1) and (2,2), exists.
    grid->setRowCount(3);
    grid->setColumnCount(3);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        grid->setItem(row, column, new QTableWidgetItem(QString("%1,%2").arg(row).arg(column)));
      }
    }
    // Two top-level nodes with the first one current, so a click on the second changes the current
    // item. This runs before the currentItemChanged connection below, so it logs nothing.
    auto* first = new QTreeWidgetItem(tree, QStringList{"first"});
    new QTreeWidgetItem(tree, QStringList{"second"});
    tree->setCurrentItem(first);
    // At 96 dots per inch 15 twips make a pixel, so the form is 400 by 360 pixels. The height is
    // converted with the horizontal dpi as well.
    form.resize(TwipsToPixels(6000, form.logicalDpiX()), TwipsToPixels(5400, form.logicalDpiX()));
    form.show();
    form.activateWindow();
    // Waits for activation so that the focus given next is really entered, and each test starts
    // with txtField holding it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(field->hasFocus());

    // The handlers are wired only after txtField has the focus, so the initial focus move logs
    // nothing and every test begins with an empty log.
    controls.OnValidate("txtField", [this](int, bool& cancel) {
      log.push_back("validate");
      cancel = refuse;
    });
    controls.OnLostFocus("txtField", [this](int) { log.push_back("lost txtField"); });
    // The names are string literals, so capturing the pointer by value stays valid for the life of
    // the fixture.
    for (const char* name : {"cmdPush", "cmdPicture", "chkTick", "optPick", "grdCells", "tvNodes",
                             "cmbxList", "txtOther"}) {
      controls.OnGotFocus(name, [this, name](int) { log.push_back(std::string("got ") + name); });
    }
    // Click is wired only on the controls a click raises it on. The grid's part is MouseDown
    // below, and the tree's is its own currentItemChanged signal.
    for (const char* name : {"cmdPush", "cmdPicture", "chkTick", "optPick", "cmbxList"}) {
      controls.OnClick(name, [this, name](int) { log.push_back(std::string("click ") + name); });
    }
    controls.OnMouseDown("grdCells",
                         [this](int, int, int, double, double) { log.push_back("down grdCells"); });
    // The tree is connected to its Qt signal directly, not through controls, so the test sees
    // where that signal falls among the framework's events.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [this] { log.push_back("switch tvNodes"); });
  }
  // Removes the scripted service so that it does not stay installed for later tests.
  void TearDown() override { SetMessageService(nullptr); }

  // Declaration order is construction order. The form must exist before controls builds its
  // widgets into it, and the three widget pointers are looked up only after controls is built.
  std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
  QDialog form;
  Controls controls{form, {kRows}};
  QLineEdit* field = controls.Get<QLineEdit>("txtField");
  QTableWidget* grid = controls.Get<QTableWidget>("grdCells");
  QTreeWidget* tree = controls.Get<QTreeWidget>("tvNodes");
  bool refuse = false;
  Log log;
};

// One control a click is aimed at, found by name and index. raised holds the events expected after
// txtField's Validate and LostFocus.
struct Target {
  const char* name;
  int index;
  // Clicks the control as a user does.
  std::function<void(QWidget*)> click;
  // What the click raises once the focus has arrived.
  Log raised;
};

// With no position given, QTest clicks the widget's centre.
void ClickCentre(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton);
}

// The click of a cell or a node lands on the view's viewport, at the item.
void ClickSecondRow(QWidget* widget) {
  // Item views take the mouse on their viewport, so the click goes there at the item's rectangle.
  if (auto* grid = qobject_cast<QTableWidget*>(widget)) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(1, 1)).center());
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    // The second node is not the current one, so the click switches the tree's current item and
    // logs switch tvNodes.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(1)).center());
  }
}

// optPick(1) is the one aimed at, since optPick(0) starts checked. The grid's expected events are
// GotFocus and MouseDown, not a Click.
const Target kTargets[] = {
    {"cmdPush", kNoIndex, ClickCentre, {"got cmdPush", "click cmdPush"}},
    {"cmdPicture", kNoIndex, ClickCentre, {"got cmdPicture", "click cmdPicture"}},
    {"chkTick", kNoIndex, ClickCentre, {"got chkTick", "click chkTick"}},
    {"optPick", 1, ClickCentre, {"got optPick", "click optPick"}},
    {"grdCells", kNoIndex, ClickSecondRow, {"got grdCells", "down grdCells"}},
    {"tvNodes", kNoIndex, ClickSecondRow, {"got tvNodes", "switch tvNodes"}},
};

TEST_F(EventOrderTest, AClickMovesTheFocusFirstAndHappensOnlyWhenValidatePasses) {
  for (const Target& target : kTargets) {
    for (const bool refused : {true, false}) {
      SCOPED_TRACE(std::string(target.name) + (refused ? " refused" : " passed"));
      // Each round starts again from txtField, because a passed round leaves the focus on the
      // target. processEvents delivers those focus events before the log is cleared, so they do
      // not count.
      field->setFocus(Qt::OtherFocusReason);
      QApplication::processEvents();
      log.clear();
      refuse = refused;
      target.click(controls.Widget(target.name, target.index));
      QApplication::processEvents();
      // When refused, only Validate runs: neither LostFocus nor any event of the target is raised,
      // and the focus stays in txtField.
      if (refused) {
        EXPECT_EQ(log, Log{"validate"}) << "the click does not happen";
        EXPECT_TRUE(field->hasFocus());
      } else {
        // When passed, the focus moves before the click. Validate and LostFocus of txtField come
        // first, then the target's GotFocus, then its click event.
        Log expected{"validate", "lost txtField"};
        expected.insert(expected.end(), target.raised.begin(), target.raised.end());
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(controls.Widget(target.name, target.index)->hasFocus());
      }
    }
  }
}

TEST_F(EventOrderTest, AListOpenedByTheMouseWaitsForValidate) {
  auto* list = controls.Get<QComboBox>("cmbxList");
  // While refused, the press that would open the popup only runs Validate. Once Validate passes,
  // the focus moves in first and the popup opens afterwards.
  refuse = true;
  QTest::mouseClick(list, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(log, Log{"validate"});
  EXPECT_FALSE(list->view()->isVisible()) << "the list does not open";
  EXPECT_TRUE(field->hasFocus());

  log.clear();
  refuse = false;
  QTest::mouseClick(list, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(log, (Log{"validate", "lost txtField", "got cmbxList"}));
  EXPECT_TRUE(list->view()->isVisible());
  // Escape closes the popup that this test opened.
  QTest::keyClick(list->view(), Qt::Key_Escape);
}

// A list takes the wheel only while it holds the focus. A turn over another list, or over an
// editable list's text, moves no focus (so no Validate runs), raises nothing and chooses nothing.
TEST_F(EventOrderTest, AListTakesTheWheelOnlyWhileItHoldsTheFocus) {
  auto* list = controls.Get<QComboBox>("cmbxList");
  auto* typed = controls.Get<QComboBox>("cmbxType");
  const QString typedText = typed->currentText();
  // The wheel is turned over three places while txtField keeps the focus: the drop-down list, the
  // editable combo, and the combo's own line edit. In both Validate states the log stays empty.
  for (QWidget* over : {static_cast<QWidget*>(list), static_cast<QWidget*>(typed),
                        static_cast<QWidget*>(typed->lineEdit())}) {
    for (const bool refused : {true, false}) {
      SCOPED_TRACE(over->objectName().toStdString() + (refused ? " refused" : " passed"));
      refuse = refused;
      test::TurnWheel(over, -1);
      QApplication::processEvents();
      EXPECT_EQ(log, Log{});
      // -1 is the no-choice index the list has from creation, so any choice made by the wheel
      // would show here.
      EXPECT_EQ(list->currentIndex(), -1);
      EXPECT_EQ(typed->currentText(), typedText);
      EXPECT_TRUE(field->hasFocus());
    }
  }

  // Opened and closed again with the mouse and the keys, the list holds the focus.
  QTest::mouseClick(list, Qt::LeftButton);
  // refuse is false after the loop's last round, so the click just above passed Validate and the
  // list took the focus. The log is cleared only before the wheel turn below.
  QTest::keyClick(list->view(), Qt::Key_Escape);
  QApplication::processEvents();
  // The offscreen platform leaves the closed popup the active window; a desktop gives the
  // activation back to the form.
  form.activateWindow();
  // qWaitFor runs the event loop until the form is active again, so the list holds the real focus
  // before the wheel turns.
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &form; }));
  ASSERT_TRUE(list->hasFocus());
  log.clear();
  test::TurnWheel(list, -1);
  QApplication::processEvents();
  // With the focus, one turn of -1 moves the list from no choice to its first entry, index 0, and
  // raises a single Click.
  EXPECT_EQ(log, Log{"click cmbxList"});
  EXPECT_EQ(list->currentIndex(), 0);
}

TEST_F(EventOrderTest, TabAndShortcutKeysLeaveTheFieldOnlyWhenValidatePasses) {
  // Tab is refused the same way as a click: only Validate runs and the focus stays in the field.
  refuse = true;
  QTest::keyClick(field, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(log, Log{"validate"});

  refuse = false;
  log.clear();
  QTest::keyClick(field, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_FALSE(field->hasFocus());
  // When passed, the focus reaches txtOther, and its GotFocus comes after txtField's Validate and
  // LostFocus.
  EXPECT_EQ(log, (Log{"validate", "lost txtField", "got txtOther"}));
}

TEST_F(EventOrderTest, EnterPressesNoButtonAndAnEditableComboKeepsItsList) {
  QTest::keyClick(field, Qt::Key_Return);
  auto* combo = controls.Get<QComboBox>("cmbxType");
  combo->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(combo, "typed");
  QTest::keyClick(combo, Qt::Key_Return);
  QApplication::processEvents();
  // The only events logged are those of the focus move to the combo, so neither Return pressed
  // cmdPush.
  EXPECT_EQ(log, (Log{"validate", "lost txtField"})) << "no button was pressed";
  // The typed text becomes the combo's text without being added to its three entries.
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentText(), "typed");
  EXPECT_TRUE(form.isVisible()) << "Enter closed nothing";
}

TEST_F(EventOrderTest, TabInAMultiLineBoxMovesOn) {
  auto* note = controls.Get<QPlainTextEdit>("txtNote");
  note->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(note, "ab");
  // Tab in the multi-line box moves the focus on instead of inserting a tab character, so the text
  // stays the two letters typed.
  QTest::keyClick(note, Qt::Key_Tab);
  EXPECT_FALSE(note->hasFocus());
  EXPECT_EQ(note->toPlainText(), "ab");
}

TEST_F(EventOrderTest, ALockedListCannotBeChangedButALockedBoxCanBeCopiedFrom) {
  auto* list = controls.Get<QComboBox>("cmbxList");
  list->setCurrentIndex(1);
  SetLocked(list, true);
  // A locked list keeps the application's standard button colour.
  EXPECT_EQ(list->palette().color(QPalette::Button),
            QApplication::palette(list).color(QPalette::Button));
  // A click on a locked list takes the focus but does not open the popup.
  QTest::mouseClick(list, Qt::LeftButton);
  EXPECT_FALSE(list->view()->isVisible());
  EXPECT_TRUE(list->hasFocus()) << "a locked list still takes the focus";
  test::TurnWheel(list, -1);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_C);
  // The wheel, Down and the letter C each leave the locked list at index 1.
  EXPECT_EQ(list->currentIndex(), 1);
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_FALSE(list->hasFocus()) << "Tab leaves a locked list";

  SetLocked(list, false);
  list->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(list, Qt::Key_Down);
  // Unlocked again, Down moves the choice from 1 to 2.
  EXPECT_EQ(list->currentIndex(), 2);

  auto* other = controls.Get<QLineEdit>("txtOther");
  other->setText("copy me");
  SetLocked(other, true);
  // A locked text box still takes the focus by click, and the x typed into it changes nothing.
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_TRUE(other->hasFocus());
  QTest::keyClick(other, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(other, "x");
  EXPECT_EQ(other->text(), "copy me");
  // Ctrl+A still selects the whole text, so it can be copied.
  EXPECT_EQ(other->selectedText(), "copy me");
}

TEST_F(EventOrderTest, AFillChoosesNothingAndRaisesNoClickWhileChoosingInCodeRaisesOne) {
  auto* list = controls.Get<QComboBox>("cmbxList");
  // FillEntries replaces the entries, leaves the list with no choice and raises no Click. By
  // contrast, FormTest shows addItems choosing the first entry added.
  FillEntries(list, {"X", "Y"});
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_EQ(list->count(), 2);
  // A choice made in code through setCurrentIndex raises exactly one Click.
  list->setCurrentIndex(1);
  EXPECT_EQ(log, Log{"click cmbxList"});
}

TEST_F(EventOrderTest, TheTreeKeepsOneNodeAndOnlyTheLeftButtonSelects) {
  QTreeWidgetItem* first = tree->topLevelItem(0);
  QTreeWidgetItem* second = tree->topLevelItem(1);
  const QPoint onFirst = tree->visualItemRect(first).center();
  const QPoint onSecond = tree->visualItemRect(second).center();
  // A point 2 pixels above the viewport's bottom, in the nodes' column and below both nodes. The
  // assert confirms that no item is there, so the click lands on empty space.
  const QPoint empty(onFirst.x(), tree->viewport()->height() - 2);
  ASSERT_EQ(tree->itemAt(empty), nullptr);

  // Ctrl+click on the selected first node, a click on empty space, a right click on the second
  // node and Ctrl+Space all keep first selected. Only Down moves the selection, to second.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, onFirst);
  EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{first}) << "Ctrl+click clears nothing";
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, empty);
  EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{first}) << "empty space clears nothing";
  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, onSecond);
  EXPECT_EQ(tree->currentItem(), first) << "the right button selects nothing";
  QTest::keyClick(tree, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{first});
  QTest::keyClick(tree, Qt::Key_Down);
  EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{second});
}

TEST_F(EventOrderTest, KeysRaiseKeyDownKeyPressAndKeyUpAndKeyPressCanSwallowOrReplace) {
  auto* other = controls.Get<QLineEdit>("txtOther");
  Log keys;
  controls.OnKeyDown("txtOther", [&](int, int code, int shift) {
    keys.push_back("down " + std::to_string(code) + " " + std::to_string(shift));
  });
  controls.OnKeyUp("txtOther",
                   [&](int, int code, int) { keys.push_back("up " + std::to_string(code)); });
  // KeyDown reports the key code and shift state, and KeyPress the character by reference. Setting
  // that character to 0 swallows it, and changing it types the new value instead.
  controls.OnKeyPress("txtOther", [&](int, int& ascii) {
    keys.push_back("press " + std::to_string(ascii));
    if (ascii >= '0' && ascii <= '9') ascii = 0;    // digits are swallowed
    if (ascii >= 'a' && ascii <= 'z') ascii -= 32;  // letters typed as capitals
  });
  other->setFocus(Qt::OtherFocusReason);
  // a gives down 65 0 and press 97, which the handler turns into 65, so A is typed. 1 gives press
  // 49, which is set to 0, so nothing is typed.
  QTest::keyClicks(other, "a1");
  // Shift+B first raises a KeyDown for Shift itself (16, shift 1), then press 98, which becomes B.
  // Shift's KeyUp comes last.
  QTest::keyClick(other, Qt::Key_B, Qt::ShiftModifier);
  // Return raises down, press and up with 13 and adds nothing, leaving the text AB.
  QTest::keyClick(other, Qt::Key_Return);
  EXPECT_EQ(other->text(), "AB");
  EXPECT_EQ(keys,
            (Log{"down 65 0", "press 97", "up 65", "down 49 0", "press 49", "up 49", "down 16 1",
                 "down 66 1", "press 98", "up 66", "up 16", "down 13 0", "press 13", "up 13"}));
}

// A key whose press went elsewhere (to a message box that closed on it, or to the control the
// focus came from) raises no KeyUp where it is released.
TEST_F(EventOrderTest, OnlyAKeyPressedInTheControlRaisesKeyUpThere) {
  auto* other = controls.Get<QLineEdit>("txtOther");
  Log keys;
  controls.OnKeyUp("txtOther",
                   [&](int, int code, int) { keys.push_back("up " + std::to_string(code)); });
  other->setFocus(Qt::OtherFocusReason);
  // A release with no press in the control raises nothing. The full click that follows raises up
  // 13.
  QTest::keyRelease(other, Qt::Key_Return);
  QTest::keyClick(other, Qt::Key_Return);
  // Pressed here, released after the focus went away and came back.
  QTest::keyPress(other, Qt::Key_A);
  field->setFocus(Qt::OtherFocusReason);
  other->setFocus(Qt::OtherFocusReason);
  // A, pressed before the focus left and came back, raises no KeyUp when released. The click of B
  // then raises up 66.
  QTest::keyRelease(other, Qt::Key_A);
  QTest::keyClick(other, Qt::Key_B);
  EXPECT_EQ(keys, (Log{"up 13", "up 66"}));
}

TEST_F(EventOrderTest, MouseEventsCarryButtonShiftAndPlaceInTwips) {
  Log mouse;
  // record builds a MouseDown or MouseUp handler that logs the button, the shift state, and only
  // whether both twip coordinates are positive.
  const auto record = [&](const char* what) {
    return [&mouse, what](int, int button, int shift, double x, double y) {
      mouse.push_back(std::string(what) + " " + std::to_string(button) + " " +
                      std::to_string(shift) + " " + std::to_string(x > 0 && y > 0));
    };
  };
  controls.OnMouseDown("grdCells", record("down"));
  controls.OnMouseUp("grdCells", record("up"));
  controls.OnDblClick("grdCells", [&](int) { mouse.push_back("dblclick"); });
  const QPoint cell = grid->visualItemRect(grid->item(2, 1)).center();
  // The right button with Shift logs button 2, shift 1.
  QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::ShiftModifier, cell);
  // A double click: press, release, the double click, release.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
  // mouseDClick raises DblClick with no MouseDown of its own. The release sent after it raises the
  // final MouseUp.
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell);
  EXPECT_EQ(mouse,
            (Log{"down 2 1 1", "up 2 1 1", "down 1 0 1", "up 1 0 1", "dblclick", "up 1 0 1"}));
}

TEST_F(EventOrderTest, LeaveCellSeesTheOldCellEnterCellTheNewOne) {
  Log cells;
  const auto at = [&](const char* what) {
    // Each handler logs the grid's current cell at the moment its event is raised.
    return [&cells, this, what](int) {
      cells.push_back(std::string(what) + " " + std::to_string(grid->currentRow()) + "," +
                      std::to_string(grid->currentColumn()));
    };
  };
  controls.OnLeaveCell("grdCells", at("leave"));
  controls.OnEnterCell("grdCells", at("enter"));
  controls.OnRowColChange("grdCells", at("rowcol"));
  // Starting from 0,0 and clearing, the log holds only the mouse move to 1,2 and the Down key to
  // 2,2. In each, LeaveCell still sees the old cell, while EnterCell and RowColChange already see
  // the new one.
  grid->setCurrentCell(0, 0);
  cells.clear();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(1, 2)).center());
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(cells,
            (Log{"leave 0,0", "enter 1,2", "rowcol 1,2", "leave 1,2", "enter 2,2", "rowcol 2,2"}));
}

TEST_F(EventOrderTest, AScrollBarScrollsWhileDraggedAndChangesWhenMoved) {
  auto* bar = controls.Get<QScrollBar>("hsbScroll");
  // With a range of 0 to 10, the Right key's Change is logged, then cleared together with the
  // press below.
  bar->setRange(0, 10);
  Log bars;
  controls.OnChange("hsbScroll",
                    [&](int) { bars.push_back("change " + std::to_string(bar->value())); });
  controls.OnScroll("hsbScroll", [&](int) { bars.push_back("scroll"); });
  bar->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(bar, Qt::Key_Right);
  // Dragging the thumb: Scroll on the way, Change once it is let go.
  const QRect groove = bar->rect();
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(groove.left() + 30, groove.center().y()));
  bars.clear();
  // setSliderDown frames the move as a drag. The position change raises Scroll while the slider is
  // held, and Change with the value 6 once it is let go. Only the first and last entries are
  // compared.
  bar->setSliderDown(true);
  bar->setSliderPosition(6);
  bar->setSliderDown(false);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(groove.left() + 30, groove.center().y()));
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars.front(), "scroll");
  EXPECT_EQ(bars.back(), "change 6");
}

TEST_F(EventOrderTest, ATabStripRaisesClickWhenATabIsChosen) {
  auto* tabs = controls.Get<QTabWidget>("tabs");
  int clicks = 0;
  controls.OnClick("tabs", [&](int) { ++clicks; });
  QTabBar* bar = tabs->tabBar();
  // Choosing the second tab with the mouse makes it current and raises one Click.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace sparvo::ui
