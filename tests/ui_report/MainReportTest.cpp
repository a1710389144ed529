// The report window on the shipped sample, opened through the host's report call against the
// stand-in host: its controls, the selection it opens on, the machine, the grids' sorting and
// popup, the report files and the general information written back.

#include "ui/report/MainReport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/HostGlobals.h"
#include "host/HostTree.h"
#include "host/JqReportImpl.h"
#include "host/TreeGlobals.h"
#include "model/Globals.h"
#include "pages/inventory/MainReportInventory.h"
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "reports/ReportSheet.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "standin/Install.h"
#include "support/TestFiles.h"
#include "ui/main/MainWindowHost.h"
#include "ui_main/WindowFixture.h"
#include "ui_report/ReportWindowFixture.h"
#include "util/LoadLocalization.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

// ---------------------------------------------------------------------------------------------
// The controls.

TEST(MainReportControls, EveryControlOfTheInventoryWithItsPlaceStateAndTheMenus) {
  // Each row of the control inventory is placed at its twip coordinates converted at the window's
  // horizontal logical DPI, which is used for both axes, and is enabled unless its flags carry
  // kDisabled.
  MainReport window;
  EXPECT_EQ(window.windowTitle(), "Sparvo Report");
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the user cannot resize it";
  const int dpi = window.logicalDpiX();
  for (const ui::ControlRow& row : ui::MainReportControls()) {
    SCOPED_TRACE(ui::ControlName(row.name, row.index));
    QWidget* widget = window.Controls().Widget(row.name, row.index);
    EXPECT_EQ(widget->geometry(),
              QRect(ui::TwipsToPixels(row.left, dpi), ui::TwipsToPixels(row.top, dpi),
                    ui::TwipsToPixels(row.width, dpi), ui::TwipsToPixels(row.height, dpi)));
    EXPECT_EQ(widget->isEnabled(), (row.flags & ui::kDisabled) == 0);
  }
  // The machine list has six entries, so a stored machine maps to an entry index from 0 to 5.
  EXPECT_EQ(window.Get<QComboBox>("cmbxMachines")->count(), 6) << "no CHARMILLES - DPC";
  EXPECT_TRUE(window.Get<QCheckBox>("CheckOpenFile")->isChecked());
  // The fifth general-information field is a multi-line editor rather than a line edit; the Apply
  // test later writes two lines into it.
  EXPECT_NE(qobject_cast<QPlainTextEdit*>(window.Controls().Widget("txtRepVal", 4)), nullptr);
  for (const char* name : {"mnuItemFile", "mnuItemFileApply", "mnuItemFileExit", "mnuItemReport",
                           "mnuItemRepAll", "mnuItemRepComp", "mnuItemRepElc", "mnuItemRepThisElc",
                           "mnuItemRepThisLoc", "mnuRepOutAll"}) {
    // These entries belong to the window's own menus and are visible from the start.
    EXPECT_TRUE(window.Action(name)->isVisible()) << name;
  }
  for (const char* name :
       {"mnuRepOutComp", "mnuRepOutElcs", "mnuRepOutThisElc", "mnuRepOutThisLoc", "mnuRepCust"}) {
    // These entries stay hidden until PreparePopup shows the ones that fit the grid under the
    // pointer, and HidePopupEntries hides them again.
    EXPECT_FALSE(window.Action(name)->isVisible()) << name << " shows only in its popup";
  }
  // Apply is disabled until a general-information field changes.
  EXPECT_FALSE(window.Action("mnuItemFileApply")->isEnabled());
  for (const char* name : {"mnuItemRepThisElc", "mnuItemRepThisLoc"}) {
    EXPECT_FALSE(window.Action(name)->isEnabled()) << name << ": no row highlighted yet";
  }
}

// ---------------------------------------------------------------------------------------------
// Opening: the host's selection and the stored machine.

