/*
 * Checks Utils::SaveItemsToHost against a fake tree. A first LoadHostTree fills gItems and
 * gReportItems, a test edits parameter values, and the save writes them into the fake nodes'
 * attrs. With false the item parameters are written; with true only the report item reaches the
 * component. The checks cover conversion to host units, locale separators, the version and new
 * flags, which nodes are written how often, and a save that goes on past a failed write but then
 * returns false.
 */
#include "host/WriteBack.h"

#include <gtest/gtest.h>

#include "host/FakeTree.h"

namespace sparvo::test {
namespace {

class WriteBackTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    ucs = AddUcs(*root, "UCS1");
    electrode = AddElectrode(*ucs, "E1");
    location = AddLocation(*electrode, "L1", 40);
    location->base = {1, 2, 40};
    location->steps = {{0, {0, 0, -5}}, {30, {}}};
  }

  std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>("INSERT-01");
  std::shared_ptr<FakeUcs> ucs;
  std::shared_ptr<FakeElectrode> electrode;
  std::shared_ptr<FakeLocation> location;
};

// Every value read back after a write-back is the value that was written, in any unit and locale.
TEST_F(WriteBackTest, ReloadingWhatWasWrittenGivesTheSameValues) {
  struct Case {
    double units;
    char separator;
  };
  // A unit of 0 is one of the cases, and the round trip is expected to hold there as well.
  for (const Case& c : {Case{1.0, '.'}, Case{25.4, '.'}, Case{25.4, ','}, Case{0, ','}}) {
    SCOPED_TRACE(std::to_string(c.units) + c.separator);
    Vb::ScopedDecimalSeparator separator(c.separator);
    // Each case starts from a new root holding the same UCS, while the electrode and location
    // attrs are reset by hand below.
    root = std::make_shared<FakeRoot>("INSERT-01");
    root->units = c.units;
    root->children = {ucs};
    location->attrs.clear();
    // Stored before data version 1: in millimetres whatever the unit.
    electrode->attrs = {
        {"RAVODAV::ORBIT_VALUE_1", 254.0}, {"RAVODAV::SPARK_GAP_1", 0.5}, {"RAVODAV::TOP_Z", 4.0}};
    ASSERT_TRUE(Utils::LoadHostTree(root));
    // The user's changes.
    const std::string sep(1, c.separator);
    ItemOf("E1").Params->Item("RAVODAV::ORBIT_VALUE_1")->Value = "12" + sep + "5";
    ItemOf("E1").Params->Item("RAVODAV::MATERIAL")->Value = "Graphite";
    ItemOf("E1:L1").Params->Item("SPARVO::IniZ")->Value = "50" + sep + "25";
    gReportItems->Item(Variant("SPVReport"))->Params->Item("ZORRPRT::CUSTOMER")->Value = "ACME";
    ASSERT_TRUE(Utils::SaveItemsToHost(false));
    ASSERT_TRUE(Utils::SaveItemsToHost(true));

    // The parameters are recorded in collection order, so the reload can be compared position by
    // position.
    std::vector<std::pair<std::string, Variant>> written;
    for (const auto& item : *gItems) {
      for (const auto& p : *item->Params)
        written.push_back({item->ItemName + p->ZorName, p->Value});
    }
    ASSERT_TRUE(Utils::LoadHostTree(root));
    std::size_t i = 0;
    for (const auto& item : *gItems) {
      for (const auto& p : *item->Params) {
        // Stops before indexing past the record if the reload has more parameters.
        ASSERT_LT(i, written.size());
        const auto& [name, value] = written[i++];
        EXPECT_EQ(item->ItemName + p->ZorName, name);
        // Held as a number or as its text: the same number either way.
        if (Vb::IsNumeric(value) && !value.isEmpty()) {
          EXPECT_NEAR(Vb::CDbl(p->Value), Vb::CDbl(value), 1e-9) << name;
        } else {
          EXPECT_EQ(p->Value, value) << name;
        }
      }
    }
    EXPECT_EQ(i, written.size());
    EXPECT_NEAR(Vb::CDbl(ValueOf("E1:L1", "SPARVO::IniZ")), 50.25, 1e-9);
    EXPECT_NEAR(Vb::CDbl(ValueOf("E1", "RAVODAV::ORBIT_VALUE_1")), 12.5, 1e-9);
    // The spark gap stored before data version 1 comes back as the same 0.5 after the round trip.
    EXPECT_NEAR(Vb::CDbl(ValueOf("E1", "RAVODAV::SPARK_GAP_1")), 0.5, 1e-9);
    EXPECT_EQ(ValueOf("E1", "RAVODAV::MATERIAL"), Variant("Graphite"));
    EXPECT_EQ(gReportItems->Item(Variant("SPVReport"))->Params->Item("ZORRPRT::CUSTOMER")->Value,
              Variant("ACME"));
    EXPECT_EQ(gFlagVer, 2);
  }
}

