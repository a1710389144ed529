// The "MITSUBISHI" and "MAKINO" pages in the window on the sample, with real mouse and key input:
// each page is edited, Apply stores it, and the family's file written from the window carries the
// edits. Also the NC program's fields, the Z boxes by output kind and the image and document
// buttons.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Globals.h"
#include "pages/FieldRules.h"
#include "pages/MitsubishiFields.h"
#include "platform/Services.h"
#include "ui/main/MitsubishiMakinoPages.h"
#include "ui_main/WindowFixture.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;

constexpr int kMitsubishi = 2, kMakino = 4;

class MitsubishiMakinoWindowTest : public test::SampleWindowTest {
 protected:
  // The window on the machine, shown and active, with the component's stored version.
  void Show(int machine, const std::string& version = "") {
    settings->SaveSetting("SPV", "Startup", "Machine", std::to_string(machine));
    Open([version] {
      if (version.empty()) return;
      gItems->Item(gRootName)->Params->Item("SPV::MTSB_EPX_VER")->Value = version;
    });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  QTreeWidget* Tree() const { return window->Get<QTreeWidget>("tvElecTree"); }
  QTreeWidgetItem* Component() const { return Tree()->topLevelItem(0); }
  QTreeWidgetItem* E01() const { return Component()->child(0)->child(0); }
  QTreeWidgetItem* E01L1() const { return E01()->child(0); }
  void ClickNode(QTreeWidgetItem* node) {
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                      Tree()->visualItemRect(node).center());
    QApplication::processEvents();
    ASSERT_EQ(window->sLastSelNode, node);
  }
  QWidget* Control(std::string_view name, int index = ui::kNoIndex) const {
    return window->Controls().Widget(name, index);
  }
  QLineEdit* Box(std::string_view name, int index = ui::kNoIndex) const {
    return window->Get<QLineEdit>(name, index);
  }
  // Clicks into the box, replaces its text by typing, and leaves it with Tab.
  void Type(std::string_view name, int index, const std::string& text) {
    QWidget* box = Control(name, index);
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << name << index;
    QWidget* target = box;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) target = plain->viewport();
    QTest::mouseClick(target, Qt::LeftButton);
    ASSERT_TRUE(box->hasFocus()) << name << index;
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromStdString(text));
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
  }
  // Opens the machine list with the mouse and chooses the machine in it with the keys.
  void ChooseMachine(int machine) {
    auto* machines = window->Get<QComboBox>("cmbxMachines");
    QTest::mouseClick(machines, Qt::LeftButton);
    QAbstractItemView* list = machines->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    while (list->currentIndex().row() != machine) {
      QTest::keyClick(list, list->currentIndex().row() < machine ? Qt::Key_Down : Qt::Key_Up);
    }
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(list->isVisible());
    ASSERT_EQ(machines->currentIndex(), machine);
  }
  // Brings the page tab to the front with the mouse: 0 the common page, 1 the machine's.
  void ShowTab(int tab) {
    QTabBar* bar = window->Get<QTabWidget>("SSTab1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QApplication::processEvents();
  }
  void Click(std::string_view name, int index = ui::kNoIndex) {
    QTest::mouseClick(window->Get<QAbstractButton>(name, index), Qt::LeftButton);
    QApplication::processEvents();
  }
  bool Apply() const { return window->HasUnsavedChanges(); }
  // Output from the window into the file.
  std::string Output(const std::string& name) {
    const fs::path file = out.path() / name;
    dialogs->Queue({file.string(), 1});
    Click("cmdOutput");
    EXPECT_TRUE(fs::exists(file));
    return test::ReadFile(file);
  }

  test::TempDir out;
};

bool Has(const std::string& file, const std::string& line) {
  return file.find(line + "\r\n") != std::string::npos;
}

