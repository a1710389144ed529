// The "MITSUBISHI" and "MAKINO" pages over the controls in memory: each page's round trip, the
// count-and-information values, the Z rows by output kind and the holder numbers in the stage
// quantity boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "pages/CommonPages.h"
#include "pages/MakinoPages.h"
#include "pages/MitsubishiPages.h"

namespace sparvo::ui::test {
namespace {

using Read = const Variant& (*)(const SPVItem&, std::string_view);

// As in the field tests, dereferences the lookup unchecked, so the name must have been added
// first.
Parameter& StoredParameter(SPVItem& item, const std::string& name) {
  return *item.Params->Find(name);
}

// The second field is mitsubishiNc, read as row.context.mitsubishiNc below: true means NC program
// output, false an EPX version.
const PageContext kMitsubishiEpx{"MITSUBISHI", false};
const PageContext kMitsubishiNc{"MITSUBISHI", true};
const PageContext kMakino{"MAKINO", false};

// The component with two UCS of three and two electrodes.
class CompPageTest : public ::testing::Test {
 protected:
  // Builds UCS1 with E1 to E3 and UCS2 with E4 and E5, five electrodes in all. The counter runs
  // across both UCS so every name is new, and each UCS hangs off the parent key "Housing", which
  // is the component's key.
  CompPageTest() : component(tree.Component()) {
    int electrodes = 0;
    for (const auto& [ucs, count] : {std::pair{"UCS1", 3}, std::pair{"UCS2", 2}}) {
      component.Relations->add(0, ucs);
      SPVItem& frame = tree.Add("Housing", ucs, ucs);
      for (int n = 0; n < count; ++n) {
        const std::string name = "E" + std::to_string(++electrodes);
        tree.Add(ucs, name, name);
        // An electrode's relation index restarts at 0 in each UCS.
        frame.Relations->add(static_cast<std::int16_t>(n), name);
      }
    }
    // Stored with spaces round it, with the default "*.EPX version 1,0" and three choices, so the
    // load must trim the value to find its entry.
    Set(component, "SPV::MTSB_EPX_VER", " *.NC ", "*.EPX version 1,0",
        Choices({"*.EPX version 0,9", "*.EPX version 1,0", "*.NC"}));
    Set(component, "SPV::MTSB_SENDER", "Sparvo");
    Set(component, "SPV::MTSB_RECEIVER", "EDM");
    // A blank title, which the page shows as "Housing".
    Set(component, "SPV::MTSB_TITLE", "   ");
    Set(component, "SPV::MTSB_COMMENT", "first");
    Set(component, "SPV::MTSB_NO_WRK_PIECE", "2");
    Set(component, "SPV::MTSB_IMG_PATH", "/img/a.bmp");
    Set(component, "SPV::MTSB_DOC_PATH", "/doc/a.json");
    // Three comma fields: the page shows the second and saves only count and information, so the
    // "7" is lost and the edit saves "5,2".
    Set(component, "SPV::MTSB_TOTAL_NUM", "9,4,7");
    // Differs from the five electrodes in the tree, so the tests can tell a counted value from a
    // stored one.
    Set(component, "SPV::MTSB_ECOUNT", "9");
    Set(component, "SPV::MTSB_PROGNO", "100");
  }

