/*
 * Checks the form framework that turns a table of ControlRow entries into live widgets. Each row
 * becomes a widget of its kind, parented to the form, a frame or a tab page, and placed at its
 * twip position converted by TwipsToPixels. Its text, entries and flags set its state at creation.
 * Controls looks widgets up by name and index, throws on faulty tables and wrong lookups, and
 * wires handlers that receive the array index. A handler's exception becomes a critical message
 * through the installed MessageService, and a service whose Show fails ends nothing either. The
 * focus tests show that Validate can hold the focus in a field, and that moving the focus to
 * another window raises no Validate, GotFocus or LostFocus.
 */
#include "ui/form/Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/MessageService.h"

namespace sparvo::ui {
namespace {

// A small form: a tab control whose second tab holds a frame with a text-box array, a frame
// declared after what it holds, single controls on the form, and one row that is no widget.
constexpr ControlRow kFormRows[] = {
    {"txtVal", 1, Kind::TextBox, {"frmA", 0}, 150, 300, 1200, 285, "12"},
    {"txtVal", 2, Kind::TextBox, {"frmA", 0}, 150, 700, 1200, 285, "", "", kLocked},
    {"frmA", 0, Kind::Frame, {"tabs", kNoIndex, 1}, 120, 360, 3000, 2000, "Frame A"},
    {"tabs", kNoIndex, Kind::TabControl, {}, 300, 150, 6000, 4000, "One|Two|Three"},
    {"txtNote", kNoIndex, Kind::MultiLineText, {"tabs", kNoIndex, 0}, 120, 480, 2000, 900},
    {"cmbxPick", kNoIndex, Kind::DropDownList, {}, 300, 4400, 2000, 315},
    {.name = "cmbxFamily",
     .kind = Kind::DropDownList,
     .left = 300,
     .top = 5400,
     .width = 2000,
     .height = 315,
     .entries = "<Standard>|AGIE (WINSTAT)|CHARMILLES - DPC"},
    {.name = "lstCodes",
     .kind = Kind::ListBox,
     .left = 2400,
     .top = 5400,
     .width = 2000,
     .height = 600,
     .entries = "M1|M2"},
    {"cmbxType", kNoIndex, Kind::EditableCombo, {}, 2400, 4400, 2000, 315},
    {"chkOpen", 0, Kind::CheckBox, {}, 300, 4800, 2000, 255, "Open", "", kChecked},
    {"chkOpen", 1, Kind::CheckBox, {}, 300, 5100, 2000, 255, "Multi", "", kHidden},
    {"optFrom", 0, Kind::OptionButton, {"frmA", 0}, 150, 1100, 1200, 255, "Machine"},
    {"optFrom", 1, Kind::OptionButton, {"frmA", 0}, 150, 1400, 1200, 255, "Start"},
    {"cmdGo", kNoIndex, Kind::Button, {}, 2400, 4800, 1000, 375, "Go", "Run it", kDisabled},
    {"lblHint", kNoIndex, Kind::Label, {}, 2400, 5300, 1000, 255, "Hint", "", kNeverShown},
    {"imglst", kNoIndex, Kind::ImageList},
};

// form is declared before controls, so it exists when the rows are built into it. px converts
// twips with the form's own horizontal dpi.
class FormTest : public ::testing::Test {
 protected:
  QWidget form;
  Controls controls{form, {kFormRows}};
  int px(int twips) const { return TwipsToPixels(twips, form.logicalDpiX()); }
};

// 1440 twips convert to 96 pixels at 96 dpi, so 15 twips make one pixel. 7 and 8 twips round to 0
// and 1, on either side of half a pixel. 9720 twips give 648 pixels at 96 dpi and 810 at 120. -15
// gives -1, so negative values round the same way.
TEST(TwipsToPixels, RoundsToTheNearestPixel) {
  const struct {
    int twips, dpi, pixels;
  } cases[] = {{1440, 96, 96},  {15, 96, 1},      {7, 96, 0},    {8, 96, 1},
               {9720, 96, 648}, {9720, 120, 810}, {-15, 96, -1}, {0, 96, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
  }
}

TEST_F(FormTest, EveryRowBecomesItsWidgetInItsContainerAtItsPlace) {
  form.show();  // the tab control lays its pages out when shown
  auto* tabs = controls.Get<QTabWidget>("tabs");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(2), "Three");
  // container is what the row's left and top count from. For a control on a tab this is the tab
  // control itself, while its parent is the tab's page: frmA lives on page 1 but sits 120,360
  // twips from tabs.
  const struct {
    const char* objectName;
    const char* className;
    QWidget* container;  // where the row's position counts from
    QWidget* parent;
  } cases[] = {
      {"txtVal(1)", "QLineEdit", controls.Widget("frmA", 0), controls.Widget("frmA", 0)},
      {"frmA(0)", "QGroupBox", tabs, tabs->widget(1)},
      {"txtNote", "QPlainTextEdit", tabs, tabs->widget(0)},
      {"tabs", "QTabWidget", &form, &form},
      {"cmbxPick", "QComboBox", &form, &form},
      {"chkOpen(0)", "QCheckBox", &form, &form},
      {"optFrom(1)", "QRadioButton", controls.Widget("frmA", 0), controls.Widget("frmA", 0)},
      {"cmdGo", "QPushButton", &form, &form},
      {"lblHint", "QLabel", &form, &form},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objectName);
    // Widgets are found by objectName, which is the bare name for a single control and name(index)
    // for a member of an array.
    auto* widget = form.findChild<QWidget*>(c.objectName);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->inherits(c.className));
    EXPECT_EQ(widget->parentWidget(), c.parent);
    bool found = false;
    // Each widget's row comes from controls.All(). found also checks that the widget is listed
    // there.
    for (const auto& entry : controls.All()) {
      if (entry.widget != widget) continue;
      found = true;
      const ControlRow& row = *entry.row;
      EXPECT_EQ(widget->mapTo(c.container, QPoint(0, 0)), QPoint(px(row.left), px(row.top)));
      EXPECT_EQ(widget->size(), QSize(px(row.width), px(row.height)));
    }
    EXPECT_TRUE(found);
  }
}