TEST_F(MitsubishiMakinoWindowTest, MitsubishiEpxEditsOnEveryPageReachTheFile) {
  Show(kMitsubishi, "*.EPX version 0,9");
  ClickNode(Component());
  ShowTab(1);
  ChooseEntry("cmbxMTBSWP_Ver", "*.EPX version 1,0");
  Type("txtMTBSWP_Title", ui::kNoIndex, "Core job");
  Type("txtMTBSWP_WrkPsNo", ui::kNoIndex, "2.6");
  EXPECT_EQ(Box("txtMTBSWP_WrkPsNo")->text(), "3");

  ClickNode(E01());
  ShowTab(0);
  Type("txtElQuantity", 1, "15");
  ShowTab(1);
  Type("txtMTBSEl_Work", ui::kNoIndex, "7");
  Type("txtMTBSEl_Note", ui::kNoIndex, "rib note");

  ClickNode(E01L1());
  ShowTab(0);
  Type("txtStartPos", 2, "55");
  Type("txtIniPos", 0, "10");
  ShowTab(1);
  Type("txtMTBSLOC_Comment", ui::kNoIndex, "first burn");
  EXPECT_TRUE(Apply());
  Click("cmd_Array", 1);
  EXPECT_FALSE(Apply());
  EXPECT_TRUE(Shown().empty()) << Shown().front();
  EXPECT_EQ(Vb::CStr(gItems->Item("E01-RIB:L1")->Params->Item("SPV::MTSB_StartZ")->Value),
            "55.0000");

  const std::string file = Output("job.epx");
  for (const char* line :
       {"Version = *.EPX version 1,0", "Title = \"Core job\"", "Piece = 3", "Holder = 15",
        "Work = 7", "Note = \"rib note\"", "Comment0= \"first burn\"",
        "v0= 10.000 40.000 40.000 0.000  0 ", "v1= 30.000 40.000 55.000 0.000  0 "}) {
    EXPECT_TRUE(Has(file, line)) << line << "\n" << file;
  }
}

TEST_F(MitsubishiMakinoWindowTest, MitsubishiNcEditsOnEveryPageReachTheFile) {
  Show(kMitsubishi, "*.NC");
  ClickNode(Component());
  ShowTab(1);
  ASSERT_TRUE(Box("txtMTBSWP_ProgNo")->isVisible());
  Type("txtMTBSWP_ProgNo", ui::kNoIndex, "4711");

  ClickNode(E01());
  ShowTab(0);
  Type("txtElQuantity", 1, "16");

  ClickNode(E01L1());
  ShowTab(0);
  Type("txtStartPos", 2, "60");
  ShowTab(1);
  ASSERT_TRUE(Control("frmMTSB_VerNew")->isVisible());
  Type("txtMTSBLOC_WorkOffset", ui::kNoIndex, "55");
  ChooseEntry("cmbxMTBSLOC_EPack", "3");
  Click("cmd_Array", 1);
  EXPECT_TRUE(Shown().empty()) << Shown().front();
  EXPECT_EQ(gItems->Item("E01-RIB:L1")->Params->Item("SPARVO::StartZ")->Value, Variant(60.0));

  const std::string file = Output("job.nc");
  for (const char* line :
       {"4711/*AP*", "W55SX30.000SY40.000SZ60.000SC0.000Z40.000E3D0T16R0.2500MM01", "W55Q0P6"}) {
    EXPECT_TRUE(Has(file, line)) << line << "\n" << file;
  }
}

TEST_F(MitsubishiMakinoWindowTest, MakinoEditsOnEveryPageReachTheFile) {
  Show(kMakino);
  ClickNode(Component());
  ShowTab(1);
  EXPECT_FALSE(Box("txtMTBSWP_ProgNo")->isVisible());
  Type("txtMTBSWP_Title", ui::kNoIndex, "Makino job");

  ClickNode(E01());
  Type("txtMakElc", 3, "2.5");
  Type("txtMakElc", 12, "9");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid value entered: 9"});
  EXPECT_EQ(Box("txtMakElc", 12)->text(), "10");
  EXPECT_TRUE(Box("txtMakElc", 12)->hasFocus());
  Type("txtMakElc", 12, "14");

  ClickNode(E01L1());
  Type("txtIniPos", 0, "10");
  Type("txtMakLocComment", ui::kNoIndex, "makino burn");
  Click("cmd_Array", 1);
  EXPECT_EQ(Shown().size(), 1u);

  const std::string file = Output("job.epx");
  for (const char* line : {"Title = \"Makino job\"", "Holder = 14", "Burn volume=2.5",
                           "Comment0=makino burn", "v0=10.0000 40.0000 40.0000 0.0000 0"}) {
    EXPECT_TRUE(Has(file, line)) << line << "\n" << file;
  }
}