  ItemTree tree;
  SPVItem& component;
  FakeControls controls;
};

// Worked round trip: the information box shows "4", the second field of "9,4,7". After the save,
// the comment is trimmed while the workpiece and program number texts keep their spaces, and
// "SPV::MTSB_ECOUNT" becomes "5". The sender, which is not edited here, stays "Sparvo".
TEST_F(CompPageTest, MitsubishiGeneralPageRoundTrip) {
  InitMitsubishiCompFrame(controls, component, kMitsubishiNc);
  EXPECT_EQ(controls.Entries({"cmbxMTBSWP_Ver"}).size(), 3u);
  EXPECT_EQ(controls.Text({"cmbxMTBSWP_Ver"}), "*.NC");  // both sides trimmed
  EXPECT_EQ(controls.Text({"txtMTBSWP_Title"}), "Housing");
  EXPECT_EQ(controls.Text({"txtMTBSWP_ElNo"}), "5") << "counted, not stored";
  EXPECT_EQ(controls.Text({"txtMTBSWP_ElInfo"}), "4");
  EXPECT_EQ(controls.Text({"txtMTBSWP_ProgNo"}), "100");

  controls.SetText({"txtMTBSWP_Comment"}, " second ");
  controls.SetText({"txtMTBSWP_WrkPsNo"}, " 3 ");
  controls.SetText({"txtMTBSWP_ElInfo"}, "2");
  controls.SetText({"txtMTBSWP_ProgNo"}, " 7");
  SaveMitsubishiCompData(controls, component, kMitsubishiNc);
  SaveMitsubishiCompDefaults(controls, component, kMitsubishiNc);
  // Both saves ran, so the value and the default are checked against the same expectations.
  for (const Read read : {Read{&ValueOf}, Read{&DefaultOf}}) {
    EXPECT_EQ(read(component, "SPV::MTSB_EPX_VER"), Variant("*.NC"));
    EXPECT_EQ(read(component, "SPV::MTSB_TITLE"), Variant("Housing"));
    EXPECT_EQ(read(component, "SPV::MTSB_COMMENT"), Variant("second"));
    EXPECT_EQ(read(component, "SPV::MTSB_NO_WRK_PIECE"), Variant(" 3 "));
    EXPECT_EQ(read(component, "SPV::MTSB_TOTAL_NUM"), Variant("5,2"));
    EXPECT_EQ(read(component, "SPV::MTSB_ECOUNT"), Variant("5"));
    EXPECT_EQ(read(component, "SPV::MTSB_PROGNO"), Variant(" 7"));
    EXPECT_EQ(read(component, "SPV::MTSB_SENDER"), Variant("Sparvo"));
  }
}

// The information box shows what follows the first comma. The save writes the counted 5, a comma
// and the box, so "5" and "" both save as "5,", and "x,y z" saves as "5,y z" with its first field
// replaced.
TEST_F(CompPageTest, CountAndInformationValues) {
  const struct {
    const char* stored;
    const char* info;  // shown
    const char* saved;
  } cases[] = {
      {"5", "", "5,"},            // a count only
      {"5,3", "3", "5,3"},        // both
      {"5,", "", "5,"},           // a blank information
      {"x,y z", "y z", "5,y z"},  // no numbers: carried as they are
      {"", "", "5,"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.stored);
    // Set afresh each row, since the previous row's save rewrote it.
    StoredParameter(component, "SPV::MTSB_TOTAL_NUM").Value = row.stored;
    InitMitsubishiCompFrame(controls, component, kMitsubishiEpx);
    EXPECT_EQ(controls.Text({"txtMTBSWP_ElInfo"}), row.info);
    SaveMitsubishiCompData(controls, component, kMitsubishiEpx);
    EXPECT_EQ(ValueOf(component, "SPV::MTSB_TOTAL_NUM"), Variant(row.saved));
  }
}

// "*.nc" differs in case from "*.NC" and "Default" is no entry, so nothing is selected, and the
// save keeps the stored "*.nc" rather than writing an empty choice.
TEST_F(CompPageTest, AVersionNeitherStoredNorDefaultInTheListChoosesNoneAndKeepsTheStoredOne) {
  StoredParameter(component, "SPV::MTSB_EPX_VER").Value = "*.nc";
  StoredParameter(component, "SPV::MTSB_EPX_VER").DefaultVal = "Default";
  InitMitsubishiCompFrame(controls, component, kMitsubishiEpx);
  EXPECT_EQ(controls.SelectedEntry({"cmbxMTBSWP_Ver"}), -1);
  SaveMitsubishiCompData(controls, component, kMitsubishiEpx);
  EXPECT_EQ(ValueOf(component, "SPV::MTSB_EPX_VER"), Variant("*.nc"));
}

TEST_F(CompPageTest, AMissingAttributeSkipsItsFieldOnly) {
  component.Params->Remove("SPV::MTSB_COMMENT");
  // Pre-filled text that the load must clear, showing that a missing attribute empties its box
  // instead of leaving old text in it.
  controls.SetText({"txtMTBSWP_Comment"}, "of another node");
  InitMitsubishiCompFrame(controls, component, kMitsubishiEpx);
  EXPECT_EQ(controls.Text({"txtMTBSWP_Comment"}), "");
  EXPECT_EQ(controls.Text({"txtMTBSWP_ProgNo"}), "100") << "the rows after it load";
  controls.SetText({"txtMTBSWP_Comment"}, "typed");
  controls.SetText({"txtMTBSWP_ProgNo"}, "101");
  SaveMitsubishiCompData(controls, component, kMitsubishiEpx);
  // The save does not create the missing attribute from the typed text.
  EXPECT_FALSE(component.Params->Find("SPV::MTSB_COMMENT"));
  EXPECT_EQ(ValueOf(component, "SPV::MTSB_PROGNO"), Variant("101"));
}

// The Makino page fills the same combo and boxes from MKNO attributes: its choices replace the
// Mitsubishi ones, the title again shows "Housing" and the count is 5. Its save writes the
// untrimmed "6 " and the count, and leaves the Mitsubishi workpiece count at "2".
TEST_F(CompPageTest, MakinoGeneralPageBindsTheSameControlsToItsOwnAttributes) {
  Set(component, "SPV::MKNO_EPX_VER", "1,0", "1,0", Choices({"0,9", "1,0"}));
  Set(component, "SPV::MKNO_SENDER", "Sparvo");
  Set(component, "SPV::MKNO_RECEIVER", "EDM");
  Set(component, "SPV::MKNO_TITLE", "");
  Set(component, "SPV::MKNO_COMMENT", "mk");
  Set(component, "SPV::MKNO_NO_WRK_PIECE", "4");
  Set(component, "SPV::MKNO_IMG_PATH", "");
  Set(component, "SPV::MKNO_DOC_PATH", "");
  Set(component, "SPV::MKNO_ECOUNT", "1");
  InitMakinoCompFrame(controls, component, kMakino);
  EXPECT_EQ(controls.Entries({"cmbxMTBSWP_Ver"}), (std::vector<std::string>{"0,9", "1,0"}));
  EXPECT_EQ(controls.Text({"cmbxMTBSWP_Ver"}), "1,0");
  EXPECT_EQ(controls.Text({"txtMTBSWP_Title"}), "Housing");
  EXPECT_EQ(controls.Text({"txtMTBSWP_WrkPsNo"}), "4");
  EXPECT_EQ(controls.Text({"txtMTBSWP_ElNo"}), "5");
  controls.Choose({"cmbxMTBSWP_Ver"}, "0,9");
  controls.SetText({"txtMTBSWP_WrkPsNo"}, "6 ");
  SaveMakinoCompData(controls, component, kMakino);
  SaveMakinoCompDefaults(controls, component, kMakino);
  for (const Read read : {Read{&ValueOf}, Read{&DefaultOf}}) {
    EXPECT_EQ(read(component, "SPV::MKNO_EPX_VER"), Variant("0,9"));
    EXPECT_EQ(read(component, "SPV::MKNO_TITLE"), Variant("Housing"));
    EXPECT_EQ(read(component, "SPV::MKNO_NO_WRK_PIECE"), Variant("6 "));
    EXPECT_EQ(read(component, "SPV::MKNO_ECOUNT"), Variant("5"));
  }
  EXPECT_EQ(ValueOf(component, "SPV::MTSB_NO_WRK_PIECE"), Variant("2")) << "not Mitsubishi's";
}

class ElecPageTest : public ::testing::Test {
 protected:
  // The electrode's name has spaces round it so the page's trimmed "E1" can be told apart from it;
  // three location relations follow.
  ElecPageTest() : electrode(tree.Electrode(" E1 ")) {
    for (const char* location : {"L1", "L2", "L3"}) electrode.Relations->add(0, location);
    // Holders for stages 1 to 4, one per quantity box. Every quantity is "3", so a box showing 3
    // would mean the quantity had loaded instead.
    const char* holders[] = {"12", "5", "0", ""};
    for (int n = 1; n <= 4; ++n) {
      Set(electrode, "SPV::MTSB_HOLDER_" + std::to_string(n), holders[n - 1]);
      Set(electrode, "RAVODAV::QUANTITY_" + std::to_string(n), "3");
    }
    for (const char* name :
         {"SPV::MTSB_HOLDER", "SPV::MTSB_PLANE", "SPV::MTSB_WORK", "SPV::MTSB_TYPE",
          "SPV::MTSB_ELEC_IMGPATH", "SPV::MTSB_ELEC_DOCPATH"}) {
      // "SPV::MTSB_" is ten characters, so "SPV::MTSB_PLANE", for example, stores "PLANE", which
      // the page shows.
      Set(electrode, name, std::string(name).substr(10));
    }
    // A number, different from the stored "9" below, so the clearance box shows which of the two
    // it read.
    Set(electrode, "RAVODAV::BLANK_CLEARANCE", 0.25);
    Set(electrode, "SPV::MTBS_CLRNS", "9");
    Set(electrode, "SPV::MTBS_STRT_DPTH", "1.5");
    Set(electrode, "SPV::MTSB_C_ANGL", 90.0);
    Set(electrode, "SPV::MTSB_B_ANGL", "");
    Set(electrode, "SPV::MTSB_NOTE", " note ");
    // Seven stored points against three location relations; the page shows 3.
    Set(electrode, "SPV::MTSB_MACH_PNTS", "7");
    Set(electrode, "SPV::MTSB_PCOUNT", "7");
    controls.ChooseMachine("MITSUBISHI");
  }