TEST_F(MainReportTest, OpensOnTheLastSelectedItemOfTheHostTree) {
  // Each case lists the tree paths to mark selected, the kind the window should start on and the
  // current rows it should open on.
  struct Case {
    std::vector<std::vector<std::string_view>> selected;
    std::string kind;
    std::string electrode;  // current row of the electrode grid
    std::vector<std::string> locations;
    std::string location;  // current row of the location grid
  };
  const Case cases[] = {
      {{}, "Component", "E01-RIB", {"E01-RIB:L1", "E01-RIB:L2", "E01-RIB:L3"}, "E01-RIB:L1"},
      {{{"UCS-SIDE"}}, "Ucs", "E03-GATE", {"E03-GATE:L1"}, "E03-GATE:L1"},
      {{{"UCS-TOP", "E02-POCKET"}},
       "Electrode",
       "E02-POCKET",
       {"E02-POCKET:L1", "E02-POCKET:L2"},
       "E02-POCKET:L1"},
      {{{"UCS-TOP", "E02-POCKET"}, {"UCS-TOP", "E02-POCKET", "L2"}},
       "Location",
       "E02-POCKET",
       {"E02-POCKET:L1", "E02-POCKET:L2"},
       "E02-POCKET:L2"},
      {{{"UCS-TOP", "E01-RIB"}, {"UCS-SIDE", "E04-PIN"}},
       "Electrode",
       "E04-PIN",
       {"E04-PIN:L1"},
       "E04-PIN:L1"},
  };
  // Each case reloads the sample, so selections from one case never carry into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + " " + c.electrode + " " + c.location);
    LoadDocument();
    // The sample comes with an electrode selected; a null answer counts as not selected.
    const std::function<void(standin::TreeNode&)> clear = [&](standin::TreeNode& node) {
      // Only UCS-TOP/E02-POCKET answers Null; with no other node selected the first case falls
      // back to Component and the first electrode, E01-RIB. In the last case two electrodes are
      // selected and the later one, E04-PIN, wins.
      node.selected = &node == &Node({"UCS-TOP", "E02-POCKET"}) ? Variant::Null() : Variant(false);
      for (const auto& child : node.children) clear(*child);
    };
    clear(document->root());
    // Paths are marked in the listed order, so in the Location case the electrode is marked before
    // its location L2.
    for (const auto& path : c.selected) Node(path).selected = true;
    Open([&] {
      EXPECT_EQ(window->StartKind(), c.kind);
      EXPECT_EQ(Current(ReportGrid::Component), "INSERT-CORE-01");
      EXPECT_EQ(Current(ReportGrid::Electrode), c.electrode);
      EXPECT_EQ(Names(ReportGrid::Location), c.locations);
      EXPECT_EQ(Current(ReportGrid::Location), c.location);
      // The electrode grid keeps tree order whichever item the window opens on.
      EXPECT_EQ(Names(ReportGrid::Electrode),
                (std::vector<std::string>{"E01-RIB", "E02-POCKET", "E03-GATE", "E04-PIN"}));
    });
  }
}

TEST_F(MainReportTest, StoredMachineChoosesTheEntryAndItsPicture) {
  struct Case {
    const char* stored;
    int entry;
    int picture;  // -1 none
  };
  // A stored value from 1 to 5 chooses that entry and shows picture value minus one, for example
  // "3" gives entry 3 and picture 2. "0", out-of-range values and text that is not a number all
  // give entry 0 and no picture.
  const Case cases[] = {{"1", 1, 0},  {"3", 3, 2},   {"5", 5, 4},      {"0", 0, -1},
                        {"6", 0, -1}, {"-1", 0, -1}, {"MAKINO", 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    LoadDocument();
    settings->SaveSetting("SPV", "Startup", "Machine", c.stored);
    Open([&] {
      EXPECT_EQ(window->Get<QComboBox>("cmbxMachines")->currentIndex(), c.entry);
      // Only the picture whose index matches is visible; the others are hidden, including all five
      // when there is none.
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window->Get<QLabel>("PicMach", i)->isVisibleTo(window.get()), i == c.picture)
            << i;
      }
      // The grids show the tables of that machine.
      const auto expected =
          FillRepTbl::FillComponentTables(*gItems->Item(gRootName), window->MachineText());
      EXPECT_EQ(window->Table(ReportGrid::Electrode).cells, expected.electrode.cells);
      EXPECT_EQ(window->Grid(ReportGrid::Electrode)->columnCount(), expected.electrode.ColCount());
    });
  }
}

TEST_F(MainReportTest, GridsShowTheTableWithItsMergesAndColumnsFitTheirTexts) {
  Open([&] {
    const QFontMetrics metrics(window->font());
    for (const ReportGrid grid :
         {ReportGrid::Component, ReportGrid::Electrode, ReportGrid::Location}) {
      const auto& table = window->Table(grid);
      const QTableWidget* widget = window->Grid(grid);
      // Both size checks are asserted so the merge and width loops below never index past a
      // mismatched grid.
      ASSERT_EQ(widget->rowCount(), table.RowCount());
      ASSERT_EQ(widget->columnCount(), table.ColCount());
      for (const auto& merge : table.merges) {
        // A merge over rows 0-2 must give a row span of 3, since spans count both the first and
        // the last row.
        EXPECT_EQ(widget->rowSpan(merge.firstRow, merge.firstCol),
                  merge.lastRow - merge.firstRow + 1);
        EXPECT_EQ(widget->columnSpan(merge.firstRow, merge.firstCol),
                  merge.lastCol - merge.firstCol + 1);
      }
      for (int col = 0; col < table.ColCount(); ++col) {
        int widest = 0;
        for (int row = 0; row < table.RowCount(); ++row) {
          widest = std::max(
              widest, metrics.horizontalAdvance(QString::fromStdString(table.Text(row, col))));
        }
        // Each column is as wide as its widest text plus one 'W'; for example a widest text of 80
        // px with a 12 px 'W' gives 92 px.
        EXPECT_EQ(widget->columnWidth(col), widest + metrics.horizontalAdvance('W')) << col;
      }
    }
  });
}

