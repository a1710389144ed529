// The field rules of the "AGIE (WINSTAT)" pages: the space-track presets, the orbit and erosion
// vector frames, the shape and wear options, the wear step boxes, the picked points and the
// validators.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PageFixture.h"
#include "pages/AgieFields.h"

namespace sparvo::ui::test {
namespace {

// Chooses the AGIE (WINSTAT) machine and fills each combo with the entry names the click handlers
// select by. Each test gets a fresh fixture.
class AgieFieldsTest : public ::testing::Test {
 protected:
  AgieFieldsTest() {
    controls.ChooseMachine("AGIE (WINSTAT)");
    controls.SetEntries({"cmbxAGEl_SpcTrkTp"},
                        {"None", "Cylindrical", "Conical", "Rectangular", "Free star", "Other"});
    // The space-track combo: entry 0 is off and entry 1 is on. The presets test reads which of
    // these the click selects.
    controls.SetEntries({"cmbxAGEl_SpaceTrk"}, {"Off", "On"});
    controls.SetEntries({"cmbxAGEl_OrbitTp"}, {"Circle", "Rectangle", "Free star"});
    for (const char* shape : {"cmbxAGEl_LowerShape", "cmbxAGEl_UpperShape"}) {
      controls.SetEntries({shape}, {"None", "Flat", "Radius", "Chamfer", "Free"});
    }
    controls.SetEntries({"cmbxAGEl_EscStrategy"}, {"Along axis", "Along vector", "Radial"});
    controls.SetEntries({"cmbxAGEl_WideningTp"}, {"Progressive", "Constant", "Stepwise"});
    controls.SetEntries({"cmbxAGEl_ShapeExeTp"}, {"Continuous", "Stepwise"});
    // "linear" differs from "Linear" only in case. The trajectory check below uses it to show that
    // only the exact name opens the erosion vector.
    controls.SetEntries({"cmbxAGEl_TrajTp"}, {"None", "Linear", "linear"});
  }

  // The value lists hold the first five types; "Other" is none of their names.
  std::shared_ptr<ValueList> spaceTrackTypes =
      Choices({"None", "Cylindrical", "Conical", "Rectangular", "Free star"});
  // The value list that OrbitTypeClick looks the chosen name up in. Its order matches the combo
  // entries.
  std::shared_ptr<ValueList> orbitTypes = Choices({"Circle", "Rectangle", "Free star"});
  TestTexts texts;
  ItemTree tree;
  FakeControls controls;
};

// Presets follow the chosen name's position in spaceTrackTypes. "Other" is not in the list, so it
// presets nothing, yet it still turns space track on and opens the boxes like any type other than
// "None".
TEST_F(AgieFieldsTest, SpaceTrackTypePresetsByItsValueIndex) {
  struct Case {
    const char* type;
    int spaceTrack;
    bool open, freeStar;
    // The presets: orbit type, lower shape, upper shape, escape, widening, shape execution;
    // -1 where nothing is preset.
    int orbit, lower, upper, escape, widening, execution;
  };
  const Case cases[] = {
      {"None", 0, false, false, -1, -1, -1, -1, -1, -1},
      {"Cylindrical", 1, true, false, 0, 0, 4, 0, 0, 0},
      {"Conical", 1, true, false, 0, 1, 4, 0, 0, 0},
      {"Rectangular", 1, true, false, 1, 0, 4, 0, 1, 0},
      {"Free star", 1, true, true, 2, 0, 4, 0, 1, 0},
      {"Other", 1, true, false, -1, -1, -1, -1, -1, -1},
  };
  // Each case first clears the six preset combos to -1, sets orbit box 5 to "30" and disables
  // Apply, so what the case shows comes from this click alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (const char* combo :
         {"cmbxAGEl_OrbitTp", "cmbxAGEl_LowerShape", "cmbxAGEl_UpperShape", "cmbxAGEl_EscStrategy",
          "cmbxAGEl_WideningTp", "cmbxAGEl_ShapeExeTp"}) {
      controls.SelectEntry({combo}, -1);
    }
    // Box 5 becomes "45.0000" only when the type presets something (orbit >= 0); otherwise the
    // "30" stays.
    controls.SetText({"txtAGEl_Orbit", 5}, "30");
    controls.SetEnabled(kApplyButton, false);
    controls.Choose({"cmbxAGEl_SpcTrkTp"}, c.type);
    SpaceTrackTypeClick(controls, spaceTrackTypes);
    // Every click re-enables Apply, "None" included.
    EXPECT_TRUE(controls.Enabled(kApplyButton));
    EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_SpaceTrk"}), c.spaceTrack);
    EXPECT_EQ(controls.Enabled({"cmbxAGEl_ShapeExeTp"}), c.open);
    // Boxes 0, 3, 5, 7 and 9 open with any type except "None". Boxes 10 and 11 open only for "Free
    // star".
    for (int box : {0, 3, 5, 7, 9}) EXPECT_EQ(controls.Enabled({"txtAGEl_Orbit", box}), c.open);
    EXPECT_EQ(controls.Enabled({"txtAGEl_Orbit", 10}), c.freeStar);
    EXPECT_EQ(controls.Enabled({"txtAGEl_Orbit", 11}), c.freeStar);
    EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_OrbitTp"}), c.orbit);
    EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_LowerShape"}), c.lower);
    EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_UpperShape"}), c.upper);
    EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_EscStrategy"}), c.escape);
    EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_WideningTp"}), c.widening);
    EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_ShapeExeTp"}), c.execution);
    EXPECT_EQ(controls.Text({"txtAGEl_Orbit", 5}), c.orbit >= 0 ? "45.0000" : "30");
  }
}