// kChecked, kHidden, kNeverShown, kDisabled and the tooltip text all take effect at creation.
TEST_F(FormTest, CreatedStatesFollowTheRows) {
  EXPECT_EQ(controls.Get<QLineEdit>("txtVal", 1)->text(), "12");
  EXPECT_TRUE(controls.Get<QCheckBox>("chkOpen", 0)->isChecked());
  EXPECT_FALSE(controls.Get<QCheckBox>("chkOpen", 0)->isHidden());
  EXPECT_TRUE(controls.Get<QCheckBox>("chkOpen", 1)->isHidden());
  EXPECT_TRUE(controls.Get<QLabel>("lblHint")->isHidden());
  EXPECT_FALSE(controls.Get<QPushButton>("cmdGo")->isEnabled());
  EXPECT_EQ(controls.Get<QPushButton>("cmdGo")->toolTip(), "Run it");
  EXPECT_EQ(controls.Get<QComboBox>("cmbxPick")->currentIndex(), -1);
  EXPECT_FALSE(controls.Get<QComboBox>("cmbxPick")->isEditable());
  EXPECT_TRUE(controls.Get<QComboBox>("cmbxType")->isEditable());
  EXPECT_EQ(controls.Get<QTabWidget>("tabs")->currentIndex(), 0);
  auto* family = controls.Get<QComboBox>("cmbxFamily");
  ASSERT_EQ(family->count(), 3);
  EXPECT_EQ(family->itemText(2), "CHARMILLES - DPC");
  // A list given entries still starts with no choice, and the tab control starts on its first tab.
  EXPECT_EQ(family->currentIndex(), -1) << "entries, but none chosen";
  EXPECT_EQ(controls.Get<QListWidget>("lstCodes")->count(), 2);
}