// The add-in's own windows: the report call loads the main window hidden, shows the report
// window modally and, once it is closed, unloads the main window, which stores the window's
// settings; nothing in the document changes.
TEST_F(MainReportTest, ReportCallShowsTheWindowModallyAndUnloadsTheMainWindowAfterIt) {
  // Set by the timer callback while the modal window is on screen, then checked once CreateReport
  // has returned.
  bool shown = false;
  // The user's answer; a timer of the test, so it never fires in a later test.
  QTimer answer;
  answer.setSingleShot(true);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* report = dynamic_cast<MainReport*>(QApplication::activeModalWidget());
    ASSERT_NE(report, nullptr);
    shown = report->isVisible() && report->windowTitle() == "Sparvo Report";
    report->Get<QLineEdit>("txtRepVal", 0)->setText("not applied");
    report->Get<QToolButton>("cmdExit")->click();
  });
  // A zero-interval single shot fires only when an event loop runs, which is the modal loop inside
  // CreateReport, so the callback finds the report window active.
  answer.start(0);
  // Creating the host installs its own services, so the test's services must be set again after
  // this line and before CreateReport.
  auto windows = MakeMainWindowHost();
  // The host installs the toolkit's services; the test keeps its scripted ones.
  SetMessageService(messages);
  SetSettingsStore(settings);
  SetFileDialogService(dialogs);
  SetProgramService(programs);
  // Returns only after cmdExit closes the modal window, so the assertions below see the state
  // after the main window was unloaded.
  JqReportImpl(windows).CreateReport(session->TreeRoot(), "");
  EXPECT_TRUE(shown);
  // The unload stores the machine entry shown, 0 here, and the unapplied text typed in the
  // callback leaves the document unmodified.
  EXPECT_EQ(settings->GetSetting("SPV", "Startup", "Machine", "<none>"), "0");
  EXPECT_EQ(gItems, nullptr) << "the collections are released";
  EXPECT_FALSE(document->modified());
}

TEST_F(MainReportTest, MissingTreeLevelsGiveHeadersWithoutRows) {
  // Each case cuts the tree after loading and gives the electrode data rows expected; the
  // component grid always keeps its single root row.
  const struct {
    const char* tree;
    std::function<void()> cut;
    int electrodeRows;
  } cases[] = {
      {"no UCS", [&] { document->root().children.clear(); }, 0},
      {"UCSs without electrodes",
       [&] {
         for (const auto& ucs : document->root().children) ucs->children.clear();
       },
       0},
      {"a selected UCS without electrodes",
       [&] {
         // This UCS keeps no electrodes yet is selected; the expected electrode grid still holds 2
         // data rows.
         Node({"UCS-SIDE"}).children.clear();
         Node({"UCS-SIDE"}).selected = true;
       },
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tree);
    LoadDocument();
    c.cut();
    Open([&] {
      EXPECT_EQ(window->Table(ReportGrid::Component).DataRowCount(), 1);
      EXPECT_EQ(window->Table(ReportGrid::Electrode).DataRowCount(), c.electrodeRows);
      // A grid with no data keeps its header rows, so its row count is kHeaderRows plus the data
      // rows.
      EXPECT_EQ(window->Grid(ReportGrid::Electrode)->rowCount(),
                FillRepTbl::kHeaderRows + c.electrodeRows);
      EXPECT_EQ(window->Grid(ReportGrid::Location)->rowCount(), FillRepTbl::kHeaderRows);
      // "This Electrode" is enabled only when the electrode grid has a data row to highlight.
      EXPECT_EQ(window->Action("mnuItemRepThisElc")->isEnabled(), c.electrodeRows > 0)
          << "offered while an electrode row is highlighted";
      EXPECT_FALSE(window->Action("mnuItemRepThisLoc")->isEnabled()) << "no location row";
      // Row 2 is a header row of the location grid; clicking it still sets picture 10 in column 0
      // with no data to reorder.
      Click(ReportGrid::Location, 2, 0);  // a sort of nothing
      EXPECT_EQ(window->SortPicture(ReportGrid::Location, 0), 10);
    });
  }
}