TEST_F(MitsubishiMakinoWindowTest, TheNcFieldsFollowTheVersionAndTheMachine) {
  Show(kMitsubishi, "*.EPX version 1,0");
  // Shown with their frames, whichever tab is in front.
  const auto shown = [this](std::initializer_list<ui::ControlRef> fields) {
    bool all = true;
    for (const ui::ControlRef field : fields) all = all && window->Pages().Visible(field);
    return all;
  };
  const auto onGeneralPage = {ui::ControlRef{"txtMTBSWP_ProgNo"}, ui::ControlRef{"OptNCOutput", 0},
                              ui::ControlRef{"OptNCOutput", 1}};
  const auto onLocationPage = {ui::ControlRef{"frmMTSB_VerNew"}, ui::ControlRef{"txtDelta", 1},
                               ui::ControlRef{"lblLoc", 22}};
  ClickNode(Component());
  ShowTab(1);
  EXPECT_FALSE(shown(onGeneralPage));
  ChooseEntry("cmbxMTBSWP_Ver", "*.NC");
  EXPECT_TRUE(shown(onGeneralPage));
  EXPECT_TRUE(Apply());
  ChooseEntry("cmbxMTBSWP_Ver", "*.EPX version 0,9");
  EXPECT_FALSE(shown(onGeneralPage));
  ChooseEntry("cmbxMTBSWP_Ver", "*.NC");

  // Away from the general page the stored version decides: the switch stored it.
  ClickNode(E01L1());
  EXPECT_TRUE(shown(onLocationPage));
  ClickNode(E01());
  ClickNode(Component());
  ChooseEntry("cmbxMTBSWP_Ver", "*.EPX version 1,0");
  ClickNode(E01L1());
  EXPECT_FALSE(shown(onLocationPage));

  // Never on the Makino general page, whose version list has no "*.NC".
  auto* machines = window->Get<QComboBox>("cmbxMachines");
  machines->setFocus(Qt::TabFocusReason);
  QTest::keyClick(machines, Qt::Key_Down);
  QTest::keyClick(machines, Qt::Key_Down);
  ASSERT_EQ(machines->currentIndex(), kMakino);
  ClickNode(Component());
  EXPECT_FALSE(shown(onGeneralPage));
}

// Which attribute the Start Z box shows on the location page, by the stored version; a refused
// text comes back from that attribute.
TEST_F(MitsubishiMakinoWindowTest, TheStartZBoxFollowsTheOutputKind) {
  const struct {
    const char* stored;
    bool nc;
  } cases[] = {
      {"*.EPX version 0,9", false},
      {"*.EPX version 1,0", false},
      {"*.NC", true},
      {"Default", true},
      {"*.nc", false},
  };
  Show(kMitsubishi);
  const auto location = gItems->Item("E01-RIB:L1");
  location->Params->Item("SPV::MTSB_StartZ")->Value = std::string("5");
  for (const auto& row : cases) {
    SCOPED_TRACE(row.stored);
    gItems->Item(gRootName)->Params->Item("SPV::MTSB_EPX_VER")->Value = std::string(row.stored);
    EXPECT_EQ(PageContextFor("MITSUBISHI").mitsubishiNc, row.nc);
    ClickNode(E01());
    ClickNode(E01L1());
    ShowTab(0);
    const std::string attribute = row.nc ? "SPARVO::StartZ" : "SPV::MTSB_StartZ";
    const std::string shown =
        ui::DisplayText(location->Params->Item(attribute)->Value, ui::DisplayFormat::Fixed4);
    EXPECT_EQ(Box("txtStartPos", 2)->text().toStdString(), shown);
    const std::size_t said = messages->shown().size();
    Type("txtStartPos", 2, "abc");
    EXPECT_EQ(messages->shown().size(), said + 1);
    EXPECT_EQ(Box("txtStartPos", 2)->text().toStdString(), shown);
  }
}