// The calls run in order and build on each other's state: Free star, then Circle, Rectangle and
// Free star again. This shows what each orbit type changes and what it leaves alone.
TEST_F(AgieFieldsTest, OrbitTypeShowsItsFrameAndTheErosionVectorIsOpenForLinearOnly) {
  controls.Choose({"cmbxAGEl_OrbitTp"}, "Free star");
  OrbitTypeClick(controls, orbitTypes);
  // Starting from Free star: neither frame is enabled, and the circle's box 2 and the rectangle's
  // box 8 are both locked.
  EXPECT_FALSE(controls.Enabled({"frmOrbitType", 0}));
  EXPECT_FALSE(controls.Enabled({"frmOrbitType", 1}));
  EXPECT_TRUE(controls.Locked({"txtAGEl_Orbit", 2}));
  EXPECT_TRUE(controls.Locked({"txtAGEl_Orbit", 8}));

  controls.Choose({"cmbxAGEl_OrbitTp"}, "Circle");
  OrbitTypeClick(controls, orbitTypes);
  EXPECT_TRUE(controls.Enabled({"frmOrbitType", 0}));
  EXPECT_TRUE(controls.Visible({"frmOrbitType", 0}));
  EXPECT_FALSE(controls.Visible({"frmOrbitType", 1}));
  EXPECT_FALSE(controls.Locked({"txtAGEl_Orbit", 2}));
  EXPECT_TRUE(controls.Locked({"txtAGEl_Orbit", 8}));  // the rectangle's stay as they were

  controls.Choose({"cmbxAGEl_OrbitTp"}, "Rectangle");
  OrbitTypeClick(controls, orbitTypes);
  EXPECT_FALSE(controls.Visible({"frmOrbitType", 0}));
  EXPECT_TRUE(controls.Visible({"frmOrbitType", 1}));
  EXPECT_TRUE(controls.Enabled({"frmOrbitType", 1}));
  EXPECT_FALSE(controls.Locked({"txtAGEl_Orbit", 8}));

  // A type that is neither takes the circle frame's place back from the rectangle.
  controls.Choose({"cmbxAGEl_OrbitTp"}, "Free star");
  OrbitTypeClick(controls, orbitTypes);
  EXPECT_TRUE(controls.Visible({"frmOrbitType", 0}));
  EXPECT_FALSE(controls.Visible({"frmOrbitType", 1}));
  EXPECT_FALSE(controls.Enabled({"frmOrbitType", 0}));

  // Only the exact "Linear" enables the trajectory frame and unlocks position box 1. "linear" and
  // "None" close and lock them.
  for (const auto& [type, open] :
       {std::pair{"Linear", true}, std::pair{"linear", false}, std::pair{"None", false}}) {
    SCOPED_TRACE(type);
    controls.Choose({"cmbxAGEl_TrajTp"}, type);
    TrajectoryTypeClick(controls);
    EXPECT_EQ(controls.Enabled({"frmTrajType"}), open);
    EXPECT_EQ(controls.Locked({"txtAGEl_TrajPos", 1}), !open);
  }
}