  // Declared first, so the texts load before the tree and controls and are freed after them.
  TestTexts texts;
  ItemTree tree;
  SPVItem& electrode;
  FakeControls controls;
};

// Worked loads: the first quantity box shows holder "12" rather than quantity "3", and the
// clearance comes from the blank clearance rather than the stored "9". On save, the boxes keep
// their spaces except the note, the machining points become count and information "3,1", and the
// empty B angle is stored as the number 0.
TEST_F(ElecPageTest, MitsubishiElectrodePageRoundTrip) {
  InitMitsubishiElecFrame(controls, electrode, kMitsubishiEpx);
  EXPECT_EQ(controls.Text({"txtElQuantity", 1}), "12");
  EXPECT_EQ(controls.Text({"txtMTBSEl_ElName"}), "E1");
  EXPECT_EQ(controls.Text({"txtMTBSEl_Plane"}), "PLANE");
  EXPECT_EQ(controls.Text({"txtMTBSEl_Clrns"}), "0.2500") << "the blank clearance";
  EXPECT_EQ(controls.Text({"txtMTBSEl_StrtDepth"}), "1.5000");
  EXPECT_EQ(controls.Text({"txtMTBSEl_CAngl"}), "90.0000");
  EXPECT_EQ(controls.Text({"txtMTBSEl_BAngl"}), "");
  EXPECT_EQ(controls.Text({"txtMTBSEl_Note"}), "note");
  EXPECT_EQ(controls.Text({"txtMTBSEl_MAchPnts"}), "3");
  EXPECT_EQ(controls.Text({"txtMTBSEl_MPInfo"}), "");

  controls.SetText({"txtElQuantity", 2}, " 15");
  controls.SetText({"txtMTBSEl_Work", kNoIndex}, " 4 ");
  controls.SetText({"txtMTBSEl_Note"}, " new ");
  controls.SetText({"txtMTBSEl_MPInfo"}, "1");
  SaveMitsubishiElecData(controls, electrode, kMitsubishiEpx);
  SaveMitsubishiElecDefaults(controls, electrode, kMitsubishiEpx);
  for (const Read read : {Read{&ValueOf}, Read{&DefaultOf}}) {
    EXPECT_EQ(read(electrode, "SPV::MTSB_HOLDER_2"), Variant(" 15"));
    EXPECT_EQ(read(electrode, "SPV::MTSB_WORK"), Variant(" 4 ")) << "as the box holds it";
    EXPECT_EQ(read(electrode, "SPV::MTBS_CLRNS"), Variant("0.2500"));
    EXPECT_EQ(read(electrode, "SPV::MTBS_STRT_DPTH"), Variant("1.5000"));
    EXPECT_EQ(read(electrode, "SPV::MTSB_B_ANGL"), Variant(0.0)) << "an empty B angle is 0";
    EXPECT_EQ(read(electrode, "SPV::MTSB_NOTE"), Variant("new"));
    EXPECT_EQ(read(electrode, "SPV::MTSB_MACH_PNTS"), Variant("3,1"));
    EXPECT_EQ(read(electrode, "SPV::MTSB_PCOUNT"), Variant("3"));
  }
  // A typed B angle is stored as a number: "12.5" becomes 12.5.
  controls.SetText({"txtMTBSEl_BAngl"}, "12.5");
  SaveMitsubishiElecData(controls, electrode, kMitsubishiEpx);
  EXPECT_EQ(ValueOf(electrode, "SPV::MTSB_B_ANGL"), Variant(12.5)) << "a number, not the text";
}

TEST_F(ElecPageTest, TheQuantityBoxesHoldTheHoldersAndTheStageRuleChecksThem) {
  // The common electrode page runs first and leaves the quantity boxes empty under MITSUBISHI; the
  // Mitsubishi page then fills them with holders.
  InitElecFrame(controls, electrode);
  EXPECT_EQ(controls.Text({"txtElQuantity", 1}), "") << "no quantity loads for MITSUBISHI";
  InitMitsubishiElecFrame(controls, electrode, kMitsubishiEpx);
  // Drops any messages the loads gave, so only the stage checks count.
  controls.messages.clear();
  const struct {
    int stage;
    bool accepted;
    std::string text;
    bool locked;
  } cases[] = {
      {1, true, "12", false},
      {2, false, "0", true},  // 5: neither 0 nor 10 to 99
      {3, true, "0", true},
      {4, true, "", false},  // no number counts as open
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.stage);
    // Each stage applies its box: holder 5 is rejected, reported once, replaced by "0" and its
    // spark gap locked. A 0 also locks it, while 12 and an empty box leave it open.
    EXPECT_EQ(ApplyElecQuantity(controls, row.stage), row.accepted);
    EXPECT_EQ(controls.Text({"txtElQuantity", row.stage}), row.text);
    EXPECT_EQ(controls.Locked({"txtElSparkGap", row.stage}), row.locked);
  }
  EXPECT_EQ(controls.messages, std::vector<std::string>{"Invalid value entered: 5"});