TEST_F(WriteBackTest, LengthsAreWrittenInHostUnits) {
  Vb::ScopedDecimalSeparator comma(',');
  root->units = 25.4;
  ASSERT_TRUE(Utils::LoadHostTree(root));
  ItemOf("E1").Params->Item("RAVODAV::TOP_Z")->Value = 10.0;
  // "10,5" is read with the comma separator as 10.5, then written as 10.5 × 25.4 = 266.7.
  ItemOf("E1").Params->Item("RAVODAV::BOTTOM_Z")->Value = "10,5";
  ASSERT_TRUE(Utils::SaveItemsToHost(false));
  EXPECT_EQ(electrode->attrs["RAVODAV::TOP_Z"], Variant(254.0));
  EXPECT_NEAR(electrode->attrs["RAVODAV::BOTTOM_Z"].number(), 266.7, 1e-9);
  // Text that is not a length is written as held, with the locale separator the load gave it.
  EXPECT_EQ(location->attrs["SPARVO::StartCAng"], Variant("0,0000"));
  EXPECT_EQ(root->attrs["RAVODAV::FLAG_VER"], Variant(std::int16_t{2}));
  EXPECT_EQ(root->attrs["RAVODAV::FLAG_NEW"], Variant("1"));
  EXPECT_EQ(location->attrs["RAVODAV::FLAG_NEW"], Variant("1"));
  // Nothing is written to the UCS node.
  EXPECT_EQ(ucs->writes, 0);
}

TEST_F(WriteBackTest, TheReportFlagWritesOnlyTheReportItemToTheComponent) {
  ASSERT_TRUE(Utils::LoadHostTree(root));
  gReportItems->Item(Variant("SPVReport"))->Params->Item("ZORRPRT::DATE")->Value = "today";
  ASSERT_TRUE(Utils::SaveItemsToHost(true));
  EXPECT_EQ(root->attrs["ZORRPRT::DATE"], Variant("today"));
  EXPECT_EQ(root->attrs["RAVODAV::FLAG_VER"], Variant(std::int16_t{2}));
  // Exactly three writes reach the component, and none reach the electrode or location.
  EXPECT_EQ(root->writes, 3);
  EXPECT_EQ(electrode->writes + location->writes, 0);
}

// An empty length is no failure; words in a length are, and are written as they are.
TEST_F(WriteBackTest, EmptyLengthsAreWrittenEmptyAndWordsFail) {
  root->units = 25.4;
  ASSERT_TRUE(Utils::LoadHostTree(root));
  // An empty string and an empty Variant are written back as they are, and the save still
  // succeeds.
  ItemOf("E1").Params->Item("RAVODAV::TOP_Z")->Value = "";
  ItemOf("E1").Params->Item("RAVODAV::BOTTOM_Z")->Value = Variant();
  ASSERT_TRUE(Utils::SaveItemsToHost(false));
  EXPECT_EQ(electrode->attrs["RAVODAV::TOP_Z"], Variant(""));
  EXPECT_EQ(electrode->attrs["RAVODAV::BOTTOM_Z"], Variant());

  ItemOf("E1").Params->Item("RAVODAV::TOP_Z")->Value = "deep";
  EXPECT_FALSE(Utils::SaveItemsToHost(false));
  EXPECT_EQ(electrode->attrs["RAVODAV::TOP_Z"], Variant("deep"));
}

TEST_F(WriteBackTest, AFailedWriteIsSkippedAndReported) {
  ASSERT_TRUE(Utils::LoadHostTree(root));
  electrode->refused = {"RAVODAV::TOP_Z"};
  ItemOf("E1:L1").Params->Item("SPARVO::IniX")->Value = "3";
  // The refused TOP_Z fails the save, yet IniX is written as the number 3 and BOTTOM_Z is written
  // too.
  EXPECT_FALSE(Utils::SaveItemsToHost(false));
  EXPECT_EQ(location->attrs["SPARVO::IniX"], Variant(3.0));
  EXPECT_TRUE(electrode->attrs.count("RAVODAV::BOTTOM_Z"));

  // Without the component's item the rest is still written.
  electrode->refused.clear();
  gItems->Remove("INSERT-01");
  root->attrs.clear();
  // The save fails and the root gets nothing, while the location keeps its written IniX.
  EXPECT_FALSE(Utils::SaveItemsToHost(false));
  EXPECT_TRUE(root->attrs.empty());
  EXPECT_EQ(location->attrs["SPARVO::IniX"], Variant(3.0));
}

}  // namespace
}  // namespace sparvo::test
