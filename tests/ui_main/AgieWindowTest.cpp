// The "AGIE (WINSTAT)" pages in the window on the sample, driven by mouse and keys: what each
// page shows, what its fields check and open, what Apply then stores, the workpiece box of mm and
// inch documents, the two picks in the model, and the job file written afterwards.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

namespace fs = std::filesystem;

// Machine value that Show saves under SPV/Startup/Machine before opening, so the window comes up
// on the AGIE (WINSTAT) pages.
constexpr int kAgie = 1;
// Passed as the electrode to Node, it returns the top-level item and the location is ignored.
constexpr int kComponentNode = -2;
// Passed as the location to Node, it stops at the electrode itself, because Node descends to a
// location only for an index of 0 or more.
constexpr int kElectrodeNode = -1;

// Fixture that drives the sample's window the way a user would, with real mouse clicks and key
// presses, and then reads back what the items' Params hold. Each test starts with Show, and the
// other helpers assume the window it leaves open.
class AgieWindowTest : public test::SampleWindowTest {
 protected:
  // The window on AGIE, shown and active, Apply off, the node clicked with the mouse: the
  // component, an electrode (location kElectrodeNode) or one of its locations.
  void Show(int electrode, int location) {
    // The setting is written before Open so the window is created with AGIE as its startup
    // machine.
    settings->SaveSetting("SPV", "Startup", "Machine", std::to_string(kAgie));
    Open();
    window->show();
    window->activateWindow();
    // Later clicks and hasFocus checks need an active window. An ASSERT inside a helper returns
    // only from Show, so a failure here is followed by further failures in the test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ClickNode(electrode, location);
    // Disabling the Apply button after the click clears what Apply() reports, so only the test's
    // own edits count as changes.
    SetApply(false);
  }
  QTreeWidgetItem* Node(int electrode, int location) const {
    // Tree layout: top-level item 0 is the component, its child 0 holds the electrodes, and each
    // electrode's children are its locations.
    QTreeWidgetItem* node = window->Get<QTreeWidget>("tvElecTree")->topLevelItem(0);
    if (electrode == kComponentNode) return node;
    // Node(1, kElectrodeNode) gives the component's child 0, then its child 1, the second
    // electrode. Node(0, 0) gives that group's first electrode's first location.
    node = node->child(0)->child(electrode);
    return location >= 0 ? node->child(location) : node;
  }
  void ClickNode(int electrode, int location) {
    auto* tree = window->Get<QTreeWidget>("tvElecTree");
    // Collapsed children have an empty visualItemRect, so without expanding, the click would miss
    // the row.
    tree->expandAll();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(Node(electrode, location)).center());
    // Checks that the click actually selected the intended node, since page loads follow the
    // current item.
    ASSERT_EQ(tree->currentItem(), Node(electrode, location));
  }
  void ShowTab(int tab) {
    QTabBar* bar = window->Get<QTabWidget>("SSTab1")->tabBar();
    // Clicks the tab's centre as a user would. The ASSERT catches a tab that is hidden or refuses
    // the switch.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    ASSERT_EQ(bar->currentIndex(), tab);
  }
  template <class W = QWidget>
  W* Control(std::string_view name, int index = ui::kNoIndex) const {
    return window->Get<W>(name, index);
  }
  QLineEdit* Box(std::string_view name, int index = ui::kNoIndex) const {
    return Control<QLineEdit>(name, index);
  }
  void Click(std::string_view name, int index = ui::kNoIndex) {
    QWidget* button = Control(name, index);
    // Clicks near the left edge at mid height, where an option button's indicator is, rather than
    // at the middle of a possibly wide button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  }
  // Clicks into the box, replaces its text by typing and leaves it with Tab.
  void Type(std::string_view name, int index, const std::string& text) {
    QLineEdit* box = Box(name, index);
    QTest::mouseClick(box, Qt::LeftButton);
    // Keys go only to the focused widget; the box's name is printed if the click did not focus it.
    ASSERT_TRUE(box->hasFocus()) << name;
    // Ctrl+A followed by Delete empties the box, so the typed text replaces the old value instead
    // of being appended.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QString::fromStdString(text));
    // Tab leaves the box, which is when the window checks and formats the value, for example
    // "12.5" becoming "12.5000".
    QTest::keyClick(box, Qt::Key_Tab);
    // A refused value takes the focus back once the event loop runs.
    QApplication::processEvents();
  }
  // Moves a list-only combo to the entry with the arrow keys.
  void Choose(std::string_view name, const std::string& entry) {
    auto* combo = Control<QComboBox>(name);
    // Focus goes to the combo so the arrow keys below reach it.
    combo->setFocus(Qt::TabFocusReason);
    const int target = combo->findText(QString::fromStdString(entry));
    // findText returns -1 for an absent entry. The loops then step one entry per key press, so
    // every entry in between is passed through, as with a user's keys.
    ASSERT_GE(target, 0) << entry;
    while (combo->currentIndex() < target) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target) QTest::keyClick(combo, Qt::Key_Up);
  }
  // The Apply button is element 1 of the cmd_Array control array.
  void PressApply() { Click("cmd_Array", 1); }
  // Reads the window's unsaved-changes state rather than the button's enabled flag.
  bool Apply() const { return window->HasUnsavedChanges(); }
  void SetApply(bool enabled) { Control("cmd_Array", 1)->setEnabled(enabled); }
  // Returns the stored Value of the item's Param, keyed by item name such as "E01-RIB:L1" or
  // gRootName.
  const Variant& Value(const std::string& key, std::string_view attribute) const {
    return Param(ItemOf(key), attribute).Value;
  }
  std::string Text(std::string_view name, int index = ui::kNoIndex) const {
    return Box(name, index)->text().toStdString();
  }
};