TEST_F(FormTest, LockedAndOpenFieldsLookAndBehaveApart) {
  auto* open = controls.Get<QLineEdit>("txtVal", 1);
  auto* locked = controls.Get<QLineEdit>("txtVal", 2);
  const QPalette standard = QApplication::palette(open);
  // A locked box is read-only, has its Base painted with the standard Button colour, and loses Tab
  // focus while keeping click focus.
  const auto expectOpen = [&](QLineEdit* box) {
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_FALSE(IsLocked(box));
    EXPECT_EQ(box->palette().color(QPalette::Base), standard.color(QPalette::Base));
    EXPECT_TRUE(box->focusPolicy() & Qt::TabFocus);
  };
  const auto expectLocked = [&](QLineEdit* box) {
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_TRUE(IsLocked(box));
    EXPECT_EQ(box->palette().color(QPalette::Base), standard.color(QPalette::Button));
    EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(box->focusPolicy() & Qt::ClickFocus);
  };
  expectOpen(open);
  expectLocked(locked);
  // SetLocked works in both directions: afterwards each box is exactly as the other one began.
  SetLocked(open, true);
  SetLocked(locked, false);
  expectLocked(open);
  expectOpen(locked);
}

TEST_F(FormTest, LookupByNameAndIndex) {
  EXPECT_EQ(controls.Widget("txtVal", 2)->objectName(), "txtVal(2)");
  // Indexes lists an array's indexes in row order, and gives kNoIndex for a single control.
  EXPECT_EQ(controls.Indexes("txtVal"), (std::vector<int>{1, 2}));
  EXPECT_EQ(controls.Indexes("cmdGo"), (std::vector<int>{kNoIndex}));
  // An image-list row is known to Has and Row but has no widget.
  EXPECT_TRUE(controls.Has("imglst"));
  EXPECT_EQ(controls.Row("imglst").kind, Kind::ImageList);
  // A missing index, or no index for an array, throws out_of_range. A wrong widget type or a row
  // with no widget throws logic_error.
  EXPECT_THROW(controls.Widget("txtVal", 3), std::out_of_range);
  EXPECT_THROW(controls.Widget("txtVal"), std::out_of_range) << "an array needs its index";
  EXPECT_THROW(controls.Get<QComboBox>("txtVal", 1), std::logic_error);
  EXPECT_THROW(controls.Widget("imglst"), std::logic_error) << "an image list is no widget";
}

TEST(FormBuild, RefusesInventoryFaults) {
  // Each table has one fault: a name and index used twice, a container missing from the table, tab
  // 2 on a two-tab control whose tabs count from 0, and two frames holding each other.
  const ControlRow twice[] = {{"lbl", 1, Kind::Label}, {"lbl", 1, Kind::Label}};
  const ControlRow noContainer[] = {{"lbl", kNoIndex, Kind::Label, {"frmNone", 2}}};
  const ControlRow noTab[] = {{"tabs", kNoIndex, Kind::TabControl, {}, 0, 0, 900, 900, "A|B"},
                              {"lbl", kNoIndex, Kind::Label, {"tabs", kNoIndex, 2}}};
  const ControlRow loop[] = {{"frm", 0, Kind::Frame, {"frm", 1}},
                             {"frm", 1, Kind::Frame, {"frm", 0}}};
  for (const Inventory rows :
       {Inventory(twice), Inventory(noContainer), Inventory(noTab), Inventory(loop)}) {
    QWidget form;
    // Building any of them throws logic_error.
    EXPECT_THROW(Controls(form, {rows}), std::logic_error) << rows.front().name;
  }
}

// ---------------------------------------------------------------------------------------------
// Events.

TEST_F(FormTest, ChangeComesFromTypedAndCodeSetTextWithTheIndex) {
  std::vector<int> changed;
  // Change carries the array index, and kNoIndex for single controls. It comes from text set in
  // code as well as from typing: setText on the locked txtVal(2) counts too.
  controls.OnChange("txtVal", [&](int index) { changed.push_back(index); });
  controls.OnChange("txtNote", [&](int index) { changed.push_back(index); });
  controls.OnChange("cmbxType", [&](int index) { changed.push_back(index); });
  controls.Get<QLineEdit>("txtVal", 2)->setText("3.5");
  QTest::keyClicks(controls.Get<QLineEdit>("txtVal", 1), "7");
  controls.Get<QPlainTextEdit>("txtNote")->setPlainText("note");
  controls.Get<QComboBox>("cmbxType")->setEditText("Copper");
  EXPECT_EQ(changed, (std::vector<int>{2, 1, kNoIndex, kNoIndex}));
  EXPECT_THROW(controls.OnChange("cmbxPick", [](int) {}), std::logic_error)
      << "a drop-down list raises Click, not Change";
}

