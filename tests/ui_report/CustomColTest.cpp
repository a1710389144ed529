// The column chooser over the report window on the shipped sample: its lists from the templates
// of the grid that asked, moving entries with real selections, OK refilling the grids, Cancel
// changing nothing, and the choice reaching SPVIni.xml through the report window's Apply.

#include "ui/report/CustomCol.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/Globals.h"
#include "pages/inventory/CustomColInventory.h"
#include "reports/ReportTables.h"
#include "ui_report/ReportWindowFixture.h"

namespace sparvo {
namespace {

// Helpers for working the column chooser: they read and select its list entries, press its
// buttons, and read template visibility from memory and from SPVIni.xml on disk.
class CustomColTest : public MainReportTest {
 protected:
  // The chooser as the grid's header popup opens it; `act` works the dialog.
  bool Choose(ReportGrid grid, const std::function<void(FrmCustomCol&)>& act) {
    // Prepares the header popup for row 1 of the grid, which is what makes the window's mRepGrid
    // name this grid, and hides the popup entries. CustomizeColumns then runs act on the dialog
    // and returns whether it was accepted.
    window->PreparePopup(grid, 1);
    window->HidePopupEntries();
    return CustomizeColumns(*window, act);
  }

  // Entries come back in list row order, which the tests compare against template order.
  static std::vector<std::string> Entries(const FrmCustomCol& dialog, std::string_view list) {
    std::vector<std::string> entries;
    const auto* widget = dialog.Get<QListWidget>(list);
    for (int row = 0; row < widget->count(); ++row) {
      entries.push_back(widget->item(row)->text().toStdString());
    }
    return entries;
  }
  static void Select(FrmCustomCol& dialog, std::string_view list, const std::vector<int>& rows) {
    auto* widget = dialog.Get<QListWidget>(list);
    // Adds to any existing selection without clearing it, the way a ctrl-click would.
    for (const int row : rows) widget->item(row)->setSelected(true);
  }
  static void Press(FrmCustomCol& dialog, std::string_view button) {
    // click() emits the button's clicked signal directly, with no mouse event.
    dialog.Get<QPushButton>(button)->click();
  }

  // The list text of a template with two different labels.
  static std::string Labels(std::int32_t label2, std::int32_t label3) {
    // Label numbers index the localized texts offset by 4000. For example, Labels(911, 912) joins
    // texts 4911 and 4912 with ":".
    return LoadLocalization::Text(4000 + label2) + ":" + LoadLocalization::Text(4000 + label3);
  }

  static std::shared_ptr<Parameter> Tmpl(const ParamArray& templates, std::string_view name) {
    for (const auto& tmpl : templates) {
      if (tmpl->ZorName == name) return tmpl;
    }
    // Throws rather than returning null, so a template name missing from the sample fails the test
    // instead of crashing it.
    throw std::logic_error("no template " + std::string(name));
  }
  // Keyed by ZorName, so two snapshots compare across every template at once.
  static std::map<std::string, int> Visibles(const ParamArray& templates) {
    std::map<std::string, int> visible;
    for (const auto& tmpl : templates) visible[tmpl->ZorName] = tmpl->Visible;
    return visible;
  }

  // The Visible attribute of each Attr of the group in the file as it is on disk.
  std::map<std::string, std::string> FileVisibles(const char* group) const {
    // The file is parsed anew on each call, so it shows what is on disk at that moment and not the
    // in-memory templates.
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_file((install.path() / "LocalData" / "SPVIni.xml").c_str()));
    std::map<std::string, std::string> visible;
    for (const pugi::xml_node attr : xml.document_element().child(group).children("Attr")) {
      visible[attr.attribute("Name").value()] = attr.attribute("Visible").value();
    }
    return visible;
  }