TEST_F(AgieWindowTest, TheWorkpiecePageShowsTheBoxChecksItsFieldsAndApplyStoresThem) {
  Show(kComponentNode, -1);
  ShowTab(1);
  // Tab 1 on the component shows the workpiece frame, element 0 of frmAGIE.
  EXPECT_TRUE(Control("frmAGIE", 0)->isVisible());
  EXPECT_TRUE(Control("frmAGIE", 0)->isEnabled());
  // The sample's workpiece is a box of 120 x 80 x 40 mm.
  EXPECT_EQ(Text("txtAGWP_Dim", 0), "120.0000");
  EXPECT_EQ(Text("txtAGWP_Dim", 1), "80.0000");
  EXPECT_EQ(Text("txtAGWP_Dim", 2), "40.0000");
  // Only showing the page is not an edit.
  EXPECT_FALSE(Apply());

  // Option 0 of the bath choice turns off the pool level box and the "from" options; the click
  // alone already counts as an edit.
  Click("optAGWP_PoolLiq", 0);
  EXPECT_FALSE(Control("txtAGWP_PoolLvl")->isEnabled());
  EXPECT_FALSE(Control("optAGWP_PoolFrom", 2)->isEnabled());
  EXPECT_TRUE(Apply());
  // Option 1 turns the level box back on, so it can be typed into below.
  Click("optAGWP_PoolLiq", 1);
  EXPECT_TRUE(Control("txtAGWP_PoolLvl")->isEnabled());
  Click("optAGWP_PoolFrom", 1);
  Click("optAGWP_RetLvl", 0);

  Type("txtAGWP_PoolLvl", ui::kNoIndex, "12.5");
  // Leaving the box formats the number to four decimals.
  EXPECT_EQ(Text("txtAGWP_PoolLvl"), "12.5000");
  Type("txtAGWP_RetLvlZ", ui::kNoIndex, "-1");
  // -1 is refused with the message, the focus returns to the box, and the box shows the stored
  // value again.
  EXPECT_EQ(Shown(), std::vector<std::string>{"Input a Value>=0"});
  EXPECT_TRUE(Box("txtAGWP_RetLvlZ")->hasFocus());
  EXPECT_EQ(Text("txtAGWP_RetLvlZ"), "10.0000");  // the stored retract level
  Type("txtAGWP_WrkPcsNum", ui::kNoIndex, "2.6");
  // The piece count is whole, so 2.6 shows as 3.
  EXPECT_EQ(Text("txtAGWP_WrkPcsNum"), "3");
  Type("txtAGWP_DistRot", ui::kNoIndex, "45");
  EXPECT_EQ(Text("txtAGWP_DistRot"), "45.0000");

  PressApply();
  // Apply stores the page and clears the unsaved state.
  EXPECT_FALSE(Apply());
  const std::string component = gRootName;
  EXPECT_EQ(Value(component, "SPV::AGIE_BATH_HGT_Z"), Variant("12.5000"));
  EXPECT_EQ(Value(component, "SPV::AGIE_BATH_POOL"), Variant(std::int16_t{1}));
  EXPECT_EQ(Value(component, "SPV::AGIE_BATH_HGT_REL"), Variant(std::int16_t{2}));
  EXPECT_EQ(Value(component, "SPV::AGIE_RET_LEV"), Variant(std::int16_t{1}));
  EXPECT_EQ(Value(component, "SPV::AGIE_NO_WRK_PIECE"), Variant("3"));
  EXPECT_EQ(Value(component, "SPV::AGIE_DIST_MEASURE_C"), Variant("45.0000"));
  // A dimension the test never touched is stored by Apply as well.
  EXPECT_EQ(Value(component, "SPV::AGIE_WRK_PIECE_DIM_X"), Variant("120.0000"));
}