TEST_F(MitsubishiMakinoWindowTest, ImageAndDocumentButtons) {
  Show(kMitsubishi);
  ClickNode(Component());
  ShowTab(1);
  dialogs->Queue({"/pictures/part.bmp", 1});
  Click("cmdMTBSWP_Img");
  EXPECT_EQ(Box("txtMTBSWP_Img")->text(), "/pictures/part.bmp");
  EXPECT_TRUE(Apply());
  const auto& asked = dialogs->asked().back();
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(asked.request.title, "Select File");
  EXPECT_EQ(asked.request.filter, ui::kImageFilter);
  Click("cmdMTBSWP_Doc");
  EXPECT_EQ(Box("txtMTBSWP_Doc")->text().toStdString(), document->path().string());

  // The electrode's image button shares the dialog and its last name; a cancel changes nothing.
  ClickNode(E01());
  ShowTab(1);
  dialogs->Queue({});
  Click("cmdMTBSEL_Img");
  EXPECT_EQ(dialogs->asked().back().request.fileName, "/pictures/part.bmp");
  EXPECT_EQ(Box("txtMTBSEL_Img")->text(), "");

  window->Get<QComboBox>("cmbxMachines")->setCurrentIndex(kMakino);
  dialogs->Queue({"/pictures/electrode.jpg", 2});
  Click("cmdMKNOEL", 0);
  EXPECT_EQ(Box("txtMakElc", 10)->text(), "/pictures/electrode.jpg");
  Click("cmdMKNOEL", 1);
  EXPECT_EQ(Box("txtMakElc", 11)->text().toStdString(), document->path().string());
  EXPECT_TRUE(Shown().empty()) << Shown().front();
}

// Switching the machine on a node swaps what the shared boxes hold without counting as an edit.
TEST_F(MitsubishiMakinoWindowTest, SharedBoxesFollowTheMachineWithoutAnEdit) {
  Show(0, "*.EPX version 1,0");
  auto* machines = window->Get<QComboBox>("cmbxMachines");
  ClickNode(E01());
  gItems->Item("E01-RIB")->Params->Item("SPV::MTSB_HOLDER_1")->Value = std::string("12");
  const QString quantity = Box("txtElQuantity", 1)->text();
  machines->setCurrentIndex(kMitsubishi);
  EXPECT_TRUE(Box("txtElQuantity", 1)->isEnabled());
  EXPECT_EQ(Box("txtElQuantity", 1)->text(), "12");
  EXPECT_FALSE(Apply());
  machines->setCurrentIndex(0);
  EXPECT_EQ(Box("txtElQuantity", 1)->text(), quantity);

  const auto location = gItems->Item("E01-RIB:L1");
  location->Params->Item("SPV::MTSB_StartZ")->Value = std::string("5");
  ClickNode(E01L1());
  machines->setCurrentIndex(kMitsubishi);
  EXPECT_EQ(Box("txtStartPos", 2)->text(), "5.0000");
  EXPECT_FALSE(Apply());
  machines->setCurrentIndex(kMakino);
  EXPECT_EQ(
      Box("txtStartPos", 2)->text().toStdString(),
      ui::DisplayText(location->Params->Item("SPARVO::StartZ")->Value, ui::DisplayFormat::Fixed4));
  EXPECT_FALSE(Apply()) << "filling them again is no edit";
  EXPECT_EQ(location->Params->Item("SPV::MTSB_StartZ")->Value, Variant("5.0000"));
  EXPECT_NE(location->Params->Item("SPARVO::StartZ")->Value, Variant(5.0)) << "not Makino's";
  EXPECT_EQ(gItems->Item("E01-RIB")->Params->Item("SPV::MTSB_HOLDER_1")->Value, Variant("12"));
  EXPECT_TRUE(Shown().empty()) << Shown().front();
}