  // The row-2 header texts of the grid's report columns.
  std::vector<std::string> ColumnHeads(ReportGrid grid) const {
    std::vector<std::string> heads;
    const auto& table = window->Table(grid);
    // Starts at column 1 because column 0 holds the row names, the one column left when every
    // report column is removed.
    for (int col = 1; col < table.ColCount(); ++col) heads.push_back(table.Text(2, col));
    return heads;
  }
};

TEST(CustomColControls, EveryControlAtItsPlaceAndTheCaptionsByNumber) {
  // Captions are served by number from a temporary registry, so the test does not depend on the
  // shipped texts.
  const test::TempRegistry registry{{{4240, "Add"},
                                     {4241, "Remove"},
                                     {4286, "Ok"},
                                     {4287, "Cancel"},
                                     {4752, "Choose columns"},
                                     {4753, "Available fields:"},
                                     {4754, "Displayed fields:"}}};
  LoadLocalization::LoadResourceLibrary();
  MainReport report;
  FrmCustomCol dialog(report);
  // Equal minimum and maximum sizes fix the dialog's size.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "the user cannot resize it";
  const int dpi = dialog.logicalDpiX();
  // Each control's rectangle is the table's twip values converted with the dialog's own horizontal
  // DPI.
  for (const ui::ControlRow& row : ui::CustomColControls()) {
    SCOPED_TRACE(ui::ControlName(row.name, row.index));
    EXPECT_EQ(dialog.Controls().Widget(row.name)->geometry(),
              QRect(ui::TwipsToPixels(row.left, dpi), ui::TwipsToPixels(row.top, dpi),
                    ui::TwipsToPixels(row.width, dpi), ui::TwipsToPixels(row.height, dpi)));
  }
  EXPECT_EQ(dialog.windowTitle(), "Choose columns");
  EXPECT_EQ(dialog.Get<QLabel>("Label1")->text(), "Available fields:");
  EXPECT_EQ(dialog.Get<QLabel>("Label2")->text(), "Displayed fields:");
  EXPECT_EQ(dialog.Get<QPushButton>("cmdOK")->text(), "Ok");
  EXPECT_EQ(dialog.Get<QPushButton>("cmdCancel")->text(), "Cancel");
  // Arrows are added around the localized Add and Remove captions.
  EXPECT_EQ(dialog.Get<QPushButton>("cmdAdd")->text(), "Add ->");
  EXPECT_EQ(dialog.Get<QPushButton>("cmdRemove")->text(), "<- Remove");
  for (const char* list : {"ListAvailable", "ListDisplayed"}) {
    EXPECT_EQ(dialog.Get<QListWidget>(list)->selectionMode(), QAbstractItemView::ExtendedSelection)
        << list;
    // A report built alone names no grid, so both lists start empty.
    EXPECT_EQ(dialog.Get<QListWidget>(list)->count(), 0) << "the report names no grid";
  }
  LoadLocalization::FreeResourceLibrary();
}

// The menu entry of a header row's popup opens the chooser modally over the report window.
TEST_F(CustomColTest, PopupEntryOpensTheChooserForTheGridThatAsked) {
  Open([&] {
    window->PreparePopup(ReportGrid::Location, 0);
    QAction* entry = window->Action("mnuRepCust");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->text().toStdString(), "Customize columns...");
    std::vector<std::string> displayed;
    bool modal = false;
    // The user's answer; a timer of the test, so it never fires in a later test.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (auto* dialog = dynamic_cast<FrmCustomCol*>(shown)) {
        // Modal means visible and parented to the report window, checked while the loop still
        // runs.
        modal = dialog->isVisible() && dialog->parentWidget() == window.get();
        displayed = Entries(*dialog, "ListDisplayed");
        Press(*dialog, "cmdCancel");
      } else if (shown) {
        shown->close();  // whatever it is, the test goes on
      }
    });
    answer.start(0);
    entry->trigger();
    // Hidden afterwards, as Choose does, so the popup's entries do not outlast the test.
    window->HidePopupEntries();
    EXPECT_TRUE(modal);
    // Displayed entries match the location grid's report columns, not counting its name column.
    EXPECT_EQ(displayed.size(), ColumnHeads(ReportGrid::Location).size())
        << "one displayed entry per column of the location grid";
    ASSERT_FALSE(displayed.empty());
    EXPECT_EQ(displayed[0], Labels(113, 114)) << "the burn depth's top Z";
    EXPECT_TRUE(messages->shown().empty());
  });
}