TEST_F(AgieWindowTest, TheBoxIsMeasuredInEachDocumentsUnits) {
  Show(kComponentNode, -1);
  EXPECT_EQ(Text("txtAGWP_Dim", 0), "120.0000");
  // The window is destroyed before the session and document it uses are replaced.
  window.reset();

  // The same workpiece in an inch document: the next edit measures again.
  const fs::path inch = install.path() / "inch.json";
  std::string json = test::ReadFile(install.path() / "mould-insert.json");
  const std::string mm = "\"units\": 1.0";
  // The exact mm text must occur in the sample so the replace turns the units 1.0 into 25.4 and
  // nothing else.
  const auto units = json.find(mm);
  ASSERT_NE(units, std::string::npos);
  json.replace(units, mm.size(), "\"units\": 25.4");
  // Written in binary mode so the copy keeps the sample's bytes unchanged apart from the units.
  std::ofstream(inch, std::ios::binary) << json;
  // The old session is dropped before the inch document is loaded and a new session is built on
  // it.
  session.reset();
  document = standin::Document::Load(inch);
  session = std::make_unique<standin::HostSession>(document);
  // The factory belongs to the session, so the global gets a no-op deleter and never frees it.
  gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session->Factory(), [](auto*) {});
  Show(kComponentNode, -1);
  ASSERT_DOUBLE_EQ(gUnitFactor, 25.4);
  // 120 / 25.4 = 4.72440..., shown as 4.7244. Likewise 80 / 25.4 gives 3.1496 and 40 / 25.4 gives
  // 1.5748.
  EXPECT_EQ(Text("txtAGWP_Dim", 0), Vb::Format(120 / 25.4, "0.0000"));
  EXPECT_EQ(Text("txtAGWP_Dim", 1), "3.1496");
  EXPECT_EQ(Text("txtAGWP_Dim", 2), "1.5748");
}