TEST_F(FormTest, ClickComesFromSelectionsTogglesAndPresses) {
  std::vector<std::string> clicks;
  // record wires a Click handler that logs the control's name with the index it receives.
  const auto record = [&](const char* name) {
    controls.OnClick(name, [&clicks, name](int index) {
      clicks.push_back(std::string(name) + ":" + std::to_string(index));
    });
  };
  for (const char* name : {"cmbxPick", "chkOpen", "optFrom", "cmdGo"}) record(name);
  auto* pick = controls.Get<QComboBox>("cmbxPick");
  // addItems into the empty list chooses a, and setCurrentIndex(1) chooses b. Each raises a Click
  // with -1, the index of a single control, and clear raises none.
  pick->addItems({"a", "b"});  // the first entry added selects it
  pick->setCurrentIndex(1);
  pick->clear();  // clearing is no choice
  controls.Get<QCheckBox>("chkOpen", 0)->setChecked(false);
  controls.Get<QRadioButton>("optFrom", 1)->setChecked(true);
  controls.Get<QRadioButton>("optFrom", 0)->setChecked(true);  // (1) goes off: no Click for it
  auto* go = controls.Get<QPushButton>("cmdGo");
  go->setEnabled(true);
  QTest::mouseClick(go, Qt::LeftButton);
  // Unticking chkOpen(0), checking optFrom(1) and then optFrom(0), and pressing cmdGo once it is
  // enabled give one Click each.
  EXPECT_EQ(clicks, (std::vector<std::string>{"cmbxPick:-1", "cmbxPick:-1", "chkOpen:0",
                                              "optFrom:1", "optFrom:0", "cmdGo:-1"}));
  // A label raises no Click, so wiring a Click handler on one throws.
  EXPECT_THROW(controls.OnClick("lblHint", [](int) {}), std::logic_error);
}

TEST_F(FormTest, AHandlerErrorBecomesAMessage) {
  auto messages = std::make_shared<ScriptedMessageService>();
  SetMessageService(messages);
  controls.OnChange("txtVal", [](int) { throw std::runtime_error("no such parameter"); });
  // The runtime_error thrown by the Change handler inside setText does not reach the test. Its
  // text is shown as a critical message.
  controls.Get<QLineEdit>("txtVal", 1)->setText("1");
  // The service is removed before the asserts, so a failed assert does not leave it installed.
  SetMessageService(nullptr);
  ASSERT_EQ(messages->shown().size(), 1u);
  EXPECT_EQ(messages->shown()[0].text, "no such parameter");
  EXPECT_EQ(messages->shown()[0].icon, MsgIcon::Critical);
}

// A message service that cannot show anything.
class BrokenMessageService : public MessageService {
 public:
  // Every call throws, to check that a handler error whose message cannot be shown still ends
  // nothing.
  MsgAnswer Show(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
    throw std::runtime_error("no message box");
  }
};

// One control of every kind whose events reach a handler.
constexpr ControlRow kEdgeRows[] = {
    {"txtA", kNoIndex, Kind::TextBox, {}, 120, 120, 1500, 285},
    {"txtB", kNoIndex, Kind::TextBox, {}, 120, 600, 1500, 285},
    {"cmdGo", kNoIndex, Kind::Button, {}, 120, 1000, 1000, 375, "Go"},
    {"grdA", kNoIndex, Kind::Grid, {}, 120, 1500, 3000, 1500},
    {"hsbA", kNoIndex, Kind::HScrollBar, {}, 120, 3200, 2000, 255},
};

