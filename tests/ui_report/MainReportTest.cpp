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
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "reports/ReportSheet.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "standin/Install.h"
#include "support/TestFiles.h"
#include "ui/inventory/MainReportInventory.h"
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
  EXPECT_EQ(window.Get<QComboBox>("cmbxMachines")->count(), 6) << "no CHARMILLES - DPC";
  EXPECT_TRUE(window.Get<QCheckBox>("CheckOpenFile")->isChecked());
  EXPECT_NE(qobject_cast<QPlainTextEdit*>(window.Controls().Widget("txtRepVal", 4)), nullptr);
  for (const char* name : {"mnuItemFile", "mnuItemFileApply", "mnuItemFileExit", "mnuItemReport",
                           "mnuItemRepAll", "mnuItemRepComp", "mnuItemRepElc", "mnuItemRepThisElc",
                           "mnuItemRepThisLoc", "mnuRepOutAll"}) {
    EXPECT_TRUE(window.Action(name)->isVisible()) << name;
  }
  for (const char* name :
       {"mnuRepOutComp", "mnuRepOutElcs", "mnuRepOutThisElc", "mnuRepOutThisLoc", "mnuRepCust"}) {
    EXPECT_FALSE(window.Action(name)->isVisible()) << name << " shows only in its popup";
  }
  EXPECT_FALSE(window.Action("mnuItemFileApply")->isEnabled());
  EXPECT_FALSE(window.Action("mnuItemRepThisElc")->isEnabled()) << "no row chosen yet";
  EXPECT_FALSE(window.Action("mnuItemRepThisLoc")->isEnabled()) << "no row chosen yet";
}

// ---------------------------------------------------------------------------------------------
// Opening: the host's selection and the stored machine.

TEST_F(MainReportTest, OpensOnTheLastSelectedItemOfTheHostTree) {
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + " " + c.electrode + " " + c.location);
    LoadDocument();
    // The sample comes with an electrode selected; a null answer counts as not selected.
    const std::function<void(standin::TreeNode&)> clear = [&](standin::TreeNode& node) {
      node.selected = &node == &Node({"UCS-TOP", "E02-POCKET"}) ? Variant::Null() : Variant(false);
      for (const auto& child : node.children) clear(*child);
    };
    clear(document->root());
    for (const auto& path : c.selected) Node(path).selected = true;
    Open([&] {
      EXPECT_EQ(window->StartKind(), c.kind);
      EXPECT_EQ(Current(ReportGrid::Component), "INSERT-CORE-01");
      EXPECT_EQ(Current(ReportGrid::Electrode), c.electrode);
      EXPECT_EQ(Names(ReportGrid::Location), c.locations);
      EXPECT_EQ(Current(ReportGrid::Location), c.location);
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
  const Case cases[] = {{"1", 1, 0},  {"3", 3, 2},   {"5", 5, 4},      {"0", 0, -1},
                        {"6", 0, -1}, {"-1", 0, -1}, {"MAKINO", 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    LoadDocument();
    settings->SaveSetting("SPV", "Startup", "Machine", c.stored);
    Open([&] {
      EXPECT_EQ(window->Get<QComboBox>("cmbxMachines")->currentIndex(), c.entry);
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
      ASSERT_EQ(widget->rowCount(), table.RowCount());
      ASSERT_EQ(widget->columnCount(), table.ColCount());
      for (const auto& merge : table.merges) {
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
        EXPECT_EQ(widget->columnWidth(col), widest + metrics.horizontalAdvance('W')) << col;
      }
    }
  });
}

// The add-in's own windows: the report call loads the main window hidden, shows the report
// window modally and, once it is closed, unloads the main window, which stores the window's
// settings; nothing in the document changes.
TEST_F(MainReportTest, ReportCallShowsTheWindowModallyAndUnloadsTheMainWindowAfterIt) {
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
  answer.start(0);
  auto windows = MakeMainWindowHost();
  // The host installs the toolkit's services; the test keeps its scripted ones.
  SetMessageService(messages);
  SetSettingsStore(settings);
  SetFileDialogService(dialogs);
  SetProgramService(programs);
  JqReportImpl(windows).CreateReport(session->TreeRoot(), "");
  EXPECT_TRUE(shown);
  EXPECT_EQ(settings->GetSetting("SPV", "Startup", "Machine", "<none>"), "0");
  EXPECT_EQ(gItems, nullptr) << "the collections are released";
  EXPECT_FALSE(document->modified());
}

TEST_F(MainReportTest, MissingTreeLevelsGiveHeadersWithoutRows) {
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
      EXPECT_EQ(window->Grid(ReportGrid::Electrode)->rowCount(),
                FillRepTbl::kHeaderRows + c.electrodeRows);
      EXPECT_EQ(window->Grid(ReportGrid::Location)->rowCount(), FillRepTbl::kHeaderRows);
      Click(ReportGrid::Location, 2, 0);  // a sort of nothing
      EXPECT_EQ(window->SortPicture(ReportGrid::Location, 0), 10);
    });
  }
}

