/*
 * The shared location page is tested here on machines other than Ingersoll, with an electrode E1
 * and its location L1. InitLocData fills the name, burn levels, depth and start and end rows from
 * the location, its electrode and a placement, and writes some derived texts back into the
 * location. SaveLocData and SaveLocDefaults store the rows as numbers, with a flag that makes a
 * Mitsubishi page write its own Z. The global unit factor and the scoped decimal separator change
 * what is shown, so cases set them before each load.
 */
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "pages/CommonPages.h"

namespace sparvo::ui::test {
namespace {

// Each of these lists gets the choices A and B in the fixture. One test removes AGIE_ESCAPE to
// check the message for a missing list.
constexpr const char* kAgieLists[] = {
    "SPV::AGIE_SPACETRK",     "SPV::AGIE_ORBIT_TP",      "SPV::AGIE_TRAJTYPE",
    "SPV::AGIE_LOWERSHAPE",   "SPV::AGIE_UPPERSHAPE",    "SPV::AGIE_ESCAPE",
    "SPV::AGIE_WIDENINGTYPE", "SPV::AGIE_SHAPEEXE_TYPE", "SPV::AGIE_SPCTRACKTYPE"};

// Electrode levels 10 and 2; burn origin Z 3 and placement Z 5 put the location 2 higher.
const LocationPlacement kPlaced{std::array<double, 3>{0, 0, 3}, std::array<double, 3>{4, 6, 5}};

class LocationPageTest : public ::testing::Test {
 protected:
  // Each Set here gives the value and then the default. StartX has only a default, StartZ has
  // neither, and the end row holds what the tree load left. The page runs as a Makino page unless
  // a test chooses another machine.
  LocationPageTest() : electrode(tree.Electrode("E1")), location(tree.Location("E1", "L1")) {
    Set(electrode, "RAVODAV::TOP_Z", "10");
    Set(electrode, "RAVODAV::BOTTOM_Z", "2");
    Set(location, "SPARVO::StartX", "", "0");
    Set(location, "SPARVO::StartY", 5.0, "0");
    Set(location, "SPARVO::StartZ", "", "");
    Set(location, "SPARVO::StartCAng", 45.0, "");
    // The end of the host's motion, as the tree load leaves it: half off the placement in X.
    Set(location, "SPARVO::EndX", "4.5000", "");
    Set(location, "SPARVO::EndY", "6.0000", "");
    Set(location, "SPARVO::EndZ", 5.0, "");
    Set(location, "SPARVO::EndCAng", 12.5, "");
    Set(location, "SPV::AGIE_TRAJPOS_Z", "", "");
    for (const char* list : kAgieLists) Set(location, list, "", "", Choices({"A", "B"}));
    controls.ChooseMachine("MAKINO");
  }