TEST_F(MainReportTest, NameColumnTellsHowToSave) {
  Open([&] {
    QTableWidget* grid = window->Grid(ReportGrid::Electrode);
    // Electrode data rows begin at row 3, so row 3 col 0 is a name cell and row 1 col 0 lies in
    // the name heading merged over rows 0-2; other columns get an empty tip.
    const struct {
      int row, col;
      const char* tip;
    } cases[] = {{3, 0, "Right Mouse Click to Save"},
                 {1, 0, "Right Mouse Click to Save"},
                 {3, 1, ""},
                 {0, 2, ""}};
    for (const auto& c : cases) {
      // Emitting the hover signal directly lets the tooltip be checked without moving a real
      // mouse.
      emit grid->cellEntered(c.row, c.col);
      EXPECT_EQ(grid->toolTip().toStdString(), c.tip) << c.row << "," << c.col;
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Grid interaction.

TEST_F(MainReportTest, HeaderClicksSortAlternatelyAndMoveThePicture) {
  Open([&] {
    const auto& table = window->Table(ReportGrid::Electrode);
    // Electrode data rows follow tree order from row 3, so row 4 is E02-POCKET.
    Click(ReportGrid::Electrode, 4, 0);  // E02-POCKET
    ASSERT_EQ(Current(ReportGrid::Electrode), "E02-POCKET");
    EXPECT_EQ(Names(ReportGrid::Location),
              (std::vector<std::string>{"E02-POCKET:L1", "E02-POCKET:L2"}));

    // Row 0 is outside the sorting header rows, so the column keeps picture 0.
    Click(ReportGrid::Electrode, 0, 0);  // row 0 never sorts
    EXPECT_EQ(window->SortPicture(ReportGrid::Electrode, 0), 0);

    // The first click on header row 2 sorts the name column descending and sets picture 10.
    Click(ReportGrid::Electrode, 2, 0);
    EXPECT_EQ(Names(ReportGrid::Electrode),
              (std::vector<std::string>{"E04-PIN", "E03-GATE", "E02-POCKET", "E01-RIB"}));
    EXPECT_EQ(window->SortPicture(ReportGrid::Electrode, 0), 10);
    EXPECT_TRUE(PictureShown(ReportGrid::Electrode, 0))
        << "in the name heading merged over rows 0-2";
    EXPECT_EQ(Current(ReportGrid::Electrode), "E02-POCKET") << "the row current before the click";
    EXPECT_EQ(Names(ReportGrid::Location),
              (std::vector<std::string>{"E02-POCKET:L1", "E02-POCKET:L2"}))
        << "a sort does not refill the locations";
    // The location grid's current row stays on its first data row.
    EXPECT_EQ(window->Grid(ReportGrid::Location)->currentRow(), FillRepTbl::kHeaderRows);

    // The last column is used to show that sorting another column moves the picture and restarts
    // the order.
    const int other = table.ColCount() - 1;
    Click(ReportGrid::Electrode, 2, other);
    // A new column starts ascending with picture 11 while column 0 goes back to 0.
    EXPECT_EQ(window->SortPicture(ReportGrid::Electrode, other), 11) << "ascending now";
    EXPECT_EQ(window->SortPicture(ReportGrid::Electrode, 0), 0) << "the picture moved";
    EXPECT_TRUE(PictureShown(ReportGrid::Electrode, other));
    EXPECT_FALSE(PictureShown(ReportGrid::Electrode, 0));
    EXPECT_EQ(Current(ReportGrid::Electrode), "E02-POCKET");
  });
}

TEST_F(MainReportTest, RightClicksOfferTheirGridsReportsAndNameTheCurrentRow) {
  Open([&] {
    // Makes E03-GATE the current electrode, so the popups below name it whichever row they are
    // opened over.
    Click(ReportGrid::Electrode, 5, 0);  // E03-GATE
    const auto visible = [&] {
      std::vector<std::string> names;
      for (const char* name : {"mnuRepOutComp", "mnuRepOutElcs", "mnuRepOutThisElc",
                               "mnuRepOutThisLoc", "mnuRepCust", "mnuRepOutAll"}) {
        if (window->Action(name)->isVisible()) names.push_back(name);
      }
      // Hides the entries after reading them, so each PreparePopup below is checked on its own.
      window->HidePopupEntries();
      return names;
    };
    // Row 3 is E01-RIB; the menu name still comes from the current row, not the row under the
    // pointer.
    window->PreparePopup(ReportGrid::Electrode, 3);  // over another row than the current one
    EXPECT_EQ(visible(),
              (std::vector<std::string>{"mnuRepOutElcs", "mnuRepOutThisElc", "mnuRepOutAll"}));
    EXPECT_EQ(window->mRepMnuName, "E03-GATE");
    for (const char* name : {"mnuItemRepThisElc", "mnuItemRepThisLoc"}) {
      // After the electrode click both grids have a current row, so both "This" entries of the
      // window's menu are enabled.
      EXPECT_TRUE(window->Action(name)->isEnabled()) << name << ": both grids highlight a row";
    }

    window->PreparePopup(ReportGrid::Component, 1);
    // Row 1 of the component grid is a header row, so the column chooser mnuRepCust is offered
    // with the component report.
    EXPECT_EQ(visible(), (std::vector<std::string>{"mnuRepOutComp", "mnuRepCust", "mnuRepOutAll"}));
    EXPECT_EQ(window->mRepGrid, "Component");
    // The component grid sets mRepGrid but not the menu name, which keeps the last electrode.
    EXPECT_EQ(window->mRepMnuName, "E03-GATE") << "the component grid leaves it";

    window->PreparePopup(ReportGrid::Location, 3);
    EXPECT_EQ(visible(), (std::vector<std::string>{"mnuRepOutThisLoc", "mnuRepOutAll"}));
    // The location popup names the current location, the first of E03-GATE.
    EXPECT_EQ(window->mRepMnuName, "E03-GATE:L1");
  });
}

// ---------------------------------------------------------------------------------------------
// Real mouse and keys on the grids and the popup.

// The centre of a cell as the user sees it; a merged cell's centre is its whole rectangle's.
QPoint CellCentre(const QTableWidget* grid, int row, int col) {
  // The model index of a merged cell maps to its whole rectangle, so the centre can lie in another
  // row than the one given.
  return grid->visualRect(grid->model()->index(row, col)).center();
}

// The centre of one row's part of a column, inside a merged cell too.
QPoint RowCentre(const QTableWidget* grid, int row, int col) {
  // Uses the row's own position and height, so the point falls inside that row even within a
  // merged cell.
  return {grid->columnViewportPosition(col) + grid->columnWidth(col) / 2,
          grid->rowViewportPosition(row) + grid->rowHeight(row) / 2};
}

void LeftClick(QTableWidget* grid, QPoint at) {
  // Clicks go to the viewport, which receives mouse events for the table's cells.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Chooses an entry of the shown popup by its path of captions, with the keys a user presses:
// Down to the entry, Right into a submenu, Return on the last one.
void ChooseByKeys(QMenu* menu, const std::vector<QString>& path) {
  // An ASSERT here returns only from this function, so the calling test carries on after a failed
  // step.
  for (std::size_t i = 0; i < path.size(); ++i) {
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible()) << path[i].toStdString();
    // Moves down until the active entry has the wanted caption, failing after 10 presses rather
    // than looping forever.
    for (int step = 0; !menu->activeAction() || menu->activeAction()->text() != path[i]; ++step) {
      ASSERT_LT(step, 10) << "no entry " << path[i].toStdString();
      QTest::keyClick(menu, Qt::Key_Down);
    }
    if (i + 1 < path.size()) {
      // The submenu is taken before Right is pressed, because after the key the active action
      // belongs to the submenu.
      QMenu* sub = menu->activeAction()->menu();
      QTest::keyClick(menu, Qt::Key_Right);
      menu = sub;
    } else {
      QTest::keyClick(menu, Qt::Key_Return);
    }
  }
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file; binary mode keeps the bytes as written.
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(MainReportTest, RightClickMovesNoRowAndThisEntriesReportTheHighlightedRows) {
  Open([&] {
    window->show();
    // With Open Output File off the report files below are written but no program is started.
    window->Get<QCheckBox>("CheckOpenFile")->setChecked(false);
    QTableWidget* electrodes = window->Grid(ReportGrid::Electrode);
    QTableWidget* locations = window->Grid(ReportGrid::Location);
    LeftClick(electrodes, CellCentre(electrodes, 5, 0));
    ASSERT_EQ(Current(ReportGrid::Electrode), "E03-GATE");
    const std::vector<std::string> gateLocations = Names(ReportGrid::Location);
    ASSERT_FALSE(gateLocations.empty());
    // Clicks the first location data row so the window's "This Location" entry has a highlighted
    // row.
    LeftClick(locations, CellCentre(locations, FillRepTbl::kHeaderRows, 1));
    ASSERT_EQ(Current(ReportGrid::Location), gateLocations[0]);

    // Row 4 is E02-POCKET; the right click must leave E03-GATE current and not refill its
    // locations.
    QTest::mouseClick(electrodes->viewport(), Qt::RightButton, {}, CellCentre(electrodes, 4, 1));
    EXPECT_EQ(Current(ReportGrid::Electrode), "E03-GATE") << "the row under the mouse is E02";
    EXPECT_EQ(Names(ReportGrid::Location), gateLocations) << "no refill";
    ASSERT_TRUE(window->Popup()->isVisible());
    EXPECT_TRUE(window->Action("mnuRepOutThisElc")->isVisible());
    EXPECT_TRUE(window->Action("mnuRepOutThisElc")->isEnabled());
    EXPECT_FALSE(window->Action("mnuRepCust")->isVisible()) << "a data row";
    EXPECT_EQ(window->mRepMnuName, "E03-GATE");

    const fs::path electrodeCsv = install.path() / "electrode.csv";
    // Queues the answer the next save dialog gives: the path and the filter chosen.
    dialogs->Queue({electrodeCsv.string(), 2});
    // The report must hold only the highlighted electrode, E03-GATE, and none of the row under the
    // pointer.
    ChooseByKeys(window->Popup(), {"Report", "This Electrode"});
    ASSERT_TRUE(fs::exists(electrodeCsv));
    const std::string electrodeText = FileText(electrodeCsv);
    EXPECT_NE(electrodeText.find("E03-GATE"), std::string::npos);
    EXPECT_EQ(electrodeText.find("E02-POCKET"), std::string::npos);
    // Lets the popup finish closing before its entries are checked.
    QApplication::processEvents();
    EXPECT_FALSE(window->Popup()->isVisible());
    EXPECT_FALSE(window->Action("mnuRepOutThisElc")->isVisible()) << "hidden after the popup";

    // A right click on a header row offers the column chooser; Escape chooses nothing.
    QTest::mouseClick(locations->viewport(), Qt::RightButton, {}, RowCentre(locations, 1, 0));
    EXPECT_EQ(Current(ReportGrid::Location), gateLocations[0]);
    EXPECT_TRUE(window->Action("mnuRepCust")->isVisible());
    EXPECT_EQ(window->mRepGrid, "Location");
    QTest::keyClick(window->Popup(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window->Action("mnuRepCust")->isVisible());
    // Only the electrode report asked for a file, since Escape chose nothing.
    EXPECT_EQ(dialogs->asked().size(), 1u) << "nothing chosen, nothing asked";

    // The window's menu reports the highlighted location, with no right click before.
    const fs::path locationCsv = install.path() / "location.csv";
    dialogs->Queue({locationCsv.string(), 2});
    // Triggers the menu entry directly, with no popup opened before, and expects the current
    // location in the file.
    window->Action("mnuItemRepThisLoc")->trigger();
    ASSERT_TRUE(fs::exists(locationCsv));
    EXPECT_NE(FileText(locationCsv).find(gateLocations[0]), std::string::npos);
    EXPECT_TRUE(messages->shown().empty());
  });
}

TEST_F(MainReportTest, ClickOnAMergedDataCellChoosesTheRowUnderThePointer) {
  Open([&] {
    window->show();
    QTableWidget* electrodes = window->Grid(ReportGrid::Electrode);
    const struct {
      int row;
      std::string electrode;
    } cases[] = {{4, "E02-POCKET"}, {6, "E04-PIN"}, {5, "E03-GATE"}, {3, "E01-RIB"}};
    int merged = 0;
    // Searches the data columns for the first two whose first data row spans all four electrodes.
    for (int col = 1; col < electrodes->columnCount() && merged < 2; ++col) {
      if (electrodes->rowSpan(FillRepTbl::kHeaderRows, col) < 4) continue;
      ++merged;  // a value every electrode shares: one cell over all four rows
      for (const auto& c : cases) {
        LeftClick(electrodes, RowCentre(electrodes, c.row, col));
        EXPECT_EQ(Current(ReportGrid::Electrode), c.electrode) << "column " << col;
        ASSERT_FALSE(Names(ReportGrid::Location).empty());
        // rfind with position 0 checks that the first location name starts with the electrode name
        // and a colon.
        EXPECT_EQ(Names(ReportGrid::Location)[0].rfind(c.electrode + ":", 0), 0u)
            << "the locations of the row clicked";
        EXPECT_EQ(window->HighlightedName(ReportGrid::Electrode), c.electrode);
      }
    }
    EXPECT_EQ(merged, 2) << "the sample has columns every electrode shares";

    // The header sort still restores the row the click chose.
    LeftClick(electrodes, RowCentre(electrodes, 5, 11));
    LeftClick(electrodes, RowCentre(electrodes, 2, 0));
    EXPECT_EQ(Current(ReportGrid::Electrode), "E03-GATE");
  });
}

TEST_F(MainReportTest, ClickOnTheNameHeadingBelowItsTopRowSortsByName) {
  Open([&] {
    window->show();
    QTableWidget* electrodes = window->Grid(ReportGrid::Electrode);
    // The name heading covers rows 0-2, so header rows 1 and 2 are reached only through RowCentre.
    ASSERT_EQ(electrodes->rowSpan(0, 0), 3) << "the name heading is merged over rows 0-2";
    LeftClick(electrodes, CellCentre(electrodes, 4, 0));
    ASSERT_EQ(Current(ReportGrid::Electrode), "E02-POCKET");
    const std::vector<std::string> treeOrder = Names(ReportGrid::Electrode);

    // Row 0 of the heading leaves tree order and picture 0.
    LeftClick(electrodes, RowCentre(electrodes, 0, 0));
    EXPECT_EQ(Names(ReportGrid::Electrode), treeOrder) << "row 0 never sorts";
    EXPECT_EQ(window->SortPicture(ReportGrid::Electrode, 0), 0);

    const struct {
      int row;
      std::vector<std::string> names;
      int picture;
    } cases[] = {
        {1, {"E04-PIN", "E03-GATE", "E02-POCKET", "E01-RIB"}, 10},
        {2, {"E01-RIB", "E02-POCKET", "E03-GATE", "E04-PIN"}, 11},
    };
    // Row 1 sorts descending with picture 10; the next click, on row 2, sorts ascending with
    // picture 11, so any header row below the top one toggles the same sort.
    for (const auto& c : cases) {
      LeftClick(electrodes, RowCentre(electrodes, c.row, 0));
      EXPECT_EQ(Names(ReportGrid::Electrode), c.names) << "header row " << c.row;
      EXPECT_EQ(window->SortPicture(ReportGrid::Electrode, 0), c.picture);
      EXPECT_EQ(Current(ReportGrid::Electrode), "E02-POCKET") << "the row current before";
    }

    QTableWidget* locations = window->Grid(ReportGrid::Location);
    const std::vector<std::string> before = Names(ReportGrid::Location);
    ASSERT_GE(before.size(), 2u);
    // A first sort of the location grid by name gives the reverse of the sorted names and picture
    // 10.
    LeftClick(locations, RowCentre(locations, 1, 0));
    std::vector<std::string> descending = before;
    // Sorting through reverse iterators gives descending order.
    std::sort(descending.rbegin(), descending.rend());
    EXPECT_EQ(Names(ReportGrid::Location), descending);
    EXPECT_EQ(window->SortPicture(ReportGrid::Location, 0), 10);
  });
}

TEST_F(MainReportTest, ReportFileIsWrittenAndOpenedOrNothingWhenCancelled) {
  // Both programs are found on the search path, and VISUAL names the editor the CSV report must
  // open in.
  const test::ProgramsOnPath found({"my-editor", "xdg-open"});
  const test::ScopedEnv visual("VISUAL", "my-editor");
  Open([&] {
    window->Get<QLineEdit>("txtRepVal", 0)->setText("Acme Tooling");
    const fs::path csv = install.path() / "report.csv";
    dialogs->Queue({csv.string(), 2});
    window->Action("mnuItemRepComp")->trigger();
    ASSERT_TRUE(fs::exists(csv));
    const std::string text = FileText(csv);
    EXPECT_NE(text.find("Acme Tooling"), std::string::npos);
    EXPECT_NE(text.find("INSERT-CORE-01"), std::string::npos);
    ASSERT_EQ(programs->started().size(), 1u);
    // found gives the resolved path of a program, which must be the first argument started.
    EXPECT_EQ(programs->started()[0], (std::vector<std::string>{found("my-editor"), csv.string()}))
        << "CSV text opens in the user's editor";
    // The first dialog asks with filter 1 and in the document's folder; the queued answer chose
    // filter 2.
    EXPECT_EQ(dialogs->asked()[0].request.filterIndex, 1);
    EXPECT_EQ(dialogs->asked()[0].request.initialDir, document->path().parent_path().string())
        << "the dialog opens in the document's folder";

    const fs::path book = install.path() / "report.xlsx";
    dialogs->Queue({book.string(), 1});
    window->Get<QToolButton>("cmdOutPut")->click();
    EXPECT_TRUE(fs::exists(book));
    ASSERT_EQ(programs->started().size(), 2u);
    EXPECT_EQ(programs->started()[1], (std::vector<std::string>{found("xdg-open"), book.string()}))
        << "a workbook opens in the program of its type";
    // The second dialog is asked with filter 2, the filter the previous answer chose.
    EXPECT_EQ(dialogs->asked()[1].request.filterIndex, 2) << "the filter chosen last";

    window->Get<QCheckBox>("CheckOpenFile")->setChecked(false);
    dialogs->Queue({book.string(), 1});
    window->Get<QToolButton>("cmdOutPut")->click();
    // The workbook is written again but no program is started.
    EXPECT_EQ(programs->started().size(), 2u) << "Open Output File is off";

    // An empty path with filter 0 is a cancelled dialog: nothing is written and no message shows.
    dialogs->Queue({"", 0});
    window->Get<QToolButton>("cmdOutPut")->click();
    // A path in a missing folder cannot be written, which gives the only message of this test.
    dialogs->Queue({(install.path() / "no-such-folder" / "r.csv").string(), 2});
    window->Get<QToolButton>("cmdOutPut")->click();
    ASSERT_EQ(messages->shown().size(), 1u) << "only the failed write is reported";
    EXPECT_EQ(messages->shown()[0].text, LoadLocalization::Text(4512));
  });
}

// ---------------------------------------------------------------------------------------------
// General information and the commands.

TEST_F(MainReportTest, ApplyWritesTheGeneralInformationAndCancelWritesNothing) {
  Open([&] {
    // The date field opens filled with today's short date.
    EXPECT_EQ(window->Get<QLineEdit>("txtRepVal", 2)->text().toStdString(),
              RprtOutput::ShortDateText(RprtOutput::Today()));
    EXPECT_FALSE(window->Get<QToolButton>("cmdApply")->isEnabled());
    window->Get<QLineEdit>("txtRepVal", 0)->setText("Acme Tooling");
    window->Get<QPlainTextEdit>("txtRepVal", 4)->setPlainText("two\nlines");
    EXPECT_TRUE(window->Get<QToolButton>("cmdApply")->isEnabled());
    EXPECT_TRUE(window->Action("mnuItemFileApply")->isEnabled());
    window->Get<QToolButton>("cmdApply")->click();
    EXPECT_EQ(Company(), "Acme Tooling");
    EXPECT_EQ(Vb::CStr(document->root().GetNamedValue("ZORRPRT::COMMENT")), "two\nlines");
    // Apply does not disable itself after writing.
    EXPECT_TRUE(window->Get<QToolButton>("cmdApply")->isEnabled()) << "Apply stays enabled";
    window->Get<QLineEdit>("txtRepVal", 0)->setText("Other");
    // Exit discards the unapplied "Other", so the company keeps the applied value.
    window->Get<QToolButton>("cmdExit")->click();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(messages->shown().empty());
  });
  // Read after Open returns, once the window is closed, so the cancelled edit has had every chance
  // to be written.
  EXPECT_EQ(Company(), "Acme Tooling") << "Cancel wrote nothing";
}

TEST_F(MainReportTest, FailedWriteIsReportedAndOkKeepsTheWindowOpen) {
  const fs::path defaults = install.path() / "LocalData" / "SPVIni.xml";
  // Each case breaks one step of the write after the window has opened; both must give the same
  // message.
  const struct {
    const char* fault;
    std::function<void()> make;
  } cases[] = {
      {"the report item has no host object",
       [] { gReportItems->Item(gReportItemName)->IThis = nullptr; }},
      {"SPVIni.xml cannot be saved",
       [&] {
         fs::remove(defaults);
         // A directory of the same name makes the defaults file impossible to save.
         fs::create_directory(defaults);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    LoadDocument();
    // A fresh message service per case keeps the message count to that case alone.
    messages = std::make_shared<ScriptedMessageService>();
    SetMessageService(messages);
    Open([&] {
      c.make();
      window->Get<QLineEdit>("txtRepVal", 0)->setText("Acme Tooling");
      window->Get<QToolButton>("cmdOK")->click();
      ASSERT_EQ(messages->shown().size(), 1u);
      EXPECT_EQ(messages->shown()[0].text, LoadLocalization::Text(4517));
      // The result is not Accepted, so OK did not close the window after the failed write.
      EXPECT_NE(window->result(), QDialog::Accepted) << "the window stays open";
      EXPECT_TRUE(window->Get<QToolButton>("cmdApply")->isEnabled());
    });
    // Restores the defaults file from the source data after the case that turned it into a
    // directory, so later cases and tests find it again.
    if (fs::is_directory(defaults)) {
      fs::remove(defaults);
      fs::copy_file(fs::path(SPARVO_SOURCE_DIR) / "data/SPVIni.xml", defaults);
    }
  }
}

TEST_F(MainReportTest, OkWritesAndCloses) {
  Open([&] {
    window->Get<QLineEdit>("txtRepVal", 3)->setText("J-4711");
    window->Get<QToolButton>("cmdOK")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
  });
  // Read after the window has closed, to show that OK wrote the job number into the document.
  EXPECT_EQ(Vb::CStr(document->root().GetNamedValue("ZORRPRT::JOBNO")), "J-4711");
  EXPECT_TRUE(messages->shown().empty());
}

}  // namespace
}  // namespace sparvo