TEST_F(AgieWindowTest, PicksHideTheWindowAndShowThePointOrNothing) {
  Show(kComponentNode, -1);
  ShowTab(1);
  auto& state = session->state();
  // Starts true so the check fails if the chooser never runs.
  bool shownDuringPick = true;
  std::vector<std::string> offered;
  // The chooser stands in for the host's point list: it records whether the window was visible and
  // which names were offered, then picks "work piece corner".
  state.chooser = [&](const std::string&, const std::vector<std::string>& names) {
    shownDuringPick = window->isVisible();
    offered = names;
    const auto corner = std::find(names.begin(), names.end(), "work piece corner");  // (0, 0, 40)
    return std::optional<std::size_t>(static_cast<std::size_t>(corner - names.begin()));
  };
  Click("cmdAGWPCornerCoord");
  // The window is hidden while the pick runs.
  EXPECT_FALSE(shownDuringPick);
  EXPECT_NE(std::find(offered.begin(), offered.end(), "box 1 corner 1"), offered.end());
  // With the chooser cleared, later picks take their names from state.picks.
  state.chooser = nullptr;
  EXPECT_EQ(Text("txtAGWP_Corner", 0), "0.0000");
  EXPECT_EQ(Text("txtAGWP_Corner", 2), "40.0000");
  // The helper box is created for the pick and removed afterwards, once.
  ASSERT_EQ(state.removedProcedures.size(), 1u);  // the box stood only during the pick
  EXPECT_TRUE(window->isVisible());
  // A successful pick counts as an edit.
  EXPECT_TRUE(Apply());

  // The measuring point's boxes hold the way from it to the origin.
  state.picks.push_back("work piece corner");
  Click("cmdAGWPDist");
  EXPECT_EQ(Text("txtAGWP_Dist", 0), "0.0000");
  // The distance boxes hold the way from the corner (0, 0, 40) back to the origin: 0, 0, -40.
  EXPECT_EQ(Text("txtAGWP_Dist", 2), "-40.0000");
  // The distance pick removes no further procedure.
  EXPECT_EQ(state.removedProcedures.size(), 1u);

  // A pick the host fails on (it offers no such point) ends without a point.
  SetApply(false);
  state.picks.push_back("nowhere");
  Click("cmdAGWPCornerCoord");
  EXPECT_EQ(Text("txtAGWP_Corner", 0), "");
  EXPECT_EQ(Text("txtAGWP_Corner", 2), "");
  // The failed pick still removes its box, making two, and empties the corner boxes.
  EXPECT_EQ(state.removedProcedures.size(), 2u);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(Apply());
  // The queued name was consumed by the failed pick.
  EXPECT_TRUE(state.picks.empty());

  // The host lets go of the add-in during the pick: the box cannot be taken out again, and the
  // error is reported once the window is back.
  state.chooser = [&](const std::string&, const std::vector<std::string>& names) {
    // Dropping gHostApp in the middle of the pick makes the host unreachable before the box would
    // be removed.
    gHostApp.reset();
    const auto corner = std::find(names.begin(), names.end(), "work piece corner");
    return std::optional<std::size_t>(static_cast<std::size_t>(corner - names.begin()));
  };
  Click("cmdAGWPCornerCoord");
  EXPECT_TRUE(window->isVisible());
  ASSERT_FALSE(messages->shown().empty());
  EXPECT_EQ(messages->shown().back().icon, MsgIcon::Critical);
  // The error is reported as critical, and its text mentions the lost connection.
  EXPECT_NE(messages->shown().back().text.find("not connected"), std::string::npos);
}

TEST_F(AgieWindowTest, TheElectrodePagesFamilyShapeAndWear) {
  // The test starts on the second electrode, so clicking electrode 0 later is a real page switch.
  Show(1, kElectrodeNode);  // E02-POCKET first, so E01-RIB is a switch
  const std::string rib = "E01-RIB";
  for (const char* location : {":L1", ":L2", ":L3"}) {
    // Each location's machining name is set directly, to show that loading the page does not
    // overwrite it.
    gItems->Item(rib + location)->Params->Item("SPV::AGIE_MACH_NAME")->Value = Variant("edited");
  }
  ClickNode(0, kElectrodeNode);
  // Showing the electrode renames nothing.
  EXPECT_EQ(Value(rib + ":L1", "SPV::AGIE_MACH_NAME"), Variant("edited"));
  EXPECT_FALSE(Apply());

  Type("txtAGEl_FamName", ui::kNoIndex, "FAM");
  // Typing a family name at once renames every location by position: FAM_1 to FAM_3.
  EXPECT_EQ(Value(rib + ":L1", "SPV::AGIE_MACH_NAME"), Variant("FAM_1"));
  EXPECT_EQ(Value(rib + ":L3", "SPV::AGIE_MACH_NAME"), Variant("FAM_3"));
  EXPECT_TRUE(Apply());

  ShowTab(2);
  // Option 4 is stored as shape 5 (checked after Apply), and its picture number is also 5.
  Click("optAGEl_ElShp", 4);  // "Stamp"
  EXPECT_TRUE(Control("txtAGEl_CrossSecFps")->isEnabled());
  EXPECT_FALSE(Control("txtAGEl_CrossSecA")->isEnabled());
  EXPECT_EQ(Control("imgCrossSec")->property("picture").toInt(), 5);
  // Option 2 is stored as wear mode 3.
  Click("optAGEl_Wear2", 2);  // "Active: first n"
  EXPECT_TRUE(Control("txtAGEl_WearFrst2")->isEnabled());
  EXPECT_FALSE(Control("txtAGEl_WearLast2")->isEnabled());
  Type("txtAGEl_WearFrst2", ui::kNoIndex, "40000");
  // 40000 is capped at 32000.
  EXPECT_EQ(Text("txtAGEl_WearFrst2"), "32000");
  Type("txtAGEl_CrossSecFps", ui::kNoIndex, "-2");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Input a Value>=0"});
  Type("txtAGEl_CrossSecFps", ui::kNoIndex, "2");
  EXPECT_EQ(Text("txtAGEl_CrossSecFps"), "2.0000");

  PressApply();
  EXPECT_EQ(Value(rib, "SPV::AGIE_FAMILYNAME"), Variant("FAM"));
  EXPECT_EQ(Value(rib, "SPV::AGIE_EL_SHAPE"), Variant(std::int16_t{5}));
  EXPECT_EQ(Value(rib, "SPV::AGIE_WEAR_2"), Variant(std::int16_t{3}));
  EXPECT_EQ(Value(rib, "SPV::AGIE_WEAR_FRSTSTP_2"), Variant("32000"));
  EXPECT_EQ(Value(rib, "SPV::AGIE_FPS"), Variant("2.0000"));
}