TEST_F(MainReportTest, NameColumnTellsHowToSave) {
  Open([&] {
    QTableWidget* grid = window->Grid(ReportGrid::Electrode);
    const struct {
      int row, col;
      const char* tip;
    } cases[] = {{3, 0, "Right Mouse Click to Save"},
                 {1, 0, "Right Mouse Click to Save"},
                 {3, 1, ""},
                 {0, 2, ""}};
    for (const auto& c : cases) {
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
    Click(ReportGrid::Electrode, 4, 0);  // E02-POCKET
    ASSERT_EQ(Current(ReportGrid::Electrode), "E02-POCKET");
    EXPECT_EQ(Names(ReportGrid::Location),
              (std::vector<std::string>{"E02-POCKET:L1", "E02-POCKET:L2"}));

    Click(ReportGrid::Electrode, 0, 0);  // row 0 never sorts
    EXPECT_EQ(window->SortPicture(ReportGrid::Electrode, 0), 0);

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
    EXPECT_EQ(window->Grid(ReportGrid::Location)->currentRow(), FillRepTbl::kHeaderRows);

    const int other = table.ColCount() - 1;
    Click(ReportGrid::Electrode, 2, other);
    EXPECT_EQ(window->SortPicture(ReportGrid::Electrode, other), 11) << "ascending now";
    EXPECT_EQ(window->SortPicture(ReportGrid::Electrode, 0), 0) << "the picture moved";
    EXPECT_TRUE(PictureShown(ReportGrid::Electrode, other));
    EXPECT_FALSE(PictureShown(ReportGrid::Electrode, 0));
    EXPECT_EQ(Current(ReportGrid::Electrode), "E02-POCKET");
  });
}

TEST_F(MainReportTest, RightClicksOfferTheirGridsReportsAndNameTheCurrentRow) {
  Open([&] {
    Click(ReportGrid::Electrode, 5, 0);  // E03-GATE
    const auto visible = [&] {
      std::vector<std::string> names;
      for (const char* name : {"mnuRepOutComp", "mnuRepOutElcs", "mnuRepOutThisElc",
                               "mnuRepOutThisLoc", "mnuRepCust", "mnuRepOutAll"}) {
        if (window->Action(name)->isVisible()) names.push_back(name);
      }
      window->HidePopupEntries();
      return names;
    };
    window->PreparePopup(ReportGrid::Electrode, 3);  // over another row than the current one
    EXPECT_EQ(visible(),
              (std::vector<std::string>{"mnuRepOutElcs", "mnuRepOutThisElc", "mnuRepOutAll"}));
    EXPECT_EQ(window->mRepMnuName, "E03-GATE");
    EXPECT_TRUE(window->Action("mnuItemRepThisElc")->isEnabled());
    EXPECT_FALSE(window->Action("mnuItemRepThisLoc")->isEnabled());

    window->PreparePopup(ReportGrid::Component, 1);
    EXPECT_EQ(visible(), (std::vector<std::string>{"mnuRepOutComp", "mnuRepCust", "mnuRepOutAll"}));
    EXPECT_EQ(window->mRepGrid, "Component");
    EXPECT_EQ(window->mRepMnuName, "E03-GATE") << "the component grid leaves it";

    window->PreparePopup(ReportGrid::Location, 3);
    EXPECT_EQ(visible(), (std::vector<std::string>{"mnuRepOutThisLoc", "mnuRepOutAll"}));
    EXPECT_EQ(window->mRepMnuName, "E03-GATE:L1");
    EXPECT_FALSE(window->Action("mnuItemRepThisElc")->isEnabled());
    EXPECT_TRUE(window->Action("mnuItemRepThisLoc")->isEnabled());
  });
}

TEST_F(MainReportTest, ReportFileIsWrittenAndOpenedOrNothingWhenCancelled) {
  Open([&] {
    window->Get<QLineEdit>("txtRepVal", 0)->setText("Acme Tooling");
    const fs::path csv = install.path() / "report.csv";
    dialogs->Queue({csv.string(), 2});
    window->Action("mnuItemRepComp")->trigger();
    ASSERT_TRUE(fs::exists(csv));
    std::ifstream in(csv, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("Acme Tooling"), std::string::npos);
    EXPECT_NE(text.find("INSERT-CORE-01"), std::string::npos);
    ASSERT_EQ(programs->started().size(), 1u);
    EXPECT_EQ(programs->started()[0], (std::vector<std::string>{"xdg-open", csv.string()}));
    EXPECT_EQ(dialogs->asked()[0].request.filterIndex, 1);

    window->Get<QCheckBox>("CheckOpenFile")->setChecked(false);
    const fs::path book = install.path() / "report.xlsx";
    dialogs->Queue({book.string(), 1});
    window->Get<QToolButton>("cmdOutPut")->click();
    EXPECT_TRUE(fs::exists(book));
    EXPECT_EQ(programs->started().size(), 1u) << "Open Output File is off";
    EXPECT_EQ(dialogs->asked()[1].request.filterIndex, 2) << "the filter chosen last";

    dialogs->Queue({"", 0});
    window->Get<QToolButton>("cmdOutPut")->click();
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
    EXPECT_TRUE(window->Get<QToolButton>("cmdApply")->isEnabled()) << "Apply stays enabled";
    window->Get<QLineEdit>("txtRepVal", 0)->setText("Other");
    window->Get<QToolButton>("cmdExit")->click();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(messages->shown().empty());
  });
  EXPECT_EQ(Company(), "Acme Tooling") << "Cancel wrote nothing";
}

TEST_F(MainReportTest, FailedWriteIsReportedAndOkKeepsTheWindowOpen) {
  const fs::path defaults = install.path() / "LocalData" / "SPVIni.xml";
  const struct {
    const char* fault;
    std::function<void()> make;
  } cases[] = {
      {"the report item has no host object",
       [] { gReportItems->Item(gReportItemName)->IThis = nullptr; }},
      {"SPVIni.xml cannot be saved",
       [&] {
         fs::remove(defaults);
         fs::create_directory(defaults);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    LoadDocument();
    messages = std::make_shared<ScriptedMessageService>();
    SetMessageService(messages);
    Open([&] {
      c.make();
      window->Get<QLineEdit>("txtRepVal", 0)->setText("Acme Tooling");
      window->Get<QToolButton>("cmdOK")->click();
      ASSERT_EQ(messages->shown().size(), 1u);
      EXPECT_EQ(messages->shown()[0].text, LoadLocalization::Text(4517));
      EXPECT_NE(window->result(), QDialog::Accepted) << "the window stays open";
      EXPECT_TRUE(window->Get<QToolButton>("cmdApply")->isEnabled());
    });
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
  EXPECT_EQ(Vb::CStr(document->root().GetNamedValue("ZORRPRT::JOBNO")), "J-4711");
  EXPECT_TRUE(messages->shown().empty());
}

}  // namespace
}  // namespace sparvo