// Every event of the form framework, each with a handler that throws: the error is shown, and
// the window goes on, raising the same event again.
TEST(FormHandlerErrors, NoErrorLeavesAnEvent) {
  QWidget form;
  Controls controls{form, {kEdgeRows}};
  auto* text = controls.Get<QLineEdit>("txtA");
  auto* other = controls.Get<QLineEdit>("txtB");
  auto* grid = controls.Get<QTableWidget>("grdA");
  auto* bar = controls.Get<QScrollBar>("hsbA");
  // Two rows and two columns give the cells (0,0) and (1,1) that cellMove clicks.
  grid->setRowCount(2);
  grid->setColumnCount(2);
  form.resize(400, 300);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  // A standard exception shows its own text; any other thrown value, here an int, shows a fixed
  // general message.
  enum class Error { Standard, OtherKind };
  int raised = 0;
  Error error = Error::Standard;
  // raised counts how often a throwing handler ran, which can be more than once for one raise.
  const auto fail = [&] {
    ++raised;
    if (error == Error::Standard) throw std::runtime_error("handler failed");
    throw 42;
  };
  const auto cellCenter = [grid](int row, int column) {
    return grid->visualRect(grid->model()->index(row, column)).center();
  };
  // Moves the focus into txtA and on to txtB, raising txtA's GotFocus, Validate and LostFocus.
  const auto focusMove = [&] {
    text->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::TabFocusReason);
  };
  // Clicks cell (0,0) and then (1,1), so the current cell changes at least once.
  const auto cellMove = [&] {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(1, 1));
  };
  struct Edge {
    const char* event;
    std::function<void()> wire;
    std::function<void()> raise;
  };
  const Edge edges[] = {
      {"Change", [&] { controls.OnChange("txtA", [&](int) { fail(); }); },
       [&] { QTest::keyClicks(text, "x"); }},
      {"Click", [&] { controls.OnClick("cmdGo", [&](int) { fail(); }); },
       [&] { QTest::mouseClick(controls.Widget("cmdGo"), Qt::LeftButton); }},
      {"GotFocus", [&] { controls.OnGotFocus("txtA", [&](int) { fail(); }); }, focusMove},
      {"LostFocus", [&] { controls.OnLostFocus("txtA", [&](int) { fail(); }); }, focusMove},
      {"Validate", [&] { controls.OnValidate("txtA", [&](int, bool&) { fail(); }); }, focusMove},
      {"KeyDown", [&] { controls.OnKeyDown("txtB", [&](int, int, int) { fail(); }); },
       [&] { QTest::keyClick(other, Qt::Key_B); }},
      {"KeyPress", [&] { controls.OnKeyPress("txtB", [&](int, int&) { fail(); }); },
       [&] { QTest::keyClick(other, Qt::Key_C); }},
      {"KeyUp", [&] { controls.OnKeyUp("txtB", [&](int, int, int) { fail(); }); },
       [&] { QTest::keyClick(other, Qt::Key_D); }},
      {"MouseDown",
       [&] { controls.OnMouseDown("txtB", [&](int, int, int, double, double) { fail(); }); },
       [&] { QTest::mouseClick(other, Qt::LeftButton); }},
      {"MouseUp",
       [&] { controls.OnMouseUp("cmdGo", [&](int, int, int, double, double) { fail(); }); },
       [&] { QTest::mouseClick(controls.Widget("cmdGo"), Qt::LeftButton); }},
      {"DblClick", [&] { controls.OnDblClick("txtB", [&](int) { fail(); }); },
       [&] { QTest::mouseDClick(other, Qt::LeftButton); }},
      {"LeaveCell", [&] { controls.OnLeaveCell("grdA", [&](int) { fail(); }); }, cellMove},
      {"EnterCell", [&] { controls.OnEnterCell("grdA", [&](int) { fail(); }); }, cellMove},
      {"RowColChange", [&] { controls.OnRowColChange("grdA", [&](int) { fail(); }); }, cellMove},
      {"Scroll", [&] { controls.OnScroll("hsbA", [&](int) { fail(); }); },
       [&] {
         bar->setSliderDown(true);
         // Alternating between 10 and 20 makes every call a real move of the slider. It is held
         // down during the move so that Scroll is raised.
         bar->setSliderPosition(bar->sliderPosition() == 10 ? 20 : 10);
         bar->setSliderDown(false);
       }},
  };
  auto messages = std::make_shared<ScriptedMessageService>();
  for (const Edge& edge : edges) {
    SCOPED_TRACE(edge.event);
    // Handlers are wired once per event and never removed, so a later raise can also run earlier
    // edges' throwing handlers. focusMove, for example, runs the GotFocus, LostFocus and Validate
    // handlers together. Hence the message count is compared with raised rather than with one.
    edge.wire();
    for (const Error kind : {Error::Standard, Error::OtherKind}) {
      error = kind;
      SetMessageService(messages);
      raised = 0;
      edge.raise();
      EXPECT_GE(raised, 1);
      // Each run of a throwing handler showed exactly one message.
      ASSERT_EQ(messages->shown().size(), static_cast<std::size_t>(raised));
      EXPECT_EQ(messages->shown().back().text, kind == Error::Standard
                                                   ? "handler failed"
                                                   : "The command stopped on an unexpected error.");
      EXPECT_EQ(messages->shown().back().icon, MsgIcon::Critical);
      // A fresh service makes the next count start from zero.
      messages = std::make_shared<ScriptedMessageService>();
      // A message that cannot be shown ends nothing either.
      SetMessageService(std::make_shared<BrokenMessageService>());
      raised = 0;
      edge.raise();
      EXPECT_GE(raised, 1);
    }
  }
  SetMessageService(nullptr);
  // The window is still shown after every error.
  EXPECT_TRUE(form.isVisible());
}