// Each option shows picture option + 1; for example, option 3 shows "ImgLstCrossSec:4". Each
// option enables exactly its listed boxes out of the seven.
TEST_F(AgieFieldsTest, ShapeOptionsShowTheirPictureAndOpenTheirBoxes) {
  struct Case {
    int option;
    std::vector<const char*> open;
  };
  const std::vector<const char*> all = {"txtAGEl_CrossSecMinAngl", "txtAGEl_CrossSecA",
                                        "txtAGEl_CrossSecB",       "txtAGEl_CrossSecArea",
                                        "txtAGEl_CrossSecD",       "txtAGEl_CrossSecHgt",
                                        "txtAGEl_CrossSecFps"};
  const Case cases[] = {
      {0, {"txtAGEl_CrossSecA", "txtAGEl_CrossSecB", "txtAGEl_CrossSecArea", "txtAGEl_CrossSecD"}},
      {1, all},
      {2,
       {"txtAGEl_CrossSecMinAngl", "txtAGEl_CrossSecA", "txtAGEl_CrossSecB",
        "txtAGEl_CrossSecArea"}},
      {3,
       {"txtAGEl_CrossSecMinAngl", "txtAGEl_CrossSecA", "txtAGEl_CrossSecB", "txtAGEl_CrossSecArea",
        "txtAGEl_CrossSecD", "txtAGEl_CrossSecHgt"}},
      {4, {"txtAGEl_CrossSecFps"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    ElectrodeShapeClick(controls, c.option);
    EXPECT_EQ(controls.Text({"imgCrossSec"}), "ImgLstCrossSec:" + std::to_string(c.option + 1));
    for (const char* box : all) {
      // A box is expected enabled only if it is in the case's list. Every other box of the seven
      // must be disabled.
      const bool open = std::find(c.open.begin(), c.open.end(), box) != c.open.end();
      EXPECT_EQ(controls.Enabled({box}), open) << box;
    }
  }
}

// In partition 2, option 2 opens the first-step box and option 3 the last-step box; options 0 and
// 1 open neither. Locked is always the opposite of enabled.
TEST_F(AgieFieldsTest, WearOptionsOpenTheirPartitionsStepBoxes) {
  struct Case {
    int option;
    bool first, last;
  };
  for (const Case& c :
       {Case{0, false, false}, Case{1, false, false}, Case{2, true, false}, Case{3, false, true}}) {
    SCOPED_TRACE(c.option);
    controls.SelectOption("optAGEl_Wear2", c.option);
    WearOptionClick(controls, 2);
    EXPECT_EQ(controls.Enabled({"txtAGEl_WearFrst2"}), c.first);
    EXPECT_EQ(controls.Locked({"txtAGEl_WearFrst2"}), !c.first);
    EXPECT_EQ(controls.Enabled({"txtAGEl_WearLast2"}), c.last);
    EXPECT_EQ(controls.Locked({"txtAGEl_WearLast2"}), !c.last);
    // Partition 1's box stays enabled, which shows the click touches only the partition it is
    // given.
    EXPECT_TRUE(controls.Enabled({"txtAGEl_WearFrst1"}));  // another partition's
  }
}

// Each typed text is followed through WearStepChange under both decimal separators. A number
// beyond ±32000 is clamped ("40000" becomes "32000", "-50000" becomes "-32000"), and "123456"
// shows as "12345". Empty text is accepted. Refused text brings back the stored "12" and gives
// exactly one message.
TEST_F(AgieFieldsTest, WearStepsAreClampedOrRestoredInEitherSeparator) {
  SPVItem& electrode = tree.Electrode("E1");
  Set(electrode, "SPV::AGIE_WEAR_LASTSTP_3", "12", "1");
  // The test depends on table order, so it asserts that entry 6 is partition 3's last-step box.
  const WearStepBox& box = WearStepBoxes()[6];
  ASSERT_EQ(box.box, "txtAGEl_WearLast3");
  struct Case {
    char separator;
    const char* typed;
    const char* shown;
    bool refused;
  };
  const Case cases[] = {
      {'.', "123456", "12345", false},
      {'.', "40000", "32000", false},
      {'.', "-50000", "-32000", false},
      {'.', "2.5", "2.5", false},
      {'.', "", "", false},
      {'.', "abc", "12", true},
      {'.', "-", "12", true},
      {'.', "2,5", "12", true},
      {',', "2,5", "2,5", false},
      {',', "40000,5", "32000", false},
      {',', "2.5", "12", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.separator) + " " + c.typed);
    // The separator applies only inside this iteration. With '.', "2,5" is refused; with ',',
    // "2.5" is refused and "2,5" is kept.
    const Vb::ScopedDecimalSeparator separator(c.separator);
    // Messages are cleared so that each case's count is its own.
    controls.messages.clear();
    controls.SetText({box.box}, c.typed);
    WearStepChange(controls, box, electrode);
    EXPECT_EQ(controls.Text({box.box}), c.shown);
    EXPECT_EQ(controls.messages.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(controls.messages[0], std::string("Invalid value entered: ") + c.typed);
    }
  }
}

// A picked corner is divided by the unit factor: 40 with factor 2.0 shows "20.0000". A measuring
// point is shown negated: 10 gives "-10.0000", -4 gives "4.0000", and 0 gives "0.0000".
TEST_F(AgieFieldsTest, PickedPointsAreShownInTheDocumentsUnits) {
  ShowPickedCorner(controls, std::array<double, 3>{12.5, -3, 40}, 1.0);
  EXPECT_EQ(controls.Text({"txtAGWP_Corner", 0}), "12.5000");
  EXPECT_EQ(controls.Text({"txtAGWP_Corner", 1}), "-3.0000");
  ShowPickedCorner(controls, std::array<double, 3>{12.5, -3, 40}, 2.0);
  EXPECT_EQ(controls.Text({"txtAGWP_Corner", 2}), "20.0000");
  ShowPickedMeasuringPoint(controls, std::array<double, 3>{10, -4, 0}, 1.0);
  EXPECT_EQ(controls.Text({"txtAGWP_Dist", 0}), "-10.0000");
  EXPECT_EQ(controls.Text({"txtAGWP_Dist", 1}), "4.0000");
  EXPECT_EQ(controls.Text({"txtAGWP_Dist", 2}), "0.0000");
  controls.SetEnabled(kApplyButton, false);
  controls.SetText({"txtAGWP_DistRot"}, "45");
  // With no point, the distance boxes are emptied. The rotation box keeps its "45", and Apply is
  // still enabled.
  ShowPickedMeasuringPoint(controls, std::nullopt, 1.0);
  EXPECT_EQ(controls.Text({"txtAGWP_Dist", 0}), "");
  EXPECT_EQ(controls.Text({"txtAGWP_DistRot"}), "45");
  EXPECT_TRUE(controls.Enabled(kApplyButton));
}

// ValidateField returns whether to cancel. Refused text is replaced by the stored value, formatted
// for the field. Accepted numbers are reformatted: the count and priority are rounded, so "2.6"
// becomes "3", "7.5" becomes "8" and "6.5" becomes "6". Over-range numbers are clamped, so "40000"
// becomes "32000".
TEST_F(AgieFieldsTest, ValidatorsCheckFormatAndRestore) {
  SPVItem& item = tree.Component();
  const std::pair<const char*, const char*> stored[] = {
      {"SPV::AGIE_DIST_MEASURE_C", "5"}, {"SPV::AGIE_BATH_HGT_Z", "10"},
      {"SPV::AGIE_NO_WRK_PIECE", "2"},   {"SPV::AGIE_FACE_HGT", "1.5"},
      {"SPV::AGIE_PRIORITY", "3"},       {"SPV::AGIE_FREE_STAR_PTS", "5"},
      {"SPV::AGIE_TRAJPOS_X", ""},       {"SPV::AGIE_DEL_Z_UP", "0"},
  };
  // Every attribute is stored with an empty default. Only the value is brought back after a
  // refusal; TrajPos's empty value is why "q" leaves the box empty.
  for (const auto& [attribute, value] : stored) Set(item, attribute, value, "");
  struct Case {
    const char* control;
    int index;
    const char* typed;
    const char* shown;
    bool cancel;
    std::vector<std::string> messages;
  };
  const std::string invalid = "Invalid value entered: ";
  const std::string notBelow = "Input a Value>=0";
  // An empty rotation is accepted, while an empty pool level or DelZUp is refused with just the
  // message prefix. Non-numeric text in the free-star point count gives two messages: the format
  // one, then the range one.
  const Case cases[] = {
      {"txtAGWP_DistRot", kNoIndex, "", "", false, {}},
      {"txtAGWP_DistRot", kNoIndex, " 45 ", "45.0000", false, {}},
      {"txtAGWP_DistRot", kNoIndex, "abc", "5.0000", true, {invalid + "abc"}},
      {"txtAGWP_PoolLvl", kNoIndex, "-0.5", "10.0000", true, {notBelow}},
      {"txtAGWP_PoolLvl", kNoIndex, "0", "0.0000", false, {}},
      {"txtAGWP_PoolLvl", kNoIndex, "", "10.0000", true, {invalid}},
      {"txtAGWP_WrkPcsNum", kNoIndex, "0", "2", true, {"Enter a Value>0"}},
      {"txtAGWP_WrkPcsNum", kNoIndex, "2.6", "3", false, {}},
      {"txtAGEl_CrossSecHgt", kNoIndex, "-1", "1.5000", true, {notBelow}},
      {"txtAGEl_Priority", kNoIndex, "7.5", "8", false, {}},
      {"txtAGEl_Priority", kNoIndex, "6.5", "6", false, {}},
      {"txtAGEl_Priority", kNoIndex, "-0.4", "0", false, {}},
      {"txtAGEl_Priority", kNoIndex, "40000", "32000", false, {}},
      {"txtAGEl_Priority", kNoIndex, "-3", "3", true, {notBelow}},
      {"txtAGEl_Orbit", 11, "10", "10.0000", false, {}},
      {"txtAGEl_Orbit", 11, "3.5", "3.5000", false, {}},
      {"txtAGEl_Orbit", 11, "2", "5", true, {"Free star: 3 to 10"}},
      {"txtAGEl_Orbit", 11, "x", "5", true, {invalid + "x", "Free star: 3 to 10"}},
      {"txtAGEl_TrajPos", 0, "1", "1.0000", false, {}},
      {"txtAGEl_TrajPos", 0, "q", "", true, {invalid + "q"}},
      {"txtAGEl_DelZUp", kNoIndex, "", "0.0000", true, {invalid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " '" + c.typed + "'");
    // Checks are found by control and index. The ASSERT stops the test before dereferencing a
    // check that does not exist.
    const FieldCheck* check = FindFieldCheck(c.control, c.index);
    ASSERT_NE(check, nullptr);
    controls.messages.clear();
    controls.SetText({c.control, c.index}, c.typed);
    EXPECT_EQ(ValidateField(controls, *check, item), c.cancel);
    EXPECT_EQ(controls.Text({c.control, c.index}), c.shown);
    EXPECT_EQ(controls.messages, c.messages);
  }
  EXPECT_EQ(FindFieldCheck("txtAGEl_Orbit", 6), nullptr);  // the machining name is free text
}

// When the item has no SPV::AGIE_PRIORITY, the check does nothing. Any text, even "abc" or "-3",
// is kept with no message and no cancel.
TEST_F(AgieFieldsTest, AFieldWhoseAttributeTheNodeLacksIsNotChecked) {
  SPVItem& item = tree.Component();
  // A precondition: a fresh component item has no priority attribute.
  ASSERT_FALSE(item.Params->Find("SPV::AGIE_PRIORITY"));
  for (const char* typed : {"", "abc", "-3"}) {
    SCOPED_TRACE(typed);
    controls.messages.clear();
    controls.SetText({"txtAGEl_Priority"}, typed);
    EXPECT_FALSE(ValidateField(controls, *FindFieldCheck("txtAGEl_Priority", kNoIndex), item));
    EXPECT_EQ(controls.Text({"txtAGEl_Priority"}), typed);
    EXPECT_TRUE(controls.messages.empty());
  }
}

// On another machine, orbit box 8 is not checked, so "abc" stays and nothing is cancelled.
// Trajectory position box 1 is still checked: "abc" is refused and replaced by the stored "1"
// formatted as "1.0000".
TEST_F(AgieFieldsTest, TheLocationsChecksActForAgieOnlyButTheErosionVectorAlways) {
  SPVItem& item = tree.Component();
  Set(item, "SPV::AGIE_TRAJPOS_Y", "1", "");
  Set(item, "SPV::AGIE_ORBIT_A", "1", "");
  controls.ChooseMachine("MAKINO");
  controls.SetText({"txtAGEl_Orbit", 8}, "abc");
  EXPECT_FALSE(ValidateField(controls, *FindFieldCheck("txtAGEl_Orbit", 8), item));
  EXPECT_EQ(controls.Text({"txtAGEl_Orbit", 8}), "abc");
  controls.SetText({"txtAGEl_TrajPos", 1}, "abc");
  EXPECT_TRUE(ValidateField(controls, *FindFieldCheck("txtAGEl_TrajPos", 1), item));
  EXPECT_EQ(controls.Text({"txtAGEl_TrajPos", 1}), "1.0000");
}

}  // namespace
}  // namespace sparvo::ui::test