  // The common page leaves the quantities alone; this page stores the holders.
  SaveElecData(controls, electrode);
  // Holder 2 saves "0" because the rejected 5 was replaced in its box.
  SaveMitsubishiElecData(controls, electrode, kMitsubishiEpx);
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::QUANTITY_2"), Variant("3"));
  EXPECT_EQ(ValueOf(electrode, "SPV::MTSB_HOLDER_2"), Variant("0"));
}

// Each of the fifteen Makino attributes gets its position as value and "d" as default. Box i shows
// "i" and reads back " 2i" after the edit, e.g. box 7 saves " 14" untrimmed.
TEST_F(ElecPageTest, MakinoElectrodePageRoundTrip) {
  const std::vector<std::string> attributes = {
      "SPV::MKNO_ROUGH_REDUC",    "SPV::MKNO_MIDDL_REDUC",  "SPV::MKNO_FINIS_REDUC",
      "SPV::MKNO_BURN_VOL",       "SPV::MKNO_AREA",         "SPV::MKNO_SUROUND",
      "SPV::MKNO_OPEN_SUROUND",   "SPV::MKNO_SHAPE_LENGTH", "SPV::MKNO_SIDE_TAPER",
      "SPV::MKNO_NO_OF_MUL_SHAP", "SPV::MKNO_ELEC_IMGPATH", "SPV::MKNO_ELEC_DOCPATH",
      "SPV::MKNO_HOLDER",         "SPV::MKNO_WORK",         "SPV::MKNO_PCOUNT"};
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    Set(electrode, attributes[i], std::to_string(i), "d");
  }
  // "Odd" is not an entry of its combo, so the load falls back to the default's entry "Uniform".
  Set(electrode, "SPV::MKNO_REDUC_TYPE", "Odd", "Uniform");
  Set(electrode, "SPV::MKNO_ORBIT_PATT", "Circle", "");
  // The combos' entries are set before the load, which chooses among them.
  controls.SetEntries({"cmbMakElReduc", 0}, {"Standard", "Uniform"});
  controls.SetEntries({"cmbMakElReduc", 1}, {"Circle", "Square"});
  controls.ChooseMachine("MAKINO");
  InitMakinoElecFrame(controls, electrode, kMakino);
  for (int i = 0; i <= 14; ++i) {
    EXPECT_EQ(controls.Text({"txtMakElc", i}), std::to_string(i));
    controls.SetText({"txtMakElc", i}, " " + std::to_string(i * 2));
  }
  EXPECT_EQ(controls.Text({"cmbMakElReduc", 0}), "Uniform") << "the default's entry";
  controls.Choose({"cmbMakElReduc", 1}, "Square");
  SaveMakinoElecData(controls, electrode, kMakino);
  SaveMakinoElecDefaults(controls, electrode, kMakino);
  for (const Read read : {Read{&ValueOf}, Read{&DefaultOf}}) {
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      EXPECT_EQ(read(electrode, attributes[i]), Variant(" " + std::to_string(i * 2)));
    }
    EXPECT_EQ(read(electrode, "SPV::MKNO_REDUC_TYPE"), Variant("Uniform"));
    EXPECT_EQ(read(electrode, "SPV::MKNO_ORBIT_PATT"), Variant("Square"));
  }
}