class FocusTest : public FormTest {
 protected:
  // Shows tab 1 first, because txtVal(1) sits in frmA on that page. The handlers are wired after
  // the initial focus, so the log starts empty.
  void SetUp() override {
    controls.Get<QTabWidget>("tabs")->setCurrentIndex(1);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(first->hasFocus());
    for (const char* name : {"txtVal", "cmbxType"}) {
      controls.OnGotFocus(name, [this, name](int index) { Log("got", name, index); });
      controls.OnLostFocus(name, [this, name](int index) { Log("lost", name, index); });
    }
  }
  // Entries read like lost txtVal(1), with -1 as the index of a single control.
  void Log(const char* what, const char* name, int index) {
    log.push_back(std::string(what) + " " + name + "(" + std::to_string(index) + ")");
  }
  QLineEdit* first = controls.Get<QLineEdit>("txtVal", 1);
  QWidget* other = controls.Widget("cmbxType");
  std::vector<std::string> log;
};

TEST_F(FocusTest, ValidateWithCancelGivesTheFocusBack) {
  int validations = 0;
  // Validate cancels unless the text is ok. The first move to cmbxType is undone with no LostFocus
  // or GotFocus logged. The second passes and logs txtVal(1)'s LostFocus, then cmbxType's
  // GotFocus.
  controls.OnValidate("txtVal", [&](int index, bool& cancel) {
    ++validations;
    EXPECT_EQ(index, 1);
    cancel = first->text() != "ok";
  });
  other->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(validations, 1);
  EXPECT_TRUE(log.empty()) << "for the handlers the focus never left: " << log.front();

  first->setText("ok");
  other->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(validations, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"lost txtVal(1)", "got cmbxType(-1)"}));
}

TEST_F(FocusTest, AnotherWindowTakingTheFocusValidatesNothing) {
  int validations = 0;
  // This Validate always cancels, yet activating another window moves the focus without calling
  // it.
  controls.OnValidate("txtVal", [&](int, bool& cancel) {
    ++validations;
    cancel = true;
  });
  {
    // The box is destroyed at the end of the block. Activating the form again afterwards logs
    // nothing.
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QApplication::processEvents();
  }
  // Coming back raises no GotFocus either: for the handlers the focus never left.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QApplication::processEvents();
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(validations, 0);
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(FocusTest, AControlGivenTheFocusWhileAnotherWindowIsActiveIsEnteredOnReturn) {
  {
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // As a handler does after its message box: the focus is set before the window is back.
    other->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(log.empty());
  }
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QApplication::processEvents();
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(log, std::vector<std::string>{"got cmbxType(-1)"});
}

}  // namespace
}  // namespace sparvo::ui