TEST_F(AgieWindowTest, TheLocationPagesSpaceTrackPresetsOrbitAndBath) {
  // Location 0 of electrode 0 is E01-RIB:L1.
  Show(0, 0);
  ShowTab(1);
  EXPECT_TRUE(Control("frmAGIE", 3)->isVisible());
  // Choosing Rectangular presets the orbit type, the widening type and orbit box 5, and shows the
  // rectangle's orbit frame.
  Choose("cmbxAGEl_SpcTrkTp", "Rectangular");
  EXPECT_EQ(Control<QComboBox>("cmbxAGEl_OrbitTp")->currentText(), "Rectangle");
  EXPECT_EQ(Control<QComboBox>("cmbxAGEl_WideningTp")->currentText(), "Constant");
  EXPECT_EQ(Text("txtAGEl_Orbit", 5), "45.0000");
  EXPECT_TRUE(Control("frmOrbitType", 1)->isVisible());
  EXPECT_FALSE(Control("frmOrbitType", 0)->isVisible());
  EXPECT_FALSE(Control("txtAGEl_Orbit", 11)->isEnabled());

  // Orbit box 8 is the one stored as AGIE_ORBIT_A.
  Type("txtAGEl_Orbit", 8, "12");
  EXPECT_EQ(Text("txtAGEl_Orbit", 8), "12.0000");
  Type("txtAGEl_Priority", ui::kNoIndex, "7.5");
  // The priority is whole, so 7.5 shows as 8.
  EXPECT_EQ(Text("txtAGEl_Priority"), "8");
  Choose("cmbxAGEl_TrajTp", "Linear");
  // A Linear trajectory turns on the trajectory frame.
  EXPECT_TRUE(Control("frmTrajType")->isEnabled());
  Type("txtAGEl_TrajPos", 0, "1.5");

  ShowTab(0);
  Click("optAGEl_PoolLiq", 0);
  EXPECT_FALSE(Control("txtAGEl_PoolLvl")->isEnabled());

  PressApply();
  const std::string location = "E01-RIB:L1";
  EXPECT_EQ(Value(location, "SPV::AGIE_SPCTRACKTYPE"), Variant("Rectangular"));
  // Rectangular is stored as space-track 1 next to its text.
  EXPECT_EQ(Value(location, "SPV::AGIE_SPACETRK"), Variant(std::int16_t{1}));
  EXPECT_EQ(Value(location, "SPV::AGIE_ORBIT_TP"), Variant("Rectangle"));
  EXPECT_EQ(Value(location, "SPV::AGIE_ORBIT_A"), Variant("12.0000"));
  EXPECT_EQ(Value(location, "SPV::AGIE_PRIORITY"), Variant("8"));
  EXPECT_EQ(Value(location, "SPV::AGIE_TRAJTYPE"), Variant("Linear"));
  EXPECT_EQ(Value(location, "SPV::AGIE_TRAJPOS_X"), Variant("1.5000"));
  // On the location page the bath option index is stored as it is: option 0 gives 0.
  EXPECT_EQ(Value(location, "SPV::AGIE_BATH_POOL"), Variant(std::int16_t{0}));
}