class LocPageTest : public ::testing::Test {
 protected:
  // L1 sits under E1 with the key "E1:L1". Start and End Z carry the defaults 6 and 2, so a
  // default save can be seen overwriting them.
  LocPageTest() : location(tree.Location("E1", "L1")) {
    tree.Electrode("E1");
    Set(location, "SPV::MTSB_StartZ", "5", "6");
    Set(location, "SPV::MTSB_EndZ", "1", "2");
    Set(location, "SPARVO::StartZ", "7");
    Set(location, "SPARVO::EndZ", "3");
    const char* ini[] = {"SPARVO::IniX", "SPARVO::IniY", "SPARVO::IniZ", "SPARVO::IniCAng"};
    for (const char* name : ini) Set(location, name, "");
    const char* modes[] = {"SPV::MTSB_MODE_STRT", "SPV::MTSB_MODE_END", "SPV::MTSB_MODE_INI"};
    for (int n = 0; n < 3; ++n) {
      // Mode row 1 stores "Machining" and the others "Positioning", and all three share the same
      // entries.
      Set(location, modes[n], n == 1 ? "Machining" : "Positioning", "Retract");
      controls.SetEntries({"cmbxMTBS_Mode", n}, {"Positioning", "Machining", "Retract"});
    }
    Set(location, "SPV::MTSB_COMMENT_LOC", " c ");
    Set(location, "SPV::MTSB_EPACK", "2", "1");
    Set(location, "SPV::MTSB_DVAL", "A", "");
    Set(location, "SPV::MTSB_ORBIT", " r ");
    Set(location, "SPV::MTSB_MCODE", "M3", "");
    Set(location, "SPV::MTSB_WORKOFFSET", "G54");
    Set(location, "SPV::MTSB_TOOL", "11");
    Set(location, "SPV::MTSB_Delta_StartZ", "0.5");
    controls.SetEntries({"cmbxMTBSLOC_EPack"}, {"1", "2", "3"});
    controls.SetEntries({"cmbxMTBSLOC_DVal"}, {"A", "B"});
    controls.SetEntries({"cmbxMTBSWP_MCode"}, {"M3", "M4"});
    controls.ChooseMachine("MITSUBISHI");
  }

