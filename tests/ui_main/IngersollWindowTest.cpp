// The Ingersoll pages in the window on the sample, driven by mouse and keys: the position grid's
// cell editor and row menu, the edits surviving a node switch, and the job file written from them.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/Globals.h"
#include "platform/Services.h"
#include "ui_main/WindowFixture.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

constexpr const char* kHashRefused =
    "\"#\" separates the cells of the position list; a cell cannot hold it.";

class IngersollWindowTest : public test::SampleWindowTest {
 protected:
  void SetUp() override {
    SampleWindowTest::SetUp();
    settings->SaveSetting("SPV", "Startup", "Machine", "3");  // INGERSOLL
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ClickNode(Tree()->topLevelItem(0));
    // The machine's own page is on the second tab.
    QTabBar* tabs = window->Get<QTabWidget>("SSTab1")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_TRUE(Grid()->isVisible());
    window->Controls().Widget("cmd_Array", 1)->setEnabled(false);
  }

  QTreeWidget* Tree() const { return window->Get<QTreeWidget>("tvElecTree"); }
  QTableWidget* Grid() const { return window->Get<QTableWidget>("MSFG_Ing"); }
  QLineEdit* Editor() const { return window->Get<QLineEdit>("txtIngr_Edit"); }
  bool Apply() const { return window->HasUnsavedChanges(); }

  void ClickNode(QTreeWidgetItem* node) {
    Tree()->scrollToItem(node);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                      Tree()->visualItemRect(node).center());
  }
  QPoint CellCentre(int row, int column) const {
    return Grid()->visualRect(Grid()->model()->index(row, column)).center();
  }
  // A double click: the first press makes the cell current.
  void DoubleClick(int row, int column) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
  }
  // Opens the editor on the cell, types and ends with the key.
  void Edit(int row, int column, const char* typed, Qt::Key end) {
    DoubleClick(row, column);
    ASSERT_TRUE(Editor()->isVisible());
    ASSERT_TRUE(Editor()->hasFocus());
    QTest::keyClicks(Editor(), QString::fromUtf8(typed));
    QTest::keyClick(Editor(), end);
  }
  QString Cell(int row, int column) const {
    const QTableWidgetItem* cell = Grid()->item(row, column);
    return cell ? cell->text() : QString();
  }
  // A right click at the point of the grid's viewport, then the menu item with that name.
  QMenu* RightClick(const QPoint& at) {
    QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, at);
    QMenu* menu = window->PosListPopup();
    EXPECT_TRUE(menu->isVisible());
    return menu;
  }
  QAction* Item(QMenu* menu, const char* name) const { return MenuItem(menu, name); }
  void Choose(QMenu* menu, const char* name) { ChooseMenuItem(menu, name); }
  std::string StoredList() const {
    return Vb::CStr(gItems->Item(gRootName)->Params->Item("SPV::INGR_POS_LIST")->Value);
  }
};

