// The "INGERSOLL" workpiece, electrode and location pages: what each loads, what the two savers
// store, and the fields that fail on their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "pages/IngersollPages.h"
#include "pages/PositionList.h"

namespace sparvo::ui::test {
namespace {

class IngersollPagesTest : public ::testing::Test {
 protected:
  IngersollPagesTest()
      : component(tree.Component()),
        electrode(tree.Electrode("E1")),
        location(tree.Location("E1", "L1")) {
    // Every page test starts from a grid with the header alone, so the loaded list decides every
    // data row.
    controls.ChooseMachine("INGERSOLL");
    controls.At(kPositionGrid).cells = {{"Name", "X", "Y", "Z", "C"}};
  }
  // A combo with its entries, the first one chosen.
  void Entries(ControlRef combo, const std::vector<std::string>& entries) {
    controls.SetEntries(combo, entries);
    controls.SelectEntry(combo, 0);
  }

  // The item references bind into tree, which is declared before them and so is built first.
  // Putting tree after them would bind them to an unbuilt tree.
  ItemTree tree;
  SPVItem& component;
  SPVItem& electrode;
  SPVItem& location;
  FakeControls controls;
};

// The Set calls here give the stored value and then the default. A value missing from a combo's
// entries falls back to the default's entry. When neither is an entry, the combo keeps its choice,
// VDI12. Texts keep their blanks on load and save.
TEST_F(IngersollPagesTest, TheWorkpiecePageMovesItsTextsUntouched) {
  Set(component, "SPV::INGR_IDNT_NAME", " Housing ");
  Set(component, "SPV::INGR_TECHNOLOGY", "T1");
  Set(component, "SPV::INGR_WP_POS_LIST", "W");
  Set(component, "SPV::INGR_LOCALITY", "Nowhere", "In Pinhole");
  Set(component, "SPV::INGR_QLT_TRG", "Nothing", "Neither");
  Set(component, "SPV::INGR_POS_LIST", "P#1#2#3#4#P#5#6#7#8");
  Entries({"cmbxIngr_Locality"}, {"On Table", "In Pinhole"});
  Entries({"cmbxIngr_QltyTrgt"}, {"VDI0", "VDI12"});
  controls.SelectEntry({"cmbxIngr_QltyTrgt"}, 1);

  InitIngersollCompFrame(controls, component);
  EXPECT_EQ(controls.Text({"txtIngrFileName"}), " Housing ");
  EXPECT_EQ(controls.Text({"txtIngr_Tech"}), "T1");
  EXPECT_EQ(controls.Text({"txtIngr_WPPosLst"}), "W");
  EXPECT_EQ(controls.Text({"cmbxIngr_Locality"}), "In Pinhole") << "the default's entry";
  EXPECT_EQ(controls.Text({"cmbxIngr_QltyTrgt"}), "VDI12") << "neither: the entry it had";
  // The second row repeats the name "P", so the grid shows that name blank as a continued name.
  // The save writes "P" back into the list.
  EXPECT_EQ(controls.CellText(kPositionGrid, 2, 0), "");

  controls.SetText({"txtIngr_Tech"}, "  T2 ");
  controls.SetCellText(kPositionGrid, 2, 1, "9");
  SaveIngersollCompData(controls, component);
  EXPECT_EQ(ValueOf(component, "SPV::INGR_TECHNOLOGY"), Variant("  T2 "));
  EXPECT_EQ(ValueOf(component, "SPV::INGR_LOCALITY"), Variant("In Pinhole"));
  EXPECT_EQ(ValueOf(component, "SPV::INGR_POS_LIST"), Variant("P#1#2#3#4#P#9#6#7#8"));
  // Saving data leaves the list's default unset, and only SaveIngersollCompDefaults writes the
  // defaults.
  EXPECT_EQ(DefaultOf(component, "SPV::INGR_POS_LIST"), Variant());

  SaveIngersollCompDefaults(controls, component);
  EXPECT_EQ(DefaultOf(component, "SPV::INGR_TECHNOLOGY"), Variant("  T2 "));
  EXPECT_EQ(DefaultOf(component, "SPV::INGR_IDNT_NAME"), Variant(" Housing "));
  EXPECT_EQ(DefaultOf(component, "SPV::INGR_POS_LIST"), Variant("P#1#2#3#4#P#9#6#7#8"));
}

// No identity-name attribute exists, so its box keeps what it showed. The load goes on to the
// other fields. The save still returns true and does not create the attribute.
TEST_F(IngersollPagesTest, AFieldWithoutItsAttributeKeepsWhatItShowedAndTheRestRuns) {
  Set(component, "SPV::INGR_TECHNOLOGY", "T1");
  controls.SetText({"txtIngrFileName"}, "from before");
  controls.SetText({"txtIngr_WPPosLst"}, "also before");
  // The grid is filled beforehand to show that a missing list leaves the grid as it was.
  FillIngersollPosGrid(controls, "Old#1#1#1#1");

  InitIngersollCompFrame(controls, component);
  EXPECT_EQ(controls.Text({"txtIngrFileName"}), "from before");
  EXPECT_EQ(controls.Text({"txtIngr_Tech"}), "T1");
  EXPECT_EQ(controls.CellText(kPositionGrid, 1, 0), "Old");
  EXPECT_TRUE(SaveIngersollCompData(controls, component));
  EXPECT_FALSE(component.Params->Find("SPV::INGR_IDNT_NAME"));
}

// The stored value's second row has only a name and an X. The grid was filled from that value, not
// from the "Q" default, and both saves keep that short list as it was loaded.
TEST_F(IngersollPagesTest, SaveAsDefaultKeepsTheShortListTheGridWasFilledFrom) {
  Set(component, "SPV::INGR_POS_LIST", "P1#1#2#3#4#P2#5", "Q#9#9#9#9");
  InitIngersollCompFrame(controls, component);
  SaveIngersollCompDefaults(controls, component);
  EXPECT_EQ(DefaultOf(component, "SPV::INGR_POS_LIST"), Variant("P1#1#2#3#4#P2#5"));
  EXPECT_EQ(ValueOf(component, "SPV::INGR_POS_LIST"), Variant("P1#1#2#3#4#P2#5"));
}

// An empty stored list clears the grid to the header alone, even over earlier rows, and a save
// right after writes an empty list.
TEST_F(IngersollPagesTest, AnEmptyListStaysEmptyWhenSavedRightAway) {
  Set(component, "SPV::INGR_POS_LIST", "");
  FillIngersollPosGrid(controls, "Old#1#1#1#1");
  InitIngersollCompFrame(controls, component);
  EXPECT_EQ(controls.GridRows(kPositionGrid), 1);
  SaveIngersollCompData(controls, component);
  EXPECT_EQ(ValueOf(component, "SPV::INGR_POS_LIST"), Variant(""));
}

// The ',' separator applies to this whole test. All eleven combos get entries first, so every
// combo the load touches has something to choose from.
TEST_F(IngersollPagesTest, TheElectrodePageFormatsAsEachSaverSays) {
  Vb::ScopedDecimalSeparator separator(',');
  const std::vector<std::string> noYes = {"No", "Yes"};
  for (int combo = 0; combo <= 10; ++combo) Entries({"cmbxIngrElec", combo}, {"A", "B"});
  Entries({"cmbxIngrElec", 5}, noYes);
  Entries({"cmbxIngrElec", 6}, {"No extra flushing", "Jet flushing"});
  Set(electrode, "SPV::INGR_ELEC_GEOM", "B", "A");
  Set(electrode, "SPV::INGR_FLUSHING", "yes", "Yes");
  Set(electrode, "SPV::INGR_FLUSHING_DETAILS", "Jet flushing");
  Set(electrode, "SPV::INGE_TAPER_ANGLE", "12,5");
  Set(electrode, "SPV::INGE_TIP_ANGLE", "");
  Set(electrode, "SPV::INGE_ELEC_LENGTH", "", "7");
  Set(electrode, "SPV::INGR_AREA", "3", "0");
  Set(electrode, "SPV::INGR_ELEC1", " e1 ");
  Set(electrode, "SPV::INGR_UNDERSZ1", "2");
  Set(electrode, "SPV::INGR_SEQNO1", "4");
  Set(electrode, "SPV::INGR_ORBIT", "unknown", "also unknown");
  controls.SelectEntry({"cmbxIngrElec", 0}, 1);

  InitIngersollElecFrame(controls, electrode);
  EXPECT_EQ(controls.Text({"cmbxIngrElec", 1}), "B");
  // "yes" is not the list's "Yes": the default's entry, which Flushing Details follows.
  EXPECT_EQ(controls.Text({"cmbxIngrElec", 5}), "Yes");
  EXPECT_TRUE(controls.Enabled({"cmbxIngrElec", 6}));
  EXPECT_EQ(controls.Text({"cmbxIngrElec", 6}), "Jet flushing");
  EXPECT_EQ(controls.Text({"cmbxIngrElec", 0}), "B") << "the orbit it had";
  EXPECT_EQ(controls.Text({"txtIngr_TprAngt"}), "12,5000");
  EXPECT_EQ(controls.Text({"txtIngr_TipAngl"}), "");
  EXPECT_EQ(controls.Text({"txtINGR_CrossSecArea"}), "3,0000");
  EXPECT_EQ(controls.Text({"txtIngrUnderSz", 0}), "2") << "shown as stored";
  EXPECT_EQ(controls.Text({"txtIngrElec", 0}), " e1 ");

  controls.SetText({"txtIngr_TipAngl"}, "7");
  controls.SetText({"txtINGR_CrossSecArea"}, "no number");
  // The data save formats tip and undersize to four decimals. It stores the area text that is not
  // a number as it is, keeps sequence numbers unformatted and leaves an empty length empty.
  SaveIngersollElecData(controls, electrode);
  EXPECT_EQ(ValueOf(electrode, "SPV::INGE_TAPER_ANGLE"), Variant("12,5000"));
  EXPECT_EQ(ValueOf(electrode, "SPV::INGE_TIP_ANGLE"), Variant("7,0000"));
  EXPECT_EQ(ValueOf(electrode, "SPV::INGE_ELEC_LENGTH"), Variant(""));
  EXPECT_EQ(ValueOf(electrode, "SPV::INGR_AREA"), Variant("no number"));
  EXPECT_EQ(ValueOf(electrode, "SPV::INGR_UNDERSZ1"), Variant("2,0000"));
  EXPECT_EQ(ValueOf(electrode, "SPV::INGR_SEQNO1"), Variant("4"));
  EXPECT_EQ(ValueOf(electrode, "SPV::INGR_ELEC1"), Variant(" e1 "));
  EXPECT_EQ(ValueOf(electrode, "SPV::INGR_FLUSHING"), Variant("Yes"));
  EXPECT_EQ(ValueOf(electrode, "SPV::INGR_ORBIT"), Variant("B"));

  // The defaults save formats undersize but stores tip as typed and does not write the area
  // default. Taper is "12,5000" because the box still shows the text the load formatted.
  SaveIngersollElecDefaults(controls, electrode);
  EXPECT_EQ(DefaultOf(electrode, "SPV::INGE_TAPER_ANGLE"), Variant("12,5000"));
  EXPECT_EQ(DefaultOf(electrode, "SPV::INGE_TIP_ANGLE"), Variant("7")) << "as typed";
  EXPECT_EQ(DefaultOf(electrode, "SPV::INGE_ELEC_LENGTH"), Variant(""));
  EXPECT_EQ(DefaultOf(electrode, "SPV::INGR_AREA"), Variant("0")) << "never the defaults'";
  EXPECT_EQ(DefaultOf(electrode, "SPV::INGR_UNDERSZ1"), Variant("2,0000"));
}

// Combo 5 is put back on "No" before each load so that the enabled state comes from the loaded
// value alone. Only "Yes" enables Details; "Neither" is not an entry.
TEST_F(IngersollPagesTest, FlushingDetailsFollowTheLoadedFlushing) {
  Entries({"cmbxIngrElec", 5}, {"No", "Yes"});
  Parameter& stored = Set(electrode, "SPV::INGR_FLUSHING", "");
  for (const char* flushing : {"No", "Yes", "Neither"}) {
    SCOPED_TRACE(flushing);
    stored.Value = flushing;
    controls.SelectEntry({"cmbxIngrElec", 5}, 0);
    InitIngersollElecFrame(controls, electrode);
    EXPECT_EQ(controls.Enabled({"cmbxIngrElec", 6}), std::string(flushing) == "Yes");
  }
}

// Stored text and numbers alike show four decimals in the start boxes, and empty ones stay empty.
// Rotation C is shown as stored.
TEST_F(IngersollPagesTest, TheLocationPageLeavesNoGapBetweenMachineCodes) {
  Vb::ScopedDecimalSeparator separator('.');
  Entries({"cmbxIngr_Biting"}, {"No", "Yes"});
  Set(location, "SPARVO::IniX", "3");
  Set(location, "SPARVO::IniY", "");
  Set(location, "SPARVO::IniZ", 2.5);
  Set(location, "SPARVO::IniCAng", "");
  Set(location, "SPV::INGR_ISO_BEFORPOS", "G0 ");
  Set(location, "SPV::INGR_ROTAT_C", "90");
  Set(location, "SPV::INGR_MACHINE_COD1", "M1 first");
  Set(location, "SPV::INGR_MACHINE_COD2", "");
  Set(location, "SPV::INGR_MACHINE_COD3", " ");
  Set(location, "SPV::INGR_BITING", "Yes");

  InitIngersollLocFrame(controls, location);
  EXPECT_EQ(controls.Text({"txtIniPos", 0}), "3.0000");
  EXPECT_EQ(controls.Text({"txtIniPos", 1}), "");
  EXPECT_EQ(controls.Text({"txtIniPos", 2}), "2.5000");
  EXPECT_EQ(controls.Text({"txtIngr_Rot_C"}), "90") << "shown as stored";
  // The empty second code is dropped and the blank third one is kept, so the list has no gap.
  EXPECT_EQ(controls.Entries(ControlRef{"lstIngrMCodVals"}),
            (std::vector<std::string>{"M1 first", " "}));
  EXPECT_EQ(controls.Text({"cmbxIngr_Biting"}), "Yes");

  controls.SetText({"txtIniPos", 0}, "4");
  // The data save writes the list back in order from COD1 and clears the slots past its end. It
  // formats IniX and Rotation C.
  SaveIngersollLocData(controls, location);
  EXPECT_EQ(ValueOf(location, "SPARVO::IniX"), Variant("4.0000"));
  EXPECT_EQ(ValueOf(location, "SPARVO::IniY"), Variant(""));
  EXPECT_EQ(ValueOf(location, "SPV::INGR_ROTAT_C"), Variant("90.0000"));
  EXPECT_EQ(ValueOf(location, "SPV::INGR_ISO_BEFORPOS"), Variant("G0 "));
  EXPECT_EQ(ValueOf(location, "SPV::INGR_MACHINE_COD1"), Variant("M1 first"));
  EXPECT_EQ(ValueOf(location, "SPV::INGR_MACHINE_COD2"), Variant(" "));
  EXPECT_EQ(ValueOf(location, "SPV::INGR_MACHINE_COD3"), Variant(""));

  // The defaults save writes IniX as typed and Rotation C as shown, without formatting.
  SaveIngersollLocDefaults(controls, location);
  EXPECT_EQ(DefaultOf(location, "SPARVO::IniX"), Variant("4")) << "as typed";
  EXPECT_EQ(DefaultOf(location, "SPV::INGR_ROTAT_C"), Variant("90"));
  EXPECT_EQ(DefaultOf(location, "SPV::INGR_MACHINE_COD2"), Variant(" "));
  EXPECT_EQ(DefaultOf(location, "SPV::INGR_MACHINE_COD3"), Variant(""));
}

}  // namespace
}  // namespace sparvo::ui::test