TEST_F(CustomColTest, ListsOfferTheReportMachinesTemplatesInTemplateOrder) {
  const auto has = [](const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
  };
  // Only machine 1 is expected to offer the AGIE template; machines 0 and 3 do not.
  const struct {
    const char* machine;
    ReportGrid grid;
    const char* repGrid;
    bool agieOffered;
  } cases[] = {
      {"0", ReportGrid::Electrode, "Electrode", false},
      {"1", ReportGrid::Electrode, "Electrode", true},
      {"3", ReportGrid::Electrode, "Electrode", false},
      {"0", ReportGrid::Component, "Component", false},
      {"1", ReportGrid::Location, "Location", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.machine) + " " + c.repGrid);
    // The document is reloaded per case so earlier choices do not carry over; the machine is then
    // saved before Open so the report starts on it.
    LoadDocument();
    settings->SaveSetting("SPV", "Startup", "Machine", c.machine);
    Open([&] {
      const ParamArray& templates = *ColumnChooser::TemplatesOfGrid(c.repGrid);
      const auto before = Visibles(templates);
      Choose(c.grid, [&](FrmCustomCol& dialog) {
        EXPECT_EQ(window->mRepGrid, c.repGrid);
        const auto available = Entries(dialog, "ListAvailable");
        const auto displayed = Entries(dialog, "ListDisplayed");
        // The displayed list is the grid's columns; the other offered ones are available.
        EXPECT_EQ(displayed.size(), ColumnHeads(c.grid).size());
        ASSERT_EQ(dialog.ColState().size(), templates.size());
        std::size_t offered = 0;
        // Every state except kNeverOffered is one entry in either list, so the offered count must
        // equal both lists together.
        for (const auto state : dialog.ColState()) offered += state != ColumnChooser::kNeverOffered;
        EXPECT_EQ(offered, available.size() + displayed.size());
        if (c.grid == ReportGrid::Electrode) {
          // Equal label texts show once; different ones joined by ":", in template order.
          ASSERT_GE(available.size(), 3u);
          EXPECT_EQ(available[0], Labels(911, 254));
          EXPECT_EQ(available[1], Labels(911, 912));
          EXPECT_EQ(displayed[0], LoadLocalization::Text(4109));
          // An AGIE template with Visible 0.
          EXPECT_EQ(has(available, LoadLocalization::Text(4919)), c.agieOffered);
        }
        Press(dialog, "cmdOK");
      });
      // Pressing OK with no move must leave every template's Visible as it was.
      EXPECT_EQ(Visibles(templates), before) << "OK without a move changes nothing";
    });
  }
}