  ItemTree tree;
  SPVItem& location;
  FakeControls controls;
};

// Worked saves: the initial X "10" is stored as "10.0000" but its default as "10". The C angle
// "45" and the empty Y stay as typed, the work offset is trimmed to "G55" and the location comment
// keeps its spaces. The Start Z default takes the shown "5.0000".
TEST_F(LocPageTest, MitsubishiLocationPageRoundTrip) {
  InitMitsubishiLocFrame(controls, location, kMitsubishiEpx);
  EXPECT_EQ(controls.Text({"cmbxMTBS_Mode", 1}), "Machining");
  EXPECT_EQ(controls.Text({"cmbxMTBSLOC_EPack"}), "2");
  EXPECT_EQ(controls.Text({"txtDelta", 1}), "0.5");
  controls.SetText({"txtIniPos", 0}, "10");
  controls.SetText({"txtIniPos", 3}, "45");
  controls.SetText({"txtMTSBLOC_WorkOffset"}, " G55 ");
  controls.SetText({"txtMTBSLOC_Comment"}, " kept ");
  controls.Choose({"cmbxMTBSWP_MCode"}, "M4");
  SaveMitsubishiLocData(controls, location, kMitsubishiEpx);
  EXPECT_EQ(ValueOf(location, "SPARVO::IniX"), Variant("10.0000"));
  EXPECT_EQ(ValueOf(location, "SPARVO::IniCAng"), Variant("45"));
  EXPECT_EQ(ValueOf(location, "SPARVO::IniY"), Variant(""));
  EXPECT_EQ(ValueOf(location, "SPV::MTSB_WORKOFFSET"), Variant("G55"));
  EXPECT_EQ(ValueOf(location, "SPV::MTSB_COMMENT_LOC"), Variant(" kept "));
  EXPECT_EQ(ValueOf(location, "SPV::MTSB_ORBIT"), Variant(" r ")) << "hidden, passed through";
  EXPECT_EQ(ValueOf(location, "SPV::MTSB_MCODE"), Variant("M4"));
  EXPECT_EQ(ValueOf(location, "SPV::MTSB_TOOL"), Variant("11"));
  SaveMitsubishiLocDefaults(controls, location, kMitsubishiEpx);
  EXPECT_EQ(DefaultOf(location, "SPARVO::IniX"), Variant("10"));
  EXPECT_EQ(DefaultOf(location, "SPV::MTSB_StartZ"), Variant("5.0000"));
}

