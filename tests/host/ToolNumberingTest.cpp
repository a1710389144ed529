// The Mitsubishi tool numbers: one running number per electrode in tree order, from 11.

#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "host/HostGlobals.h"
#include "host/MitsubishiTools.h"
#include "model/Globals.h"
#include "util/Vb.h"

namespace sparvo::test {
namespace {

class ToolNumberingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHostGlobals();
    ResetModelGlobals();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(ToolNumberingTest, EveryElectrodeTakesTheNextNumberInTreeOrder) {
  struct Case {
    const char* name;
    std::vector<UcsSpec> tree;
    std::vector<std::pair<std::string, std::int16_t>> tools;
  };
  const Case cases[] = {
      // An electrode without locations still takes its number.
      {"two UCSs",
       {{"A", {{"E1", 2}, {"E2", 0}}}, {"B", {{"E3", 1}}}},
       {{"E1:L1", 11}, {"E1:L2", 11}, {"E3:L1", 13}}},
      {"a UCS without electrodes in between",
       {{"A", {{"E1", 1}}}, {"EMPTY", {}}, {"B", {{"E2", 1}}}},
       {{"E1:L1", 11}, {"E2:L1", 12}}},
      {"host order, not name order",
       {{"B", {{"Z9", 1}, {"A1", 1}}}, {"A", {{"M5", 1}}}},
       {{"Z9:L1", 11}, {"A1:L1", 12}, {"M5:L1", 13}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    BuildItems(c.tree);
    Utils::NumberMitsubishiTools();
    for (const auto& [location, tool] : c.tools) {
      EXPECT_EQ(ToolOf(location), Variant(tool)) << location;
    }
    EXPECT_TRUE(gToolsNumbered);
  }
}

TEST_F(ToolNumberingTest, ATreeWithoutUcsNumbersNothing) {
  BuildItems({});
  Utils::NumberMitsubishiTools();
  EXPECT_TRUE(gToolsNumbered);
}

TEST_F(ToolNumberingTest, NumberedToolsAreNotNumberedAgainUntilTheFlagIsCleared) {
  BuildItems({{"A", {{"E1", 1}}}});
  Utils::NumberMitsubishiTools();
  gItems->Item(Variant("E1:L1"))->Params->Item("SPV::MTSB_TOOL")->Value = Variant("42");

  Utils::NumberMitsubishiTools();
  EXPECT_EQ(ToolOf("E1:L1"), Variant("42"));

  gToolsNumbered = false;
  Utils::NumberMitsubishiTools();
  EXPECT_EQ(ToolOf("E1:L1"), Variant(std::int16_t{11}));
}

// Tool numbers are 16-bit: the last electrode that fits takes 32767, one more fails the call.
TEST_F(ToolNumberingTest, NumbersEndAt32767) {
  for (const int electrodes : {32757, 32758}) {
    SCOPED_TRACE(electrodes);
    SetUp();
    // UCS A lists E1 over and over, so that E2 of UCS B is the last of that many electrodes.
    BuildItems({{"A", {{"E1", 0}}}, {"B", {{"E2", 1}}}});
    auto& relations = *gItems->Item(Variant("A"))->Relations;
    for (int i = 2; i < electrodes; ++i) relations.add(0, "E1");
    if (electrodes == 32757) {
      Utils::NumberMitsubishiTools();
      EXPECT_EQ(ToolOf("E2:L1"), Variant(std::int16_t{32767}));
      EXPECT_TRUE(gToolsNumbered);
    } else {
      EXPECT_THROW(Utils::NumberMitsubishiTools(), Vb::VbError);
      EXPECT_FALSE(gToolsNumbered);
    }
  }
}

TEST_F(ToolNumberingTest, ALocationWithoutTheToolParameterIsSkipped) {
  BuildItems({{"A", {{"E1", 2}, {"E2", 1}}}}, {"E1:L1"});
  Utils::NumberMitsubishiTools();
  EXPECT_FALSE(gItems->Item(Variant("E1:L1"))->Params->Find("SPV::MTSB_TOOL"));
  EXPECT_EQ(ToolOf("E1:L2"), Variant(std::int16_t{11}));
  EXPECT_EQ(ToolOf("E2:L1"), Variant(std::int16_t{12}));
  EXPECT_TRUE(gToolsNumbered);
}

}  // namespace
}  // namespace sparvo::test