TEST_F(IngersollWindowTest, PositionsEnteredInTheGridReachTheItemAndTheJobFile) {
  ASSERT_EQ(Grid()->rowCount(), 1) << "the sample has no positions";
  EXPECT_EQ(Cell(0, 0), "Name");

  // Below the header: the last row is meant; Add Position gives the first data row.
  QMenu* menu = RightClick({5, Grid()->viewport()->height() - 5});
  EXPECT_TRUE(Item(menu, "mnuAddPosLst")->isEnabled());
  Choose(menu, "mnuAddPosLst");
  ASSERT_EQ(Grid()->rowCount(), 2);
  EXPECT_TRUE(Apply()) << "a grid edit is an edit of the set-up";

  Edit(1, 0, "P1", Qt::Key_Return);
  EXPECT_EQ(Cell(1, 0), "P1");
  EXPECT_FALSE(Editor()->isVisible());
  EXPECT_TRUE(Grid()->hasFocus());
  Edit(1, 1, "5", Qt::Key_Enter);
  EXPECT_EQ(Cell(1, 1), "5.0000");
  Edit(1, 2, "2", Qt::Key_Return);
  Edit(1, 3, "3", Qt::Key_Return);
  EXPECT_TRUE(messages->shown().empty());

  // A letter in Z: text 4501; the editor comes back on the cell with the cell's value, and what
  // is typed next goes into it.
  Edit(1, 3, "q", Qt::Key_Return);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid value entered: q"});
  EXPECT_EQ(Cell(1, 3), "3.0000");
  ASSERT_TRUE(Editor()->isVisible());
  EXPECT_TRUE(Editor()->hasFocus());
  EXPECT_EQ(Editor()->text(), "3.0000");
  EXPECT_EQ(Editor()->geometry().topLeft(),
            Grid()->viewport()->mapTo(Editor()->parentWidget(),
                                      Grid()->visualRect(Grid()->model()->index(1, 3)).topLeft()));
  QTest::keyClicks(Editor(), "4");
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(Cell(1, 3), "4.0000");
  EXPECT_FALSE(Editor()->isVisible());
  EXPECT_EQ(Shown().size(), 1u);

  // Escape keeps the cell's text.
  Edit(1, 4, "9", Qt::Key_Escape);
  EXPECT_EQ(Cell(1, 4), "");
  EXPECT_FALSE(Editor()->isVisible());
  EXPECT_TRUE(window->isVisible()) << "Escape ends the edit, not the window";

  // "#" is refused: the editor stays open over the cell, which keeps its name.
  Edit(1, 0, "A#B", Qt::Key_Return);
  EXPECT_EQ(Shown().back(), kHashRefused);
  EXPECT_TRUE(Editor()->isVisible());
  EXPECT_TRUE(Editor()->hasFocus());
  EXPECT_EQ(Cell(1, 0), "P1");
  // Nor can the focus leave with it.
  QTest::keyClick(Editor(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(Editor()->hasFocus());
  QTest::keyClick(Editor(), Qt::Key_Escape);
  EXPECT_EQ(Cell(1, 0), "P1");

  // Add Location below row 1: a position of P1, whose name cell takes no editor.
  menu = RightClick(CellCentre(1, 2));
  EXPECT_EQ(Grid()->currentRow(), 1);
  EXPECT_EQ(Grid()->currentColumn(), 0);
  Choose(menu, "mnuAddPosLParams");
  ASSERT_EQ(Grid()->rowCount(), 3);
  EXPECT_EQ(Cell(2, 1), "0");
  DoubleClick(2, 0);
  EXPECT_FALSE(Editor()->isVisible());

  // Tab leaves the editor: its text goes with it.
  DoubleClick(2, 1);
  ASSERT_TRUE(Editor()->hasFocus());
  QTest::keyClicks(Editor(), "7");
  QTest::keyClick(Editor(), Qt::Key_Tab);
  EXPECT_FALSE(Editor()->isVisible());
  EXPECT_EQ(Cell(2, 1), "0");

  // A switch to another node and back: the edits were stored and come back.
  ClickNode(Tree()->topLevelItem(0)->child(0)->child(0));
  EXPECT_EQ(StoredList(), "P1#5.0000#2.0000#4.0000##P1#0#0#0#0");
  ClickNode(Tree()->topLevelItem(0));
  EXPECT_EQ(Cell(1, 0), "P1");
  EXPECT_EQ(Cell(2, 0), "");
  EXPECT_EQ(Cell(2, 3), "0");

  // The full job file holds the positions as the cavity list.
  const std::filesystem::path file = install.path() / "job.zjq";
  dialogs->Queue({file.string(), 1});
  QTest::mouseClick(window->Get<QAbstractButton>("cmdOutput"), Qt::LeftButton);
  std::ifstream in(file, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string cavities =
      "CavityList:P1\r\n"
      "CavityListX=5.0000\r\nCavityListY=2.0000\r\nCavityListZ=4.0000\r\nCavityListC=\r\n"
      "CavityListX=0\r\nCavityListY=0\r\nCavityListZ=0\r\nCavityListC=0\r\n";
  EXPECT_NE(written.find(cavities), std::string::npos) << written;
  EXPECT_EQ(written.find("CavityList:", written.find(cavities) + 1), std::string::npos);
}

TEST_F(IngersollWindowTest, TheHeaderRowStaysInViewAsTheRowsScroll) {
  std::string list;
  for (int n = 1; n <= 30; ++n) list += (n > 1 ? "#P" : "P") + std::to_string(n) + "#1#2#3#4";
  gItems->Item(gRootName)->Params->Item("SPV::INGR_POS_LIST")->Value = list;
  ClickNode(Tree()->topLevelItem(0)->child(0)->child(0));
  ClickNode(Tree()->topLevelItem(0));
  ASSERT_EQ(Grid()->rowCount(), 31);
  Grid()->scrollToBottom();
  QApplication::processEvents();
  ASSERT_GT(Grid()->rowAt(0), 0) << "the rows scrolled";
  // What the grid's top edge shows is the header row.
  const QPoint top = Grid()->viewport()->geometry().topLeft() + QPoint(5, 2);
  QWidget* there = Grid()->childAt(top);
  ASSERT_NE(there, nullptr);
  auto* shown = qobject_cast<QTableView*>(there->parentWidget());
  ASSERT_TRUE(shown && shown != Grid()) << "the grid's own cells are there";
  EXPECT_EQ(shown->indexAt(there->mapFrom(Grid(), top)).data().toString(), "Name");
  // A click there makes no header cell the current one.
  QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFrom(Grid(), top));
  EXPECT_NE(Grid()->currentRow(), 0);
}

TEST_F(IngersollWindowTest, TheMenuFollowsTheOnlyDataRowAndDeleteEmptiesIt) {
  QMenu* menu = RightClick(CellCentre(0, 1));
  Choose(menu, "mnuAddPosLst");
  menu = RightClick(CellCentre(1, 3));
  EXPECT_TRUE(Item(menu, "mnuAddPosLst")->isEnabled());
  EXPECT_FALSE(Item(menu, "mnuAddPosLParams")->isEnabled());
  EXPECT_FALSE(Item(menu, "mnuDel")->isEnabled());
  QTest::keyClick(menu, Qt::Key_Escape);
  BackToWindow();

  Edit(1, 0, "P", Qt::Key_Return);
  Edit(1, 1, "1", Qt::Key_Return);
  menu = RightClick(CellCentre(1, 3));
  EXPECT_TRUE(Item(menu, "mnuAddPosLParams")->isEnabled());
  window->Controls().Widget("cmd_Array", 1)->setEnabled(false);
  Choose(menu, "mnuDel");
  EXPECT_EQ(Grid()->rowCount(), 2);
  EXPECT_EQ(Cell(1, 0), "");
  EXPECT_EQ(Cell(1, 1), "");
  EXPECT_EQ(Cell(0, 4), "C");
  EXPECT_TRUE(Apply());
}

TEST_F(IngersollWindowTest, TheLocationPageStoresTheIniRowAndTheMachineCodes) {
  QTreeWidgetItem* location = Tree()->topLevelItem(0)->child(0)->child(0)->child(0);
  ClickNode(location);
  auto* iniX = window->Get<QLineEdit>("txtIniPos", 0);
  ASSERT_TRUE(iniX->isEnabled());
  iniX->setFocus(Qt::TabFocusReason);
  iniX->selectAll();
  QTest::keyClicks(iniX, "12");
  QTest::keyClick(iniX, Qt::Key_Tab);
  EXPECT_TRUE(Apply());

  auto* offered = window->Get<QListWidget>("lstIngrMCodData");
  ASSERT_GT(offered->count(), 0);
  const QString code = offered->item(0)->text();
  QTest::mouseClick(offered->viewport(), Qt::LeftButton, {},
                    offered->visualItemRect(offered->item(0)).center());
  QTest::mouseClick(window->Get<QAbstractButton>("cmdIngrMCMove", 0), Qt::LeftButton);
  ASSERT_EQ(window->Get<QListWidget>("lstIngrMCodVals")->count(), 1);
  EXPECT_FALSE(window->IngrLstMCodAddVal(code.toStdString())) << "already chosen";

  ClickNode(Tree()->topLevelItem(0));
  const auto item = gItems->Item("E01-RIB:L1");
  EXPECT_EQ(Vb::CStr(item->Params->Item("SPARVO::IniX")->Value), "12.0000");
  EXPECT_EQ(Vb::CStr(item->Params->Item("SPV::INGR_MACHINE_COD1")->Value), code.toStdString());
}

TEST_F(IngersollWindowTest, TheElectrodePageChecksItsBoxesAndFlushingOpensItsDetails) {
  ClickNode(Tree()->topLevelItem(0)->child(0)->child(0));
  auto* flushing = window->Get<QComboBox>("cmbxIngrElec", 5);
  auto* details = window->Get<QComboBox>("cmbxIngrElec", 6);
  ASSERT_EQ(flushing->currentText(), "No") << "the stored default";
  EXPECT_FALSE(details->isEnabled());
  EXPECT_FALSE(Apply());

  flushing->setFocus(Qt::TabFocusReason);
  QTest::keyClick(flushing, Qt::Key_Down);
  EXPECT_EQ(flushing->currentText(), "Yes");
  EXPECT_TRUE(details->isEnabled());
  EXPECT_TRUE(Apply());

  auto* taper = window->Get<QLineEdit>("txtIngr_TprAngt");
  taper->setFocus(Qt::TabFocusReason);
  taper->selectAll();
  QTest::keyClicks(taper, "steep");
  QTest::keyClick(taper, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid value entered: steep"});
  EXPECT_EQ(taper->text(), "0.0000") << "the stored taper angle";
  EXPECT_TRUE(taper->hasFocus());

  auto* sequence = window->Get<QLineEdit>("txtIngr_SeqNo", 0);
  sequence->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(sequence, "7.5");
  QTest::keyClick(sequence, Qt::Key_Tab);
  EXPECT_EQ(sequence->text(), "8");

  // A switch away stores the page.
  ClickNode(Tree()->topLevelItem(0));
  const auto electrode = gItems->Item("E01-RIB");
  EXPECT_EQ(Vb::CStr(electrode->Params->Item("SPV::INGR_FLUSHING")->Value), "Yes");
  EXPECT_EQ(Vb::CStr(electrode->Params->Item("SPV::INGR_SEQNO1")->Value), "8");
}

}  // namespace
}  // namespace sparvo
