// The Charmilles and DPControl pages in the window on the sample, driven by mouse and keys: the
// DPC grids' cell editor and row menu, the number boxes, the pass count, the cavity Z cell, the
// edits surviving a node switch, and the job files written from them.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/Globals.h"
#include "pages/FieldRules.h"
#include "platform/Services.h"
#include "ui_main/WindowFixture.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

class CharmillesDpcWindowTest : public test::SampleWindowTest {
 protected:
  void OpenFor(const char* machine) {
    settings->SaveSetting("SPV", "Startup", "Machine", machine);
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  QTreeWidget* Tree() const { return window->Get<QTreeWidget>("tvElecTree"); }
  QTreeWidgetItem* Component() const { return Tree()->topLevelItem(0); }
  QTreeWidgetItem* Electrode() const { return Component()->child(0)->child(0); }
  QTreeWidgetItem* Location() const { return Electrode()->child(0); }
  // The items' keys: the electrode's name, a location's with its electrode's before it.
  std::string ElectrodeKey() const { return Electrode()->text(0).toStdString(); }
  std::string LocationKey() const {
    return ElectrodeKey() + ":" + Location()->text(0).toStdString();
  }
  QTableWidget* Grid(int index) const { return window->Get<QTableWidget>("FlexGridDPC", index); }
  QLineEdit* Editor() const { return window->Get<QLineEdit>("txtSprLoc", 0); }
  QLineEdit* Box(const char* name, int index) const { return window->Get<QLineEdit>(name, index); }
  bool Apply() const { return window->HasUnsavedChanges(); }
  // The text of the last message shown, "" before any.
  std::string LastShown() const {
    const std::vector<std::string> texts = Shown();
    return texts.empty() ? std::string() : texts.back();
  }

  void ClickNode(QTreeWidgetItem* node) {
    Tree()->scrollToItem(node);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                      Tree()->visualItemRect(node).center());
  }
  void ShowTab(int tab) {
    QTabBar* tabs = window->Get<QTabWidget>("SSTab1")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
  }
  QPoint CellCentre(int grid, int row, int column) const {
    return Grid(grid)->visualRect(Grid(grid)->model()->index(row, column)).center();
  }
  void ClickCell(int grid, int row, int column) {
    QTest::mouseClick(Grid(grid)->viewport(), Qt::LeftButton, {}, CellCentre(grid, row, column));
  }
  // Opens the editor on the cell, types and ends with the key.
  void Edit(int grid, int row, int column, const char* typed, Qt::Key end) {
    ClickCell(grid, row, column);
    ASSERT_TRUE(Editor()->isVisible());
    ASSERT_TRUE(Editor()->hasFocus());
    QTest::keyClicks(Editor(), QString::fromUtf8(typed));
    QTest::keyClick(Editor(), end);
  }
  QString Cell(int grid, int row, int column) const {
    const QTableWidgetItem* cell = Grid(grid)->item(row, column);
    return cell ? cell->text() : QString();
  }
  // Types into the box, replacing its text, and leaves it with Tab.
  void Type(QLineEdit* box, const char* typed) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(typed));
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
  }
  // Turns the mouse wheel over the widget's middle by whole notches, up for a positive count.
  static void Wheel(QWidget* over, int notches) {
    const QPointF at = QRectF(over->rect()).center();
    QWheelEvent wheel(at, over->mapToGlobal(at), {},
                      {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
  }
  QMenu* RightClick(int grid, const QPoint& at) {
    QTest::mouseClick(Grid(grid)->viewport(), Qt::RightButton, {}, at);
    QMenu* menu = window->DpcGridPopup();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(window->DpcGridPopupTarget(), grid);
    return menu;
  }
  QAction* Item(QMenu* menu, const char* name) const { return MenuItem(menu, name); }
  void Choose(QMenu* menu, const char* name) { ChooseMenuItem(menu, name); }
  static std::string Stored(const std::string& key, const char* attribute) {
    return Vb::CStr(gItems->Item(key)->Params->Item(attribute)->Value);
  }
  std::string WriteOutput(const char* name) {
    const std::filesystem::path file = install.path() / name;
    dialogs->Queue({file.string(), 1});
    QTest::mouseClick(window->Get<QAbstractButton>("cmdOutput"), Qt::LeftButton);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(CharmillesDpcWindowTest, DpcEditsReachTheItemsAndTheJobFile) {
  OpenFor("6");  // CHARMILLES - DPC
  ClickNode(Component());
  ShowTab(0);
  ASSERT_TRUE(Grid(1)->isVisible());
  ASSERT_TRUE(Grid(1)->isEnabled());
  ASSERT_EQ(Grid(1)->rowCount(), 1) << "the sample has no parts";
  window->Controls().Widget("cmd_Array", 1)->setEnabled(false);

  // Below the header the last row is meant; with no data row nothing can be removed.
  QMenu* menu = RightClick(1, {5, Grid(1)->viewport()->height() - 5});
  EXPECT_FALSE(Item(menu, "mnuRemoveRow")->isEnabled());
  Choose(menu, "mnuAddRow");
  ASSERT_EQ(Grid(1)->rowCount(), 2);
  EXPECT_EQ(Cell(1, 1, 0), "1");
  EXPECT_TRUE(Apply()) << "a row added is an edit";

  // Each key shows in the cell; "#" never reaches it; Enter closes the editor.
  ClickCell(1, 0, 2);
  EXPECT_FALSE(Editor()->isVisible()) << "the header row";
  Edit(1, 1, 1, "Ba#se", Qt::Key_Return);
  EXPECT_EQ(Cell(1, 1, 1), "Base");
  // The dropped "#" is explained as the Ingersoll grid explains it.
  const std::string kHashRefused =
      "\"#\" separates the cells of the stored table; a cell cannot hold it.";
  EXPECT_EQ(Shown(), std::vector<std::string>{kHashRefused});
  EXPECT_FALSE(Editor()->isVisible());
  EXPECT_TRUE(window->isVisible()) << "Enter ends the edit, not the window";
  EXPECT_TRUE(Apply());
  // So is a pasted one.
  QGuiApplication::clipboard()->setText(QStringLiteral("12#"));
  ClickCell(1, 1, 3);
  QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Editor()->text(), "12");
  EXPECT_EQ(Shown(), (std::vector<std::string>{kHashRefused, kHashRefused}));
  QTest::keyClicks(Editor(), ".5");
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(Cell(1, 1, 3), "12.5");
  // Escape changes nothing: the cell keeps what was typed, the window stays.
  Edit(1, 1, 4, "7", Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Cell(1, 1, 4), "7");
  QTest::keyClick(Editor(), Qt::Key_Backspace);
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(Cell(1, 1, 4), "");

  // A second row, then removing the first keeps the old number until the next load.
  menu = RightClick(1, CellCentre(1, 1, 2));
  Choose(menu, "mnuAddRow");
  Edit(1, 2, 1, "Lid", Qt::Key_Return);
  EXPECT_EQ(Cell(1, 2, 0), "2");

  // The shape page: the pass count and the number rule.
  ClickNode(Electrode());
  EXPECT_EQ(Stored(gRootName, "SPV::DPC_PART_LIST"), "1#Base##12.5#####2#Lid######")
      << Stored(gRootName, "SPV::DPC_PART_LIST");
  ASSERT_TRUE(Box("txtCharm", 11)->isVisible());
  Type(Box("txtCharm", 11), "9");
  EXPECT_EQ(Box("txtCharm", 11)->text(), "5");
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(Box("txtCharm", 5 + k)->isEnabled()) << k;
  Type(Box("txtCharm", 11), "2");
  EXPECT_TRUE(Box("txtCharm", 7)->isEnabled());
  EXPECT_FALSE(Box("txtCharm", 8)->isEnabled());
  // The rule runs at every key.
  Type(Box("txtCharm", 4), "a");
  EXPECT_EQ(Shown().back(), "Invalid value entered: a");
  EXPECT_EQ(Box("txtCharm", 4)->text(), "1");
  Type(Box("txtCharm", 5), "40000");
  EXPECT_EQ(Box("txtCharm", 5)->text(), "32000");
  EXPECT_FALSE(Box("txtCharm", 3)->isEnabled()) << "the derived depth";

  // The cavity page: only the angles take the editor; the clear distance moves Z.
  ClickNode(Location());
  const std::string key = LocationKey();
  EXPECT_EQ(Stored(ElectrodeKey(), "SPV::DPC_MACH_PASS"), "2");
  EXPECT_EQ(Stored(ElectrodeKey(), "SPV::DPC_ELEC_LEN"), "1");
  ASSERT_TRUE(Grid(3)->isVisible());
  ClickCell(3, 1, 0);
  EXPECT_FALSE(Editor()->isVisible());
  Edit(3, 1, 5, "45", Qt::Key_Return);
  EXPECT_EQ(Cell(3, 1, 5), "45");
  const double startZ = Vb::CDbl(Variant(Box("txtSprLoc", 7)->text().toStdString()));
  Type(Box("txtSprLoc", 6), "2.5");
  EXPECT_EQ(Cell(3, 1, 2).toStdString(), Vb::GeneralNumber(startZ + 2.5));

  ClickNode(Component());
  EXPECT_EQ(Stored(key, "SPV::DPC_A_DEG"), "45");
  EXPECT_EQ(Stored(key, "SPV::DPC_S"), "2.5");
  EXPECT_EQ(Cell(1, 2, 1), "Lid");

  const std::string written = WriteOutput("job.xmlj");
  EXPECT_NE(written.find("<Name>Base</Name>"), std::string::npos) << written;
  EXPECT_NE(written.find("<HBac>12.5</HBac>"), std::string::npos);
  EXPECT_NE(written.find("<Name>Lid</Name>"), std::string::npos);
  EXPECT_NE(written.find("<AngleX>45</AngleX>"), std::string::npos);
  EXPECT_NE(written.find("<Z>" + Vb::GeneralNumber(startZ + 2.5) + "</Z>"), std::string::npos);
  EXPECT_NE(written.find("<MachiningPassNbr>2</MachiningPassNbr>"), std::string::npos);
}

// The clear distance is a number box: text that is no number in the user's locale is refused
// with its message and the stored distance shows again, so it never reaches the job file.
TEST_F(CharmillesDpcWindowTest, TheClearDistanceTakesNumbersOnly) {
  Vb::ScopedDecimalSeparator point('.');
  OpenFor("6");  // CHARMILLES - DPC
  ClickNode(Location());
  const std::string key = LocationKey();
  QLineEdit* clearance = Box("txtSprLoc", 6);
  ASSERT_TRUE(clearance->isVisible());
  const std::string stored = Stored(key, "SPV::DPC_S");
  ASSERT_TRUE(Vb::IsNumeric(Variant(stored))) << stored;
  const double startZ = Vb::CDbl(Variant(Box("txtSprLoc", 7)->text().toStdString()));
  const std::string storedZ = Vb::GeneralNumber(startZ + Vb::CDbl(Variant(stored)));
  window->Controls().Widget("cmd_Array", 1)->setEnabled(false);

  for (const char* refused : {"2,5", "abc", "1.5.2"}) {
    Type(clearance, refused);
    EXPECT_EQ(LastShown(), std::string("Invalid value entered: ") + refused);
    EXPECT_EQ(clearance->text().toStdString(), stored) << refused;
    EXPECT_TRUE(clearance->hasFocus()) << "the focus stays in the box after " << refused;
    EXPECT_EQ(Cell(3, 1, 2).toStdString(), storedZ) << refused;
  }
  const std::size_t messages = Shown().size();
  Type(clearance, " 2.5 ");
  EXPECT_EQ(Shown().size(), messages) << "a number passes";
  EXPECT_EQ(clearance->text(), "2.5");
  EXPECT_EQ(Cell(3, 1, 2).toStdString(), Vb::GeneralNumber(startZ + 2.5));
  clearance->setFocus(Qt::TabFocusReason);
  clearance->selectAll();
  QTest::keyClick(clearance, Qt::Key_Backspace);
  QTest::keyClick(clearance, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(Shown().size(), messages) << "an empty distance counts 0";
  EXPECT_EQ(clearance->text(), "");
  EXPECT_EQ(Cell(3, 1, 2).toStdString(), Vb::GeneralNumber(startZ));
  EXPECT_TRUE(Apply());

  // Output pressed while the box holds text: the check runs first and the press never happens.
  clearance->setFocus(Qt::TabFocusReason);
  clearance->selectAll();
  QTest::keyClicks(clearance, "7,5");
  QTest::mouseClick(window->Get<QAbstractButton>("cmdOutput"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(LastShown(), "Invalid value entered: 7,5");
  EXPECT_TRUE(dialogs->asked().empty()) << "no job is written";
  EXPECT_EQ(clearance->text().toStdString(), stored);

  Type(clearance, "4");
  const std::string written = WriteOutput("job.xmlj");
  EXPECT_NE(written.find("<Z>" + Vb::GeneralNumber(startZ + 4) + "</Z>"), std::string::npos)
      << written;
  EXPECT_EQ(Stored(key, "SPV::DPC_S"), "4");
}

// A value the document already holds and the job cannot read is named by its field and
// location, not taken for a file that cannot be created.
TEST_F(CharmillesDpcWindowTest, AStoredClearDistanceThatIsNoNumberIsNamedWhenTheJobIsWritten) {
  Vb::ScopedDecimalSeparator point('.');
  OpenFor("6");  // CHARMILLES - DPC
  const std::string key = LocationKey();
  gItems->Item(key)->Params->Item("SPV::DPC_S")->Value = "2,5";
  ClickNode(Component());
  const std::filesystem::path file = install.path() / "job.xmlj";
  EXPECT_EQ(WriteOutput("job.xmlj"), "");
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_FALSE(messages->shown().empty());
  EXPECT_EQ(messages->shown().back().text,
            "Cannot write the job file: this value is not a number.\n" + key +
                ", Clear distance (s): 2,5");
  EXPECT_EQ(messages->shown().back().icon, MsgIcon::Critical);
  for (const std::string& text : Shown()) {
    EXPECT_EQ(text.find("Cannot create output file"), std::string::npos) << text;
  }
}

// A stored pass count past 16 bits is a count above five: the job is written with one setting
// table for the electrode, and no message.
TEST_F(CharmillesDpcWindowTest, AStoredPassCountPastSixteenBitsWritesOneSettingTable) {
  for (const char* count : {"32768", "1E10"}) {
    SCOPED_TRACE(count);
    OpenFor("6");  // CHARMILLES - DPC
    gItems->Item(ElectrodeKey())->Params->Item("SPV::DPC_MACH_PASS")->Value = std::string(count);
    ClickNode(Component());
    const std::string written = WriteOutput("job.xmlj");
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    const std::string stored = "<MachiningPassNbr>" + std::string(count) + "</MachiningPassNbr>";
    const std::size_t shape = written.find(stored);
    ASSERT_NE(shape, std::string::npos) << written;
    const std::size_t end = written.find("</SettingTables>", shape);
    ASSERT_NE(end, std::string::npos);
    const std::string tables = written.substr(shape, end - shape);
    EXPECT_EQ(tables.find("<SettingTable FT=\"2\""), std::string::npos) << tables;
    EXPECT_NE(tables.find("<SettingTable FT=\"1\""), std::string::npos) << tables;
    window.reset();
    std::filesystem::remove(install.path() / "job.xmlj");
  }
}

// The DPC tables' number columns take a number or nothing, as the Ingersoll grid's coordinates
// do: other text is refused at Enter and when the editor is left, and the cell keeps its value.
TEST_F(CharmillesDpcWindowTest, TheDpcGridsNumberColumnsRefuseText) {
  Vb::ScopedDecimalSeparator point('.');
  OpenFor("6");  // CHARMILLES - DPC
  const std::string electrode = ElectrodeKey();
  const std::string location = LocationKey();
  gItems->Item(gRootName)->Params->Item("SPV::DPC_PART_LIST")->Value = "1#A#1#2#3#4#5#6";
  gItems->Item(electrode)->Params->Item("SPV::DPC_TOOL_LIST")->Value = "T#0#1#2#3#4#5#6#7#8";
  gItems->Item(location)->Params->Item("SPV::DPC_A_DEG")->Value = "30";
  gItems->Item(location)->Params->Item("SPV::DPC_B_DEG")->Value = "60";

  struct Table {
    QTreeWidgetItem* node;
    int grid;
    int firstColumn;
    std::vector<int> textColumns;  // the others hold numbers
  };
  const Table tables[] = {
      {Component(), 1, 1, {1}},  // the part's name; column 0 numbers the rows
      {Electrode(), 2, 0, {0}},  // the tool's name
      {Location(), 3, 5, {}},    // the two angles
  };
  for (const Table& table : tables) {
    ClickNode(table.node);
    if (table.grid == 1) ShowTab(0);
    ASSERT_TRUE(Grid(table.grid)->isVisible()) << table.grid;
    for (int column = table.firstColumn; column < Grid(table.grid)->columnCount(); ++column) {
      const bool number = std::find(table.textColumns.begin(), table.textColumns.end(), column) ==
                          table.textColumns.end();
      const QString before = Cell(table.grid, 1, column);
      const std::size_t messages = Shown().size();
      // The opened editor holds the cell's text selected: typing replaces it.
      const std::string typed = column % 2 ? "x" : "2,5";
      Edit(table.grid, 1, column, typed.c_str(), Qt::Key_Return);
      if (!number) {
        EXPECT_EQ(Shown().size(), messages) << table.grid << "," << column;
        EXPECT_EQ(Cell(table.grid, 1, column).toStdString(), typed);
        EXPECT_FALSE(Editor()->isVisible());
        continue;
      }
      ASSERT_EQ(Shown().size(), messages + 1) << table.grid << "," << column;
      EXPECT_EQ(LastShown(), "Invalid value entered: " + typed);
      EXPECT_EQ(Cell(table.grid, 1, column), before) << table.grid << "," << column;
      // The editor stays on the cell with its old text, ready for the next try.
      EXPECT_TRUE(Editor()->isVisible());
      EXPECT_TRUE(Editor()->hasFocus());
      EXPECT_EQ(Editor()->text(), before);
      const std::string fixed = std::to_string(column) + ".5";
      QTest::keyClicks(Editor(), QString::fromStdString(" " + fixed + " "));
      QTest::keyClick(Editor(), Qt::Key_Return);
      EXPECT_EQ(Shown().size(), messages + 1) << table.grid << "," << column;
      EXPECT_FALSE(Editor()->isVisible()) << table.grid << "," << column;
      EXPECT_EQ(Cell(table.grid, 1, column).toStdString(), fixed) << "a number goes in trimmed";
    }

    // Leaving the editor by the mouse is refused the same way: the click does not happen.
    const int column = table.grid == 3 ? 6 : 3;
    const QString before = Cell(table.grid, 1, column);
    QTreeWidgetItem* shown = Tree()->currentItem();
    ClickCell(table.grid, 1, column);
    ASSERT_TRUE(Editor()->hasFocus());
    QTest::keyClicks(Editor(), "yy");
    EXPECT_EQ(Cell(table.grid, 1, column), "yy") << "the cell follows the keys";
    ClickNode(table.node == Component() ? Electrode() : Component());
    QApplication::processEvents();
    EXPECT_EQ(LastShown(), "Invalid value entered: yy");
    EXPECT_EQ(Tree()->currentItem(), shown) << "the node does not change";
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(Cell(table.grid, 1, column), before);
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_FALSE(Editor()->isVisible());
  }

  // What the cells hold now is stored, and the job writes the angles as numbers.
  ClickNode(Component());
  EXPECT_EQ(Stored(gRootName, "SPV::DPC_PART_LIST"), "1#x#2.5#3.5#4.5#5.5#6.5#7.5");
  EXPECT_EQ(Stored(electrode, "SPV::DPC_TOOL_LIST"), "2,5#1.5#2.5#3.5#4.5#5.5#6.5#7.5#8.5#9.5");
  EXPECT_EQ(Stored(location, "SPV::DPC_A_DEG"), "5.5");
  EXPECT_EQ(Stored(location, "SPV::DPC_B_DEG"), "6.5");
  const std::string written = WriteOutput("job.xmlj");
  EXPECT_NE(written.find("<AngleX>5.5</AngleX>"), std::string::npos) << written;
  EXPECT_NE(written.find("<AngleZ>6.5</AngleZ>"), std::string::npos) << written;
}

// A message box closed with Enter takes the key's press; its release reaches the editor, which has
// the focus again. That release ends no edit: the editor stays on its cell and takes the next keys.
TEST_F(CharmillesDpcWindowTest, TheEditorOutlastsTheEnterThatClosesItsMessage) {
  Vb::ScopedDecimalSeparator point('.');
  OpenFor("6");  // CHARMILLES - DPC
  const std::string location = LocationKey();
  gItems->Item(location)->Params->Item("SPV::DPC_A_DEG")->Value = "30";
  ClickNode(Location());
  const struct {
    const char* typed;
    bool enter;  // Enter ends the typing; else the typed key raised the message itself
    const char* message;
  } cases[] = {
      {"abc", true, "Invalid value entered: abc"},
      {"#", false, "\"#\" separates the cells of the stored table; a cell cannot hold it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ClickCell(3, 1, 5);
    ASSERT_TRUE(Editor()->hasFocus());
    const QString before = Editor()->text();
    const std::size_t said = Shown().size();
    QTest::keyClicks(Editor(), QString::fromUtf8(c.typed));
    if (c.enter) QTest::keyClick(Editor(), Qt::Key_Return);
    ASSERT_EQ(Shown().size(), said + 1);
    EXPECT_EQ(LastShown(), c.message);
    QTest::keyRelease(Editor(), Qt::Key_Return);
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(Cell(3, 1, 5), before);
    QTest::keyClicks(Editor(), "12");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_EQ(Cell(3, 1, 5), "12");
    EXPECT_EQ(Shown().size(), said + 1);
  }
  ClickNode(Electrode());
  EXPECT_EQ(Stored(location, "SPV::DPC_A_DEG"), "12");
}

TEST_F(CharmillesDpcWindowTest, RowMenusAndTypedCombosAreEditsThatANodeSwitchKeeps) {
  OpenFor("6");  // CHARMILLES - DPC
  gItems->Item(gRootName)->Params->Item("SPV::DPC_PART_LIST")->Value =
      "1#A#######2#B#######3#C######";
  ClickNode(Component());
  ShowTab(0);
  ASSERT_EQ(Grid(1)->rowCount(), 4);
  // The row numbers are a fixed column: a click there opens no editor.
  ClickCell(1, 2, 0);
  EXPECT_FALSE(Editor()->isVisible());
  window->Controls().Widget("cmd_Array", 1)->setEnabled(false);
  QMenu* menu = RightClick(1, CellCentre(1, 2, 1));
  Choose(menu, "mnuRemoveRow");
  ASSERT_EQ(Grid(1)->rowCount(), 3);
  EXPECT_TRUE(Apply()) << "a row removed is an edit";
  ClickNode(Electrode());
  EXPECT_EQ(Stored(gRootName, "SPV::DPC_PART_LIST"), "1#A#######3#C######");

  // Text typed into a material combo is an edit too.
  window->Controls().Widget("cmd_Array", 1)->setEnabled(false);
  auto* material = window->Get<QComboBox>("cmbCharm", 1);
  ASSERT_TRUE(material->isVisible());
  material->setFocus(Qt::TabFocusReason);
  material->lineEdit()->selectAll();
  QTest::keyClicks(material, "Tungsten-X");
  EXPECT_TRUE(Apply());
  ClickNode(Component());
  EXPECT_EQ(Stored(ElectrodeKey(), "SPV::DPC_MATERIAL"), "Tungsten-X");
  EXPECT_EQ(Grid(1)->rowCount(), 3) << "the removed row stays removed";
  ClickNode(Electrode());
  EXPECT_EQ(material->currentText(), "Tungsten-X");
}

TEST_F(CharmillesDpcWindowTest, AGreyedManualShowsGreyedUntilTheUserTicksOrClearsIt) {
  OpenFor("5");  // CHARMILLES
  const std::string key = ui::ShownItemKey("Location", Location()->text(0).toStdString(),
                                           Location()->parent()->text(0).toStdString());
  gItems->Item(key)->Params->Item("SPV::CHRM_Manual")->Value = std::int16_t{2};
  ClickNode(Location());
  ShowTab(1);
  auto* manual = window->Get<QCheckBox>("chkCharm");
  EXPECT_EQ(manual->checkState(), Qt::PartiallyChecked);
  for (const Qt::CheckState next : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
    QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(5, manual->height() / 2));
    EXPECT_EQ(manual->checkState(), next) << "the user never gives the greyed state";
  }
}

TEST_F(CharmillesDpcWindowTest, TheCharmillesLocationPageStoresItsFieldsAndTheJobFileHoldsThem) {
  OpenFor("5");  // CHARMILLES
  ClickNode(Location());
  ShowTab(1);
  auto* variable = Box("txtCharm", 1);
  ASSERT_TRUE(variable->isVisible());
  ASSERT_TRUE(variable->isEnabled());
  auto* scroll = window->Get<QScrollBar>("VScroll1");

  Type(variable, "0");
  EXPECT_EQ(variable->text(), "1");
  Type(variable, "7");
  scroll->setFocus(Qt::TabFocusReason);
  QTest::keyClick(scroll, Qt::Key_Up);
  EXPECT_EQ(variable->text(), "8") << "the up key counts up";
  QTest::keyClick(scroll, Qt::Key_Down);
  EXPECT_EQ(variable->text(), "7") << "the down key counts down";
  const QPoint upperArrow(scroll->width() / 2, 2);
  const QPoint lowerArrow(scroll->width() / 2, scroll->height() - 2);
  QTest::mouseClick(scroll, Qt::LeftButton, {}, upperArrow);
  EXPECT_EQ(variable->text(), "8") << "the upper arrow counts up";
  QTest::mouseClick(scroll, Qt::LeftButton, {}, lowerArrow);
  QTest::mouseClick(scroll, Qt::LeftButton, {}, lowerArrow);
  EXPECT_EQ(variable->text(), "6") << "the lower arrow counts down";
  for (QWidget* over : {static_cast<QWidget*>(scroll), static_cast<QWidget*>(variable)}) {
    const std::string before = variable->text().toStdString();
    Wheel(over, 1);
    EXPECT_EQ(Vb::Val(variable->text().toStdString()), Vb::Val(before) + 1)
        << "the wheel turned up over " << over->objectName().toStdString() << " counts up";
    Wheel(over, -1);
    EXPECT_EQ(variable->text().toStdString(), before);
  }
  Type(variable, "1");
  QTest::mouseClick(scroll, Qt::LeftButton, {}, upperArrow);
  EXPECT_EQ(variable->text(), "2") << "the upper arrow counts up from the lowest value";
  QTest::mouseClick(scroll, Qt::LeftButton, {}, upperArrow);
  EXPECT_EQ(variable->text(), "3");
  Type(variable, "9");

  Type(Box("txtCharm", 0), "x");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid value entered: x"});
  EXPECT_EQ(Box("txtCharm", 0)->text(), "1");
  Type(Box("txtCharm", 0), "250");

  auto* manual = window->Get<QCheckBox>("chkCharm");
  const bool ticked = manual->isChecked();
  QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(5, manual->height() / 2));
  EXPECT_NE(manual->isChecked(), ticked);

  auto* program = window->Get<QComboBox>("cmbCharm", 0);
  program->setFocus(Qt::TabFocusReason);
  program->lineEdit()->selectAll();
  QTest::keyClicks(program, "MYPROG");
  QTest::keyClick(program, Qt::Key_Tab);

  const std::string key = LocationKey();
  ClickNode(Component());
  EXPECT_EQ(Stored(key, "SPV::CHRM_Variable"), "9");
  EXPECT_EQ(Stored(key, "SPV::CHRM_GoToSetPnt"), "250");
  EXPECT_EQ(Stored(key, "SPV::CHRM_ProgName"), "MYPROG");
  EXPECT_EQ(Stored(key, "SPV::CHRM_Manual"), ticked ? "0" : "1");

  ClickNode(Location());
  EXPECT_EQ(program->currentText(), "MYPROG") << "a typed name shows again";

  const std::string written = WriteOutput("job.txt");
  EXPECT_NE(written.find("GOP,250\r\nTCH,1" + std::string(ticked ? "" : ",M") + "\r\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("VLD,V9,$"), std::string::npos);
  EXPECT_NE(written.find("SPG,MYPROG\r\n"), std::string::npos);
}

}  // namespace
}  // namespace sparvo
