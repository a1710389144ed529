/*
 * Checks the values that loading the host tree derives for the root, the electrodes and the
 * locations: counts, unit names, set-up names and burn levels. Each test builds a fake tree under
 * the fixture's root with AddUcs, AddElectrode and AddLocation, then runs Utils::LoadHostTree. It
 * reads the stored parameters back by item key through the TreeTest helpers ValueOf and ItemOf. A
 * location's key is its electrode's key, a colon and the location name. The keys drop the trailing
 * space that the names "E12 " and "INSERT-01 " carry.
 */
#include "host/DerivedValues.h"

#include <gtest/gtest.h>

#include "host/FakeTree.h"

namespace sparvo::test {
namespace {

class DerivedValuesTest : public TreeTest {
 protected:
  // Tests that need a different root replace this one or change its fields before loading.
  std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>("INSERT-01");
};

TEST_F(DerivedValuesTest, CountsKeepTheInformationAfterTheirComma) {
  struct Case {
    Variant oldTotal, oldPoints;
    const char *total, *points;
  };
  // Each case gives old TOTAL_NUM and MACH_PNTS values and the expected new ones. The count is
  // replaced, and only the field right after the first comma survives: "7,A,B" becomes "5,A". A
  // value with no comma gains one, so "7" becomes "5,".
  for (const Case& c : {Case{"7,ABC", "4,info", "5,ABC", "0,info"}, Case{"7", "", "5,", "0,"},
                        Case{"7,A,B", "1,x,y", "5,A", "0,x"}}) {
    // A fresh root per case, so that attributes set for one case cannot carry into the next.
    root = std::make_shared<FakeRoot>("INSERT-01");
    root->attrs["SPV::MTSB_TOTAL_NUM"] = c.oldTotal;
    auto a = AddUcs(*root, "A");
    auto b = AddUcs(*root, "B");
    for (const char* e : {"E1", "E2", "E3"}) AddElectrode(*a, e);
    AddLocation(*AddElectrode(*b, "E4"), "L1");
    AddElectrode(*b, "E5")->attrs["SPV::MTSB_MACH_PNTS"] = c.oldPoints;
    ASSERT_TRUE(Utils::LoadHostTree(root));
    // Five electrodes in all: E1 to E3 under A, and E4 and E5 under B.
    EXPECT_EQ(ValueOf("INSERT-01", "SPV::MTSB_TOTAL_NUM"), Variant(c.total));
    EXPECT_EQ(ValueOf("INSERT-01", "SPV::MTSB_ECOUNT"), Variant("5"));
    EXPECT_EQ(ValueOf("E5", "SPV::MTSB_MACH_PNTS"), Variant(c.points));
    EXPECT_EQ(ValueOf("E5", "SPV::MTSB_PCOUNT"), Variant("0"));
    EXPECT_EQ(ValueOf("E5", "SPV::MKNO_PCOUNT"), Variant("0"));
    // E4 has one location, so its point count becomes 1 followed by a comma; E5 has none and gets
    // 0.
    EXPECT_EQ(ValueOf("E4", "SPV::MTSB_MACH_PNTS"), Variant("1,"));
    EXPECT_EQ(ValueOf("E4", "SPV::MKNO_PCOUNT"), Variant("1"));
    // Each electrode records the name of the UCS it sits under.
    EXPECT_EQ(ValueOf("E4", "RAVODAV::UCS"), Variant("B"));
  }
}

TEST_F(DerivedValuesTest, TheUnitNameIsMillimetresOnlyForExactlyOne) {
  // Only a factor of exactly 1.0 gives mm; 25.4, and even 0, both give inch.
  for (const auto& [units, name] : {std::pair{1.0, "mm"}, {25.4, "inch"}, {0.0, "inch"}}) {
    root->units = units;
    ASSERT_TRUE(Utils::LoadHostTree(root));
    EXPECT_EQ(ValueOf("INSERT-01", "RAVODAV::UNIT"), Variant(name)) << units;
  }
}

TEST_F(DerivedValuesTest, ANewSetUpTakesItsNamesFromTheTreeAndAnAppliedOneKeepsThem) {
  root->name = "INSERT-01 ";
  // The trailing space is kept in the stored names below, although the item key drops it.
  auto electrode = AddElectrode(*AddUcs(*root, "UCS1"), "E12 ");
  AddLocation(*electrode, "L1");
  AddLocation(*electrode, "L2");
  electrode->attrs["SPV::AGIE_FAMILYNAME"] = "FAM";
  root->attrs["SPV::INGR_IDNT_NAME"] = "ID";
  ASSERT_TRUE(Utils::LoadHostTree(root));
  // Before the set-up is applied, the family name is taken from the electrode's name as written.
  // Machine names append _1 and _2 for L1 and L2, so the attributes set above are overwritten.
  EXPECT_EQ(ValueOf("E12", "SPV::AGIE_FAMILYNAME"), Variant("E12 "));
  EXPECT_EQ(ValueOf("E12:L1", "SPV::AGIE_MACH_NAME"), Variant("E12 _1"));
  EXPECT_EQ(ValueOf("E12:L2", "SPV::AGIE_MACH_NAME"), Variant("E12 _2"));
  EXPECT_EQ(ValueOf("INSERT-01", "SPV::INGR_IDNT_NAME"), Variant("INSERT-01 "));

  // Marks the set-up as applied; the second load keeps the stored family and identity names and
  // builds machine names on FAM.
  root->attrs["RAVODAV::FLAG_NEW"] = "1";
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(ValueOf("E12", "SPV::AGIE_FAMILYNAME"), Variant("FAM"));
  EXPECT_EQ(ValueOf("E12:L2", "SPV::AGIE_MACH_NAME"), Variant("FAM_2"));
  EXPECT_EQ(ValueOf("INSERT-01", "SPV::INGR_IDNT_NAME"), Variant("ID"));
}

// A parameter that one item lacks skips only the value it would hold.
TEST_F(DerivedValuesTest, AMissingParameterDoesNotEndThePass) {
  auto ucs = AddUcs(*root, "UCS1");
  AddLocation(*AddElectrode(*ucs, "E1"), "L1");
  AddLocation(*AddElectrode(*ucs, "E2"), "L1");
  ASSERT_TRUE(Utils::LoadHostTree(root));
  for (const char* key : {"E1", "E2"}) {
    // Blanking derived values and removing some parameters outright means the passes must refill
    // the blanks while skipping only the parameters that are gone.
    ItemOf(key).Params->Item("SPV::MKNO_PCOUNT")->Value = "";
    ItemOf(key).Params->Item("RAVODAV::UCS")->Value = "";
  }
  ItemOf("E1").Params->Remove("SPV::MTSB_PCOUNT");
  ItemOf("E1").Params->Remove("SPV::AGIE_FAMILYNAME");
  ItemOf("E1").Params->Remove("RAVODAV::UCS");
  ItemOf("INSERT-01").Params->Remove("SPV::MTSB_ECOUNT");
  ItemOf("E2:L1").Params->Item("SPV::AGIE_MACH_NAME")->Value = "";
  ItemOf("INSERT-01").Params->Item("RAVODAV::UNIT")->Value = "";
  ItemOf("INSERT-01").Params->Item("RAVODAV::FLAG_NEW")->Value = "0";

  // Both passes are called directly on the altered items, without another tree load.
  Utils::InitAgieNames();
  Utils::UpdateCountsAndUnits();
  // E1 lost three parameters yet still gets its point count, so a removed parameter skips only its
  // own value.
  EXPECT_EQ(ValueOf("E1", "SPV::MKNO_PCOUNT"), Variant("1"));
  EXPECT_EQ(ValueOf("E2", "SPV::MKNO_PCOUNT"), Variant("1"));
  EXPECT_EQ(ValueOf("E2", "RAVODAV::UCS"), Variant("UCS1"));
  EXPECT_EQ(ValueOf("E2:L1", "SPV::AGIE_MACH_NAME"), Variant("E2_1"));
  EXPECT_EQ(ValueOf("INSERT-01", "RAVODAV::UNIT"), Variant("mm"));
  // The root's ECOUNT was removed, yet TOTAL_NUM is still rewritten, with two electrodes.
  EXPECT_EQ(ValueOf("INSERT-01", "SPV::MTSB_TOTAL_NUM"), Variant("2,"));
}

TEST_F(DerivedValuesTest, BurnLevelsFollowEachLocationsHeightAboveTheBurnOrigin) {
  auto electrode = AddElectrode(*AddUcs(*root, "UCS1"), "E1");
  electrode->burnUcsOrigin = HostPoint{0, 0, 100};
  electrode->attrs["RAVODAV::TOP_Z"] = 5.0;
  // A text value is accepted as well as a number.
  electrode->attrs["RAVODAV::BOTTOM_Z"] = "-2";
  for (double z : {110.0, 120.0, 130.0}) AddLocation(*electrode, "L" + std::to_string(int(z)), z);
  ASSERT_TRUE(Utils::LoadHostTree(root));
  // Worked for L110: 110 - 100 = 10 above the origin, so TopZ = 10 + 5 = 15 and BottomZ = 10 - 2 =
  // 8. Delta is 5 - (-2) = 7 for every location.
  const std::vector<std::pair<double, double>> levels = {{15, 8}, {25, 18}, {35, 28}};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string key = "E1:L" + std::to_string(110 + 10 * i);
    EXPECT_EQ(ValueOf(key, "SPARVO::TopZ"), Variant(levels[i].first)) << key;
    EXPECT_EQ(ValueOf(key, "SPARVO::BottomZ"), Variant(levels[i].second)) << key;
    EXPECT_EQ(ValueOf(key, "SPARVO::Delta"), Variant("7.0000")) << key;
  }
  // The electrode carries the same depth, formatted to four places.
  EXPECT_EQ(ValueOf("E1", "SPV::DPC_DEPTH"), Variant("7.0000"));
}

TEST_F(DerivedValuesTest, BurnLevelsAreInDocumentUnitsRoundedToFourPlaces) {
  // The document unit is 25.4 host units, so lengths come out in inches.
  root->units = 25.4;
  root->attrs["RAVODAV::FLAG_VER"] = 2.0;
  auto electrode = AddElectrode(*AddUcs(*root, "UCS1"), "E1");
  // TOP_Z is itself a length: 25.4 host units load as 1, and dz + 1 = 1 gives 1 / 25.4.
  electrode->attrs["RAVODAV::TOP_Z"] = 25.4;
  AddLocation(*electrode, "L1", 0);
  ASSERT_TRUE(Utils::LoadHostTree(root));
  // 1 / 25.4 = 0.03937..., which rounds to 0.0394 at four places.
  EXPECT_EQ(ValueOf("E1:L1", "SPARVO::TopZ"), Variant(0.0394));
}

// Without its burn UCS an electrode measures from the blank, then from the burn area; a
// location whose level cannot be computed keeps its own value, never its neighbour's.
TEST_F(DerivedValuesTest, BurnOriginFallsBackAndMissingLevelsAreNotTakenOver) {
  auto ucs = AddUcs(*root, "UCS1");
  auto blank = AddElectrode(*ucs, "BLANK");
  blank->burnUcsOrigin.reset();
  blank->blank = HostPoint{0, 0, 10};
  blank->burnArea = HostPoint{0, 0, 50};
  AddLocation(*blank, "L1", 12);
  auto area = AddElectrode(*ucs, "AREA");
  area->burnUcsOrigin.reset();
  area->burnArea = HostPoint{0, 0, 50};
  AddLocation(*area, "L1", 53);
  auto lost = AddLocation(*area, "L2", 0);
  lost->origin.reset();
  lost->attrs["SPARVO::TopZ"] = 99.0;
  auto none = AddElectrode(*ucs, "NONE");
  none->burnUcsOrigin.reset();
  AddLocation(*none, "L1", 5)->attrs["SPARVO::TopZ"] = "";
  ASSERT_TRUE(Utils::LoadHostTree(root));
  // BLANK has both a blank and a burn area, and the blank wins: 12 - 10 = 2.
  EXPECT_EQ(ValueOf("BLANK:L1", "SPARVO::TopZ"), Variant(2.0));
  // AREA falls back to its burn area: 53 - 50 = 3.
  EXPECT_EQ(ValueOf("AREA:L1", "SPARVO::TopZ"), Variant(3.0));
  // L2 has no origin, so its own 99 is kept, read back as text, rather than taking L1's 3.
  EXPECT_EQ(ValueOf("AREA:L2", "SPARVO::TopZ"), Variant("99"));
  // NONE's location had an empty TopZ and reads back as "0", while its Delta stays empty.
  EXPECT_EQ(ValueOf("NONE:L1", "SPARVO::TopZ"), Variant("0"));
  EXPECT_EQ(ValueOf("NONE:L1", "SPARVO::Delta"), Variant(""));
  // The positions pass runs for every location all the same.
  EXPECT_EQ(ValueOf("AREA:L2", "RAVODAV::FLAG_NEW"), Variant("1"));
}

}  // namespace
}  // namespace sparvo::test