// The machine changed from the Mitsubishi EPX location page, whose End Z box held the
// Mitsubishi End Z, to Makino: the Delta Z box shows, and OK stores, the distance between the Z
// boxes that the Makino page shows.
TEST_F(MitsubishiMakinoWindowTest, MakinoDeltaZIsTheDistanceBetweenTheZBoxesItShows) {
  Show(kMitsubishi, "*.EPX version 1,0");
  // 15 apart, while the Delta Z the tree load stored says otherwise.
  const auto location = gItems->Item("E01-RIB:L1");
  location->Params->Item("SPARVO::StartZ")->Value = 55.0;
  location->Params->Item("SPARVO::EndZ")->Value = 40.0;
  location->Params->Item("SPV::MKNO_DeltaZ")->Value = 0.0;
  ClickNode(E01());
  ClickNode(E01L1());
  ShowTab(0);
  Type("txtEndPos", 2, "-60");
  ASSERT_EQ(Box("txtEndPos", 2)->text(), "-60.0000");
  ChooseMachine(kMakino);

  const auto shown = [&](std::string_view attribute) {
    return ui::DisplayText(location->Params->Item(attribute)->Value, ui::DisplayFormat::Fixed4);
  };
  ASSERT_EQ(Box("txtStartPos", 2)->text().toStdString(), shown("SPARVO::StartZ"));
  ASSERT_EQ(Box("txtEndPos", 2)->text().toStdString(), shown("SPARVO::EndZ"));
  const double distance = std::fabs(Vb::CDbl(Variant(shown("SPARVO::StartZ"))) -
                                    Vb::CDbl(Variant(shown("SPARVO::EndZ"))));
  ASSERT_EQ(distance, 15);
  ASSERT_TRUE(Box("txtDeltaPos", 2)->isVisible());
  EXPECT_EQ(Vb::CDbl(Variant(Box("txtDeltaPos", 2)->text().toStdString())), distance);

  Click("cmd_Array", 2);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Vb::CDbl(location->Params->Item("SPV::MKNO_DeltaZ")->Value), distance);
  EXPECT_EQ(location->Params->Item("SPV::MTSB_EndZ")->Value, Variant("-60.0000"));
  EXPECT_TRUE(Shown().empty()) << Shown().front();
}

// Starts typed on another machine's location page, then Makino chosen: every box of the Delta row
// shows, and OK stores, the distance between the Start and End boxes the Makino page shows, not
// the one the tree load stored.
TEST_F(MitsubishiMakinoWindowTest, TheMakinoDeltaRowIsTheDistanceBetweenTheBoxesShown) {
  constexpr int kCharmilles = 5;
  const struct {
    int machine;
    const char* version;
    std::vector<std::pair<int, std::string>> starts;  // axis, typed text
  } cases[] = {
      {kCharmilles, "", {{1, "52"}, {2, "55"}, {3, "30"}}},
      {kMitsubishi, "*.NC", {{0, "33.5"}, {2, "55"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    test::OpenSample(install.path(), document, session);
    Show(c.machine, c.version);
    ClickNode(E01());
    ClickNode(E01L1());
    ShowTab(0);
    for (const auto& [axis, text] : c.starts) Type("txtStartPos", axis, text);
    ChooseMachine(kMakino);

    const auto number = [this](std::string_view name, int axis) {
      return Vb::CDbl(Variant(Box(name, axis)->text().toStdString()));
    };
    std::vector<double> distances;
    for (int axis = 0; axis <= 3; ++axis) {
      SCOPED_TRACE(axis);
      ASSERT_TRUE(Box("txtDeltaPos", axis)->isVisible());
      distances.push_back(std::fabs(number("txtStartPos", axis) - number("txtEndPos", axis)));
      EXPECT_EQ(number("txtDeltaPos", axis), distances.back());
    }
    for (const auto& [axis, text] : c.starts) {
      EXPECT_EQ(number("txtStartPos", axis), Vb::CDbl(Variant(text))) << axis;
      EXPECT_NE(distances[axis], 0) << axis;
    }

    const auto location = gItems->Item("E01-RIB:L1");
    Click("cmd_Array", 2);
    EXPECT_FALSE(window->isVisible());
    int axis = 0;
    for (const char* delta :
         {"SPV::MKNO_DeltaX", "SPV::MKNO_DeltaY", "SPV::MKNO_DeltaZ", "SPV::MKNO_DeltaCAng"}) {
      EXPECT_EQ(Vb::CDbl(location->Params->Item(delta)->Value), distances[axis++]) << delta;
    }
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    window.reset();
  }
}

// Start depth and C angle sit in a frame the page never shows, but what they hold is stored with
// the page, so an edit of them counts as one.
TEST_F(MitsubishiMakinoWindowTest, StartDepthAndCAngleEditsMarkTheSetUp) {
  Show(kMitsubishi);
  ClickNode(E01());
  for (const char* box : {"txtMTBSEl_StrtDepth", "txtMTBSEl_CAngl"}) {
    window->Controls().Widget("cmd_Array", 1)->setEnabled(false);
    Box(box)->setText("2.5");
    EXPECT_TRUE(Apply()) << box;
  }
}

}  // namespace
}  // namespace sparvo