// Where Start Z and End Z go: the common location page's attributes with the NC program, the
// Mitsubishi page's own with an EPX version.
TEST_F(LocPageTest, TheZRowsFollowTheOutputKind) {
  // For EPX the box shows "5.0000", and saving "12" writes "12.0000" to the Mitsubishi attribute
  // while the common one keeps "7". For NC the Mitsubishi page leaves "sentinel" in the box; the
  // common save writes the number 12.0 to "SPARVO::StartZ" and "SPV::MTSB_StartZ" keeps "5".
  const struct {
    PageContext context;
    const char* shown;  // Start Z after the Mitsubishi page loaded over "sentinel"
    const char* mitsubishiZ;
    const char* commonZ;
  } cases[] = {
      {kMitsubishiEpx, "5.0000", "12.0000", "7"},
      {kMitsubishiNc, "sentinel", "5", "12"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.context.mitsubishiNc);
    // Restored each row, since the first row's saves rewrote both.
    StoredParameter(location, "SPV::MTSB_StartZ").Value = "5";
    StoredParameter(location, "SPARVO::StartZ").Value = "7";
    controls.SetText({"txtStartPos", 2}, "sentinel");
    InitMitsubishiLocFrame(controls, location, row.context);
    EXPECT_EQ(controls.Text({"txtStartPos", 2}), row.shown);
    EXPECT_EQ(StartZAttribute(row.context),
              row.context.mitsubishiNc ? "SPARVO::StartZ" : "SPV::MTSB_StartZ");
    controls.SetText({"txtStartPos", 2}, "12");
    // Both saves run, common first, so each row shows which of them owns the Start Z attribute.
    SaveLocData(controls, location, row.context.mitsubishiNc);
    SaveMitsubishiLocData(controls, location, row.context);
    EXPECT_EQ(ValueOf(location, "SPV::MTSB_StartZ"), Variant(row.mitsubishiZ));
    if (row.context.mitsubishiNc) {
      EXPECT_EQ(ValueOf(location, "SPARVO::StartZ"), Variant(12.0));
    } else {
      EXPECT_EQ(ValueOf(location, "SPARVO::StartZ"), Variant(row.commonZ));
    }
  }
  // Makino uses the common Start Z attribute.
  EXPECT_EQ(StartZAttribute(kMakino), "SPARVO::StartZ");
}