TEST_F(CustomColTest, AddMovesExactlyTheSelectedEntriesAndOkShowsThemInTheGrid) {
  Open([&] {
    const auto columnsBefore = ColumnHeads(ReportGrid::Electrode);
    const bool accepted = Choose(ReportGrid::Electrode, [&](FrmCustomCol& dialog) {
      const auto availableBefore = Entries(dialog, "ListAvailable");
      const auto displayedBefore = Entries(dialog, "ListDisplayed");
      // Nothing selected: no state changes, the lists are rebuilt as they were.
      const auto states = dialog.ColState();
      // Add with nothing selected must change no state and rebuild the lists unchanged.
      Press(dialog, "cmdAdd");
      EXPECT_EQ(dialog.ColState(), states);
      EXPECT_EQ(Entries(dialog, "ListAvailable"), availableBefore);

      Select(dialog, "ListAvailable", {1, 3});  // blank length and blank height
      Press(dialog, "cmdAdd");
      auto available = Entries(dialog, "ListAvailable");
      EXPECT_EQ(available.size(), availableBefore.size() - 2);
      // Each moved entry is gone from the available list, not copied.
      EXPECT_EQ(std::count(available.begin(), available.end(), Labels(911, 912)), 0);
      EXPECT_EQ(std::count(available.begin(), available.end(), Labels(911, 914)), 0);
      const auto displayed = Entries(dialog, "ListDisplayed");
      ASSERT_EQ(displayed.size(), displayedBefore.size() + 2);
      // In template order: after "UCS", before the electrode's top Z.
      EXPECT_EQ(displayed[3], Labels(911, 912));
      EXPECT_EQ(displayed[4], Labels(911, 914));
      EXPECT_EQ(displayed[5], Labels(113, 114));
      // After a move, both lists come back with no selection.
      EXPECT_TRUE(dialog.Get<QListWidget>("ListDisplayed")->selectedItems().isEmpty());
      EXPECT_TRUE(dialog.Get<QListWidget>("ListAvailable")->selectedItems().isEmpty());

      // Remove takes the first displayed one (material) back to the front of the available list.
      Select(dialog, "ListDisplayed", {0});
      Press(dialog, "cmdRemove");
      // Material goes to the front of the available list because its template comes first in
      // template order.
      EXPECT_EQ(Entries(dialog, "ListAvailable").front(), LoadLocalization::Text(4109));
      Press(dialog, "cmdOK");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Tmpl(gElectrodeParams, "RAVODAV::BLANK_LENGTH")->Visible, 1);
    EXPECT_EQ(Tmpl(gElectrodeParams, "RAVODAV::BLANK_HEIGHT")->Visible, 1);
    EXPECT_EQ(Tmpl(gElectrodeParams, "RAVODAV::BLANK_WIDTH")->Visible, 0);
    EXPECT_EQ(Tmpl(gElectrodeParams, "RAVODAV::MATERIAL")->Visible, 0);
    // Never offered under "<Standard>": another machine's column and a switched-off spare.
    EXPECT_EQ(Tmpl(gElectrodeParams, "SPV::AGIE_FAMILYNAME")->Visible, 1);
    EXPECT_EQ(Tmpl(gElectrodeParams, "RAVODAV::SPARE_1")->Visible, 1);

    // The grid followed: material gone, the two blank columns in.
    const auto columns = ColumnHeads(ReportGrid::Electrode);
    // Two blank columns in, material out: 2 − 1 gives one more column.
    EXPECT_EQ(columns.size(), columnsBefore.size() + 1);
    // The widget has one column more than ColumnHeads returns, because ColumnHeads skips the name
    // column.
    EXPECT_EQ(window->Grid(ReportGrid::Electrode)->columnCount(),
              static_cast<int>(columns.size()) + 1);
    EXPECT_EQ(columns[2], LoadLocalization::Text(4912));
    EXPECT_EQ(columns[3], LoadLocalization::Text(4914));
    // Widget columns line up with the report table's columns, so row 2, column 3 shows the blank
    // length header.
    EXPECT_EQ(window->Grid(ReportGrid::Electrode)->item(2, 3)->text().toStdString(),
              LoadLocalization::Text(4912));
    // The refill keeps the current row the report opened on.
    EXPECT_EQ(Current(ReportGrid::Electrode), "E02-POCKET") << "the selection the report opened on";
  });
}

TEST_F(CustomColTest, MovingEveryColumnAwayLeavesTheNameColumnOnly) {
  Open([&] {
    Choose(ReportGrid::Location, [&](FrmCustomCol& dialog) {
      const int count = dialog.Get<QListWidget>("ListDisplayed")->count();
      ASSERT_GT(count, 0);
      dialog.Get<QListWidget>("ListDisplayed")->selectAll();
      Press(dialog, "cmdRemove");
      EXPECT_TRUE(Entries(dialog, "ListDisplayed").empty());
      Press(dialog, "cmdOK");
    });
    // With every report column removed, only the name column remains, and the rows are still
    // listed by name.
    EXPECT_EQ(window->Table(ReportGrid::Location).ColCount(), 1);
    EXPECT_EQ(window->Grid(ReportGrid::Location)->columnCount(), 1);
    EXPECT_EQ(Names(ReportGrid::Location),
              (std::vector<std::string>{"E02-POCKET:L1", "E02-POCKET:L2"}));
    EXPECT_GT(window->Table(ReportGrid::Electrode).ColCount(), 1) << "other grids keep theirs";
  });
}

TEST_F(CustomColTest, CancelAndTheCloseBoxChangeNothing) {
  Open([&] {
    // A first opening confirms a choice; later ones that are cancelled keep it.
    Choose(ReportGrid::Component, [&](FrmCustomCol& dialog) {
      Select(dialog, "ListDisplayed", {0});
      Press(dialog, "cmdRemove");
      Press(dialog, "cmdOK");
    });
    // Snapshot taken after the first, confirmed choice, which the cancelled openings below must
    // keep.
    const auto chosen = Visibles(gWorkPieceParams);
    const auto columns = ColumnHeads(ReportGrid::Component);
    // The Cancel button and the window's close box are both ways of leaving that must count as not
    // accepted.
    const std::function<void(FrmCustomCol&)> leave[] = {
        [](FrmCustomCol& dialog) { Press(dialog, "cmdCancel"); },
        [](FrmCustomCol& dialog) { dialog.close(); },
    };
    for (const auto& how : leave) {
      const bool accepted = Choose(ReportGrid::Component, [&](FrmCustomCol& dialog) {
        // Large moves both ways before leaving, so any leak of the dialog's state into the
        // templates would show.
        dialog.Get<QListWidget>("ListDisplayed")->selectAll();
        Press(dialog, "cmdRemove");
        Select(dialog, "ListAvailable", {0});
        Press(dialog, "cmdAdd");
        how(dialog);
      });
      EXPECT_FALSE(accepted);
      EXPECT_EQ(Visibles(gWorkPieceParams), chosen);
      EXPECT_EQ(ColumnHeads(ReportGrid::Component), columns);
    }
  });
}

TEST_F(CustomColTest, GridNamingNothingOrNoTemplatesOffersNothingAndOkStillRefills) {
  const struct {
    const char* name;
    std::function<void()> cut;
    std::string repGrid;
  } cases[] = {
      {"no grid asked", [] {}, ""},
      {"a tree without electrodes",
       [&] {
         // Clearing each top-level node's children leaves a tree with no electrodes below it.
         for (const auto& ucs : document->root().children) ucs->children.clear();
       },
       "Electrode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The document is reloaded before the cut, so each case starts from the full sample.
    LoadDocument();
    c.cut();
    Open([&] {
      // Set directly: the empty name means no grid asked, and the second case names a grid with no
      // templates.
      window->mRepGrid = c.repGrid;
      const auto before = Visibles(gWorkPieceParams);
      // A sort that the refill drops shows that the refill ran.
      Click(ReportGrid::Location, 2, 0);
      ASSERT_NE(window->SortPicture(ReportGrid::Location, 0), 0);
      const bool accepted = CustomizeColumns(*window, [&](FrmCustomCol& dialog) {
        EXPECT_TRUE(Entries(dialog, "ListAvailable").empty());
        EXPECT_TRUE(Entries(dialog, "ListDisplayed").empty());
        Press(dialog, "cmdAdd");
        Press(dialog, "cmdRemove");
        // Neither Add nor Remove invents states when there are no templates.
        EXPECT_TRUE(dialog.ColState().empty());
        Press(dialog, "cmdOK");
      });
      EXPECT_TRUE(accepted);
      EXPECT_EQ(window->SortPicture(ReportGrid::Location, 0), 0);
      EXPECT_EQ(Visibles(gWorkPieceParams), before);
      EXPECT_TRUE(messages->shown().empty());
    });
  }
}

// The chooser changes the templates only; the report window's Apply writes them, and a refused
// save keeps the choice on the screen for another Apply.
TEST_F(CustomColTest, ChoiceReachesTheDefaultsFileThroughApplyAndSurvivesARefusedSave) {
  const fs::path defaults = install.path() / "LocalData" / "SPVIni.xml";
  const auto fileBefore = FileVisibles("ElectrodeGroup");
  const auto workPieceBefore = FileVisibles("WorkPieceGroup");
  // Precondition: blank length starts hidden in the file, so the later "1" shows a write.
  ASSERT_EQ(fileBefore.at("RAVODAV::BLANK_LENGTH"), "0");
  Open([&] {
    Choose(ReportGrid::Electrode, [&](FrmCustomCol& dialog) {
      Select(dialog, "ListAvailable", {1});  // blank length
      Press(dialog, "cmdAdd");
      Select(dialog, "ListDisplayed", {0});  // material
      Press(dialog, "cmdRemove");
      Press(dialog, "cmdOK");
    });
    EXPECT_EQ(FileVisibles("ElectrodeGroup"), fileBefore) << "nothing written by the chooser";

    // A directory in place of the file makes the Apply's save fail.
    fs::remove(defaults);
    fs::create_directory(defaults);
    window->Get<QToolButton>("cmdOK")->click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, LoadLocalization::Text(4517));
    // The refused save keeps the report window open, and the templates keep the choice.
    EXPECT_NE(window->result(), QDialog::Accepted) << "the window stays open";
    EXPECT_EQ(Tmpl(gElectrodeParams, "RAVODAV::BLANK_LENGTH")->Visible, 1);
    EXPECT_EQ(ColumnHeads(ReportGrid::Electrode)[0], LoadLocalization::Text(4110))
        << "the grid keeps the choice";

    fs::remove(defaults);
    // With the shipped file restored, the same Apply succeeds and adds no second message.
    fs::copy_file(fs::path(SPARVO_SOURCE_DIR) / "data/SPVIni.xml", defaults);
    window->Get<QToolButton>("cmdOK")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(messages->shown().size(), 1u);
  });
  // Only the two moved columns change in ElectrodeGroup; WorkPieceGroup is written back exactly as
  // it was loaded.
  auto expected = fileBefore;
  expected["RAVODAV::BLANK_LENGTH"] = "1";
  expected["RAVODAV::MATERIAL"] = "0";
  EXPECT_EQ(FileVisibles("ElectrodeGroup"), expected);
  EXPECT_EQ(FileVisibles("WorkPieceGroup"), workPieceBefore) << "written back as loaded";
}

TEST_F(CustomColTest, CancelledReportWritesNoColumnChoice) {
  const auto fileBefore = FileVisibles("LocationGroup");
  Open([&] {
    Choose(ReportGrid::Location, [&](FrmCustomCol& dialog) {
      Select(dialog, "ListDisplayed", {0});
      Press(dialog, "cmdRemove");
      Press(dialog, "cmdOK");
    });
    // Leaving through cmdExit must not write the choice confirmed in the chooser.
    window->Get<QToolButton>("cmdExit")->click();
  });
  EXPECT_EQ(FileVisibles("LocationGroup"), fileBefore);
}

}  // namespace
}  // namespace sparvo