TEST_F(AgieWindowTest, TheChosenOrbitTypeOutlastsTheSpaceTrackTypesPresetAtTheNextLoad) {
  Show(0, 0);
  const std::string location = "E01-RIB:L1";
  auto* orbitType = Control<QComboBox>("cmbxAGEl_OrbitTp");
  const struct {
    const char* spaceTrackType;
    const char* preset;
    const char* chosen;
  } cases[] = {
      {"Cylindrical", "Circle", "Rectangle"},
      {"Conical", "Circle", "Star"},
      {"Rectangular", "Rectangle", "Circle"},
      {"Free star", "Free Star", "Circle"},
  };
  // Each pass types a different priority, so there is always an edit for Apply.
  int priority = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spaceTrackType);
    ShowTab(1);
    // The user's choice of the space-track type still presets the orbit type, also right after
    // the load of the case before.
    Choose("cmbxAGEl_SpcTrkTp", c.spaceTrackType);
    // The preset follows the space-track choice even right after the previous case's load.
    EXPECT_EQ(orbitType->currentText(), c.preset);
    Choose("cmbxAGEl_OrbitTp", c.chosen);
    // Switching to the other location stores the page.
    ClickNode(0, 1);
    EXPECT_EQ(Value(location, "SPV::AGIE_ORBIT_TP"), Variant(c.chosen));
    // Coming back reloads the page, which must keep the chosen orbit type rather than preset it
    // again.
    ClickNode(0, 0);
    ShowTab(1);
    EXPECT_EQ(Control<QComboBox>("cmbxAGEl_SpcTrkTp")->currentText(), c.spaceTrackType);
    EXPECT_EQ(orbitType->currentText(), c.chosen);

    // Apply stores what the page shows.
    Type("txtAGEl_Priority", ui::kNoIndex, std::to_string(++priority));
    PressApply();
    // Apply leaves nothing unsaved.
    EXPECT_FALSE(Apply());
    EXPECT_EQ(Value(location, "SPV::AGIE_ORBIT_TP"), Variant(c.chosen));
  }

  // The job file gives the free-star location (type code 5) the circle's orbit code, 1.
  const fs::path file = install.path() / "job.erp";
  // Answers the save dialog that Output opens, with the file path and 1.
  dialogs->Queue({file.string(), 1});
  Click("cmdOutput");
  ASSERT_TRUE(fs::exists(file)) << testing::PrintToString(Shown());
  const std::string job = test::ReadFile(file);
  const auto first = job.find("NAME = E01-RIB_1\r\n");
  ASSERT_NE(first, std::string::npos);
  // Cuts out the first location's block, from its NAME line up to the second location's NAME line.
  const std::string machining = job.substr(first, job.find("NAME = E01-RIB_2\r\n") - first);
  // The last case left Free star (code 5) with Circle chosen, so the orbit code is 1.
  EXPECT_NE(machining.find("W_EDMPOS_SPACETRACK_TYPE  =  5 \r\n"), std::string::npos);
  EXPECT_NE(machining.find("EDMPOS_ORBIT_TYPE =  1 \r\n"), std::string::npos);
}

TEST_F(AgieWindowTest, ExactlyOneOfTheTwoOrbitFramesShows) {
  // The frame each orbit type shows in the place the two share: the circle's for a type that
  // names neither.
  const auto expectFrame = [this](int frame) {
    EXPECT_EQ(Control("frmOrbitType", 0)->isVisible(), frame == 0);
    EXPECT_EQ(Control("frmOrbitType", 1)->isVisible(), frame == 1);
  };
  const struct {
    const char* spaceTrackType;
    const char* orbitType;
    int frame;
  } loads[] = {
      {"Free star", "Free Star", 0},
      {"Cylindrical", "Star", 0},
      {"Rectangular", "Rectangle", 1},
      {"Conical", "Circle", 0},
  };
  // Repeats and switches back and forth so every frame change is covered, not just the first.
  const std::pair<const char*, int> choices[] = {
      {"Rectangle", 1}, {"Free Star", 0}, {"Circle", 0}, {"Star", 0}, {"Rectangle", 1}, {"Star", 0},
  };
  for (const auto& load : loads) {
    SCOPED_TRACE(load.orbitType);
    // A fresh window for each case, so the click below is the window's first load of a location
    // page.
    window.reset();
    Show(kComponentNode, -1);
    // The window's first load of a location page.
    const auto params = gItems->Item("E01-RIB:L1")->Params;
    // The stored values are set before the click, so they are what that first load reads.
    params->Item("SPV::AGIE_SPCTRACKTYPE")->Value = Variant(load.spaceTrackType);
    params->Item("SPV::AGIE_ORBIT_TP")->Value = Variant(load.orbitType);
    ClickNode(0, 0);
    ShowTab(1);
    // The stored orbit type shows even where it differs from the space type's preset.
    ASSERT_EQ(Control<QComboBox>("cmbxAGEl_OrbitTp")->currentText(), load.orbitType);
    expectFrame(load.frame);
    for (const auto& [type, frame] : choices) {
      SCOPED_TRACE(type);
      Choose("cmbxAGEl_OrbitTp", type);
      expectFrame(frame);
    }
  }
}