  ItemTree tree;
  SPVItem& electrode;
  SPVItem& location;
  FakeControls controls;
};

// With the placement raising the location by 2, the top is 10+2=12 and the bottom is 2+2=4. The
// depth is 8, and the erosion Z is -8, which is also written to AGIE_TRAJPOS_Z. A unit factor of 2
// halves all four: 6, 2, 4 and -4.
TEST_F(LocationPageTest, LoadShowsTheBurnDepthAndPositionsAndWritesTheDerivedValues) {
  struct Case {
    char separator;
    double unitFactor;
    const char* top;
    const char* bottom;
    const char* delta;
    const char* erosionZ;
    const char* endX;
    const char* endC;
  };
  for (const Case& c : {Case{'.', 1, "12.0000", "4.0000", "8.0000", "-8.0000", "4.5000", "12.5"},
                        Case{',', 1, "12,0000", "4,0000", "8,0000", "-8,0000", "4,5000", "12,5"},
                        Case{'.', 2, "6.0000", "2.0000", "4.0000", "-4.0000", "4.5000", "12.5"}}) {
    SCOPED_TRACE(c.top);
    Vb::ScopedDecimalSeparator separator(c.separator);
    gUnitFactor = c.unitFactor;
    // The load writes the end texts back into the location, so each case puts the raw end values
    // back first. The C angle stays "12.5" rather than taking four decimals.
    location.Params->Item("SPARVO::EndCAng")->Value = 12.5;
    location.Params->Item("SPARVO::EndX")->Value = Variant(c.endX);
    InitLocData(controls, location, kPlaced);
    EXPECT_EQ(controls.Text({"txtLocName"}), "E1:L1");
    EXPECT_EQ(controls.Text({"txtTopZ"}), c.top);
    EXPECT_EQ(controls.Text({"txtBottomZ"}), c.bottom);
    EXPECT_EQ(controls.Text({"txtDelta", 0}), c.delta);
    EXPECT_EQ(controls.Text({"txtAGEl_TrajPos", 2}), c.erosionZ);
    EXPECT_EQ(ValueOf(location, "SPV::AGIE_TRAJPOS_Z"), Variant(c.erosionZ));
    EXPECT_EQ(controls.Text({"txtEndPos", 0}), c.endX);
    EXPECT_EQ(ValueOf(location, "SPARVO::EndX"), Variant(c.endX));
    EXPECT_EQ(controls.Text({"txtEndPos", 3}), c.endC);
    EXPECT_EQ(ValueOf(location, "SPARVO::EndCAng"), Variant(c.endC));
  }
}

// An empty StartX shows its default and copies it into the value. An empty StartZ stays empty in
// the box and in the value.
TEST_F(LocationPageTest, StartRowFallsBackToDefaultsAndEmptyStartZStaysEmpty) {
  InitLocData(controls, location, kPlaced);
  EXPECT_EQ(controls.Text({"txtStartPos", 0}), "0.0000");
  EXPECT_EQ(ValueOf(location, "SPARVO::StartX"), Variant("0"));  // the default, copied
  EXPECT_EQ(controls.Text({"txtStartPos", 1}), "5.0000");
  EXPECT_EQ(controls.Text({"txtStartPos", 2}), "");
  EXPECT_EQ(controls.Text({"txtStartPos", 3}), "45.0000");
  // The End row shows the stored end, which the placement's origin does not replace.
  EXPECT_EQ(controls.Text({"txtEndPos", 0}), "4.5000");
  EXPECT_EQ(controls.Text({"txtEndPos", 2}), "5.0000");
  EXPECT_EQ(ValueOf(location, "SPARVO::EndX"), Variant("4.5000"));
  EXPECT_EQ(controls.Entries({"cmbxAGEl_EscStrategy"}), (std::vector<std::string>{"A", "B"}));

  controls.SetText({"txtStartPos", 0}, "1.5");
  controls.SetText({"txtStartPos", 1}, "");
  controls.SetText({"txtEndPos", 3}, "30");
  // The data save stores numbers. An emptied Y becomes 0.0, but Z, still empty, stays "". Defaults
  // are left alone.
  SaveLocData(controls, location, false);
  EXPECT_EQ(ValueOf(location, "SPARVO::StartX"), Variant(1.5));
  EXPECT_EQ(ValueOf(location, "SPARVO::StartY"), Variant(0.0));
  EXPECT_EQ(ValueOf(location, "SPARVO::StartZ"), Variant(""));
  EXPECT_EQ(ValueOf(location, "SPARVO::StartCAng"), Variant(45.0));
  EXPECT_EQ(ValueOf(location, "SPARVO::EndX"), Variant(4.5));
  EXPECT_EQ(ValueOf(location, "SPARVO::EndZ"), Variant(5.0));
  EXPECT_EQ(ValueOf(location, "SPARVO::EndCAng"), Variant(30.0));
  EXPECT_EQ(DefaultOf(location, "SPARVO::StartX"), Variant("0"));

  controls.SetText({"txtStartPos", 2}, "-3");
  // The defaults save writes the boxes into defaults, Z as -3.0, and does not change the StartZ
  // value.
  SaveLocDefaults(controls, location, false);
  EXPECT_EQ(DefaultOf(location, "SPARVO::StartX"), Variant(1.5));
  EXPECT_EQ(DefaultOf(location, "SPARVO::StartZ"), Variant(-3.0));
  EXPECT_EQ(DefaultOf(location, "SPARVO::EndCAng"), Variant(30.0));
  EXPECT_EQ(ValueOf(location, "SPARVO::StartZ"), Variant(""));
}

// A second load over a location with no burn levels and an empty start C clears those boxes, so
// "45.0000" from before does not carry over. The stored AGIE_TRAJPOS_Z is not overwritten.
TEST_F(LocationPageTest, NothingCarriesOverFromTheLocationShownBefore) {
  InitLocData(controls, location, kPlaced);
  controls.SetText({"txtStartPos", 3}, "45.0000");

  SPVItem& bareElectrode = tree.Electrode("E2");
  SPVItem& bare = tree.Location("E2", "L9");
  Set(bare, "SPARVO::StartCAng", "", "");
  Set(bare, "SPARVO::EndX", 7.0, "");
  Set(bare, "SPARVO::EndY", 8.0, "");
  Set(bare, "SPARVO::EndZ", 9.0, "");
  Set(bare, "SPV::AGIE_TRAJPOS_Z", "-1.0000", "");
  (void)bareElectrode;  // no burn levels
  InitLocData(controls, bare, LocationPlacement{});

  for (ControlRef field :
       {ControlRef{"txtTopZ"}, ControlRef{"txtBottomZ"}, ControlRef{"txtDelta", 0},
        ControlRef{"txtAGEl_TrajPos", 2}, ControlRef{"txtStartPos", 3}}) {
    EXPECT_EQ(controls.Text(field), "") << FakeControls::Id(field);
  }
  EXPECT_EQ(controls.Text({"txtEndPos", 0}), "7.0000");
  EXPECT_EQ(controls.Text({"txtEndPos", 2}), "9.0000");
  EXPECT_EQ(ValueOf(bare, "SPV::AGIE_TRAJPOS_Z"), Variant("-1.0000"));
  SaveLocData(controls, bare, false);
  EXPECT_EQ(ValueOf(bare, "SPARVO::StartCAng"), Variant(""));
  EXPECT_EQ(ValueOf(bare, "SPARVO::EndX"), Variant(7.0));
  EXPECT_EQ(ValueOf(bare, "SPARVO::EndY"), Variant(8.0));
  EXPECT_EQ(ValueOf(bare, "SPARVO::EndZ"), Variant(9.0));
}

// On Mitsubishi the start Z box keeps the text from the Mitsubishi page. With false, the save
// leaves StartZ and EndZ as stored, even though the end box says "6". With true, it writes both.
TEST_F(LocationPageTest, MitsubishiKeepsItsOwnZUnlessItWritesTheNcProgram) {
  controls.ChooseMachine("MITSUBISHI");
  controls.SetText({"txtStartPos", 2}, "7.0000");  // from the Mitsubishi page
  InitLocData(controls, location, kPlaced);
  EXPECT_EQ(controls.Text({"txtStartPos", 2}), "7.0000");
  EXPECT_EQ(controls.Text({"txtEndPos", 2}), "5.0000");

  controls.SetText({"txtEndPos", 2}, "6");
  SaveLocData(controls, location, false);
  EXPECT_EQ(ValueOf(location, "SPARVO::StartZ"), Variant(""));
  EXPECT_EQ(ValueOf(location, "SPARVO::EndZ"), Variant(5.0));
  SaveLocData(controls, location, true);
  EXPECT_EQ(ValueOf(location, "SPARVO::StartZ"), Variant(7.0));
  EXPECT_EQ(ValueOf(location, "SPARVO::EndZ"), Variant(6.0));
}

// A missing list is named in a message after the XML.ini text, and the lists that exist are still
// filled.
TEST_F(LocationPageTest, AMissingAgieListIsNamedAndTheOthersAreFilled) {
  TestTexts texts;
  location.Params->Remove("SPV::AGIE_ESCAPE");
  InitLocData(controls, location, kPlaced);
  EXPECT_EQ(controls.messages,
            std::vector<std::string>{"Some values do not exist in XML.ini.SPV::AGIE_ESCAPE"});
  EXPECT_EQ(controls.Entries({"cmbxAGEl_SpcTrkTp"}), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace sparvo::ui::test