// Worked: every position and delta stored as 1.5 shows as "1.5000". After "90" and "12.5" are
// typed, the initial C angle saves as "90.0000" and delta X as "12.5000", but delta C keeps "12.5"
// and the comment " c " keeps its spaces. The defaults take the raw typed text for all eight.
TEST_F(LocPageTest, MakinoLocationPageFormatsAllButDeltaCAndTheComment) {
  const char* names[] = {"SPARVO::IniX",     "SPARVO::IniY",       "SPARVO::IniZ",
                         "SPARVO::IniCAng",  "SPV::MKNO_DeltaX",   "SPV::MKNO_DeltaY",
                         "SPV::MKNO_DeltaZ", "SPV::MKNO_DeltaCAng"};
  for (const char* name : names) {
    // The initial positions exist from the fixture and the deltas do not, so each is either found
    // or added.
    if (location.Params->Find(name)) {
      StoredParameter(location, name).Value = 1.5;
    } else {
      Set(location, name, 1.5);
    }
  }
  Set(location, "SPV::MKNO_COMMENT_LOC", "m");
  controls.ChooseMachine("MAKINO");
  InitMakinoLocFrame(controls, location, kMakino);
  EXPECT_EQ(controls.Text({"txtDeltaPos", 3}), "1.5000");
  EXPECT_EQ(controls.Text({"txtMakLocComment"}), "m");
  for (int i = 0; i < 4; ++i) {
    controls.SetText({"txtIniPos", i}, "90");
    controls.SetText({"txtDeltaPos", i}, "12.5");
  }
  controls.SetText({"txtMakLocComment"}, " c ");
  SaveMakinoLocData(controls, location, kMakino);
  SaveMakinoLocDefaults(controls, location, kMakino);
  EXPECT_EQ(ValueOf(location, "SPARVO::IniCAng"), Variant("90.0000"));
  EXPECT_EQ(ValueOf(location, "SPV::MKNO_DeltaX"), Variant("12.5000"));
  EXPECT_EQ(ValueOf(location, "SPV::MKNO_DeltaCAng"), Variant("12.5"));
  EXPECT_EQ(ValueOf(location, "SPV::MKNO_COMMENT_LOC"), Variant(" c "));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(DefaultOf(location, names[i]), Variant(i < 4 ? "90" : "12.5")) << names[i];
  }
}

}  // namespace
}  // namespace sparvo::ui::test