TEST_F(AgieWindowTest, AMaterialThatIsNoEntryShowsAsStoredAndTypingOneIsAnEdit) {
  // The test starts on location 1, so clicking location 0 loads the changed material.
  Show(0, 1);
  const std::string location = "E01-RIB:L1";
  const auto material0 = gItems->Item(location)->Params->Item("SPV::AGIE_MACH_MATERIAL");
  material0->Value = Variant("Unobtainium");
  // Neither the value nor the default is an entry in the list.
  material0->DefaultVal = Variant("Neither");
  ClickNode(0, 0);
  ShowTab(1);
  auto* material = Control<QComboBox>("cmbxAGEl_Adv");
  EXPECT_EQ(material->currentText(), "Unobtainium");
  // An edit elsewhere makes the switch store the page; the unlisted material must survive that
  // store unchanged.
  Type("txtAGEl_DelZUp", ui::kNoIndex, "2");
  ClickNode(0, 1);
  EXPECT_EQ(Value(location, "SPV::AGIE_MACH_MATERIAL"), Variant("Unobtainium"));

  ClickNode(0, 0);
  // Apply is reset so the typing alone has to count as an edit.
  SetApply(false);
  QTest::mouseClick(material->lineEdit(), Qt::LeftButton);
  // Selecting everything first makes the typed name replace the old one.
  material->lineEdit()->selectAll();
  QTest::keyClicks(material->lineEdit(), "Graphite-Z");
  EXPECT_TRUE(Apply()) << "typing is an edit";
  ClickNode(0, 1);
  EXPECT_EQ(Value(location, "SPV::AGIE_MACH_MATERIAL"), Variant("Graphite-Z"));
  ClickNode(0, 0);
  // The typed name shows again when the page reloads.
  EXPECT_EQ(material->currentText(), "Graphite-Z");
}

TEST_F(AgieWindowTest, TheJobFileCarriesWhatEachPageWasGiven) {
  Show(kComponentNode, -1);
  ShowTab(1);
  Type("txtAGWP_PoolLvl", ui::kNoIndex, "12.5");
  Type("txtAGWP_WrkPcsNum", ui::kNoIndex, "4");
  // Switching nodes stores the page.
  ClickNode(0, kElectrodeNode);
  Type("txtAGEl_FamName", ui::kNoIndex, "RIB");
  ShowTab(2);
  // Option 2 becomes shape code 3 in the job file.
  Click("optAGEl_ElShp", 2);  // "Fin"
  // Location 1's machining name becomes RIB_2 from the family name.
  ClickNode(0, 1);
  ShowTab(1);
  // 2.25 is written as ID_STP 2.2500.
  Type("txtAGEl_DelZUp", ui::kNoIndex, "2.25");

  const fs::path file = install.path() / "job.erp";
  dialogs->Queue({file.string(), 1});
  Click("cmdOutput");
  ASSERT_TRUE(fs::exists(file)) << testing::PrintToString(Shown());
  const std::string job = test::ReadFile(file);
  // The job file's lines end in CR LF, so each expected line includes "\r\n".
  for (const char* line :
       {"W_WpBathZ = 12.5000\r\n", "W_WpCount = 4\r\n", "W_PIECE_LENGTH = 120.0000\r\n",
        "W_EDMPOS_EFNAME = RIB\r\n", "W_ELECTRODE_SHAPE =  3 \r\n", "NAME = RIB_2\r\n",
        "ID_STP = 2.2500\r\n"}) {
    EXPECT_NE(job.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace sparvo
