/*
 * Checks how a host-tree load turns a location's base point, steps and first matrix row into
 * motion entries, End, Start and Ini positions in document units, and Delta values, and when
 * values kept from an earlier load win. The fixture hangs location L1 under electrode E1 in UCS1.
 * Each test edits the fake location, calls Utils::LoadHostTree and reads item "E1:L1" back. Tests
 * of stored values call LoadAndStore first, then overwrite single attrs and load again.
 */
#include "host/LocationPositions.h"

#include <gtest/gtest.h>

#include "host/FakeTree.h"

namespace sparvo::test {
namespace {

// Each case puts (a00, a01) in the first row and expects degrees to four places. A component as
// small as 0.0000009 counts as zero, so (0.0000005, -0.8) gives exactly -90, and (-0.9,
// -0.0000009) gives 180 rather than -179.9999.
TEST(CAngle, IsTheDirectionOfTheFirstRowWithTheAxesSnapped) {
  struct Case {
    double a00, a01;
    const char* angle;
  };
  for (const Case& c : {Case{1, 0, "0.0000"}, Case{0, 1, "90.0000"}, Case{0, -1, "-90.0000"},
                        Case{-1, 0, "180.0000"}, Case{-0.7071068, -0.7071068, "-135.0000"},
                        Case{-0.7071068, 0.7071068, "135.0000"}, Case{0.0000005, -0.8, "-90.0000"},
                        Case{-0.9, 0.0000009, "180.0000"}, Case{-0.9, -0.0000009, "180.0000"},
                        Case{0.5, 0.8660254, "60.0000"}}) {
    HostMatrix m{};
    m[0] = {c.a00, c.a01, 0};
    EXPECT_EQ(Vb::Format(Utils::CAngle(m), "0.0000"), c.angle) << c.a00 << " " << c.a01;
  }
  // Pi is taken as 3.14159265.
  HostMatrix diagonal{};
  diagonal[0] = {1, 1, 0};
  // 45 × 3.14159265358979 / 3.14159265 ≈ 45.0000000514 lies within 1e-8 of the expected value,
  // while a plain 45 lies 5e-8 away, so the tolerance tells the two apart.
  EXPECT_NEAR(Utils::CAngle(diagonal), 45.00000005, 1e-8);
}

class LocationPositionsTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    electrode = AddElectrode(*AddUcs(*root, "UCS1"), "E1");
    location = AddLocation(*electrode, "L1");
  }

  // Loads, then applies the set-up so that the next load sees it stored.
  void LoadAndStore() {
    // Each loaded parameter is copied under its ZorName, overwriting any attr of that name, so the
    // copies read as host-stored values on the next load.
    ASSERT_TRUE(Utils::LoadHostTree(root));
    for (const auto& p : *ItemOf("E1:L1").Params) location->attrs[p->ZorName] = p->Value;
    root->attrs["RAVODAV::FLAG_NEW"] = "1";
  }

  Variant Loc(std::string_view name) { return ValueOf("E1:L1", name); }
  // A stored position comes back from the host as a number.
  double Num(std::string_view name) { return Vb::CDbl(Loc(name)); }

  std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>("INSERT-01");
  std::shared_ptr<FakeElectrode> electrode;
  std::shared_ptr<FakeLocation> location;
};

TEST_F(LocationPositionsTest, MotionWithRotationsGivesEntriesEndStartInitialAndDeltas) {
  location->base = {10, 20, 30};
  // Each step is an angle and an offset. The 45 step has no offset and becomes an entry with empty
  // points. The later X offset is not turned by it, so the path ends at (11, 20, 25).
  location->steps = {{0, {0, 0, -5}}, {45, {}}, {0, {1, 0, 0}}};
  location->matrix[0] = {0, 1, 0};
  ASSERT_TRUE(Utils::LoadHostTree(root));

  const std::vector<MotionEntry> expected = {
      {{10, 20, 30}, {10, 20, 25}, 0}, {{}, {}, 45}, {{10, 20, 25}, {11, 20, 25}, 0}};
  EXPECT_EQ(ItemOf("E1:L1").MotionList, expected);
  const std::vector<std::pair<const char*, const char*>> positions = {
      {"EndX", "11.0000"},   {"EndY", "20.0000"},   {"EndZ", "25.0000"},   {"EndCAng", "90.0000"},
      {"StartX", "10.0000"}, {"StartY", "20.0000"}, {"StartZ", "30.0000"}, {"StartCAng", "90.0000"},
      {"IniX", "10.0000"},   {"IniY", "20.0000"},   {"IniZ", "30.0000"},   {"IniCAng", "90.0000"}};
  for (const auto& [name, value] : positions) {
    EXPECT_EQ(Loc(std::string("SPARVO::") + name), Variant(value)) << name;
  }
  // Deltas here are EndX − StartX = 11 − 10 = 1 and StartZ − EndZ = 30 − 25 = 5. Deltas are
  // numbers, while positions are formatted text.
  EXPECT_EQ(Loc("SPV::MKNO_DeltaX"), Variant(1.0));
  EXPECT_EQ(Loc("SPV::MKNO_DeltaY"), Variant(0.0));
  EXPECT_EQ(Loc("SPV::MKNO_DeltaZ"), Variant(5.0));
  EXPECT_EQ(Loc("SPV::MKNO_DeltaCAng"), Variant(0.0));
  EXPECT_EQ(Loc("SPV::DPC_A_DEG"), Variant("90.0000"));
  EXPECT_EQ(Loc("RAVODAV::FLAG_NEW"), Variant("1"));
}

TEST_F(LocationPositionsTest, AnInvalidMotionListsNothingButTheEndFollowsItsSteps) {
  location->base = {10, 20, 30};
  location->steps = {{0, {0, 0, -5}}, {90, {}}};
  location->motionValid = false;
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_TRUE(ItemOf("E1:L1").MotionList.empty());
  EXPECT_EQ(Loc("SPARVO::EndZ"), Variant("25.0000"));
}

TEST_F(LocationPositionsTest, WithoutStepsTheEndIsTheStartAndNothingTravels) {
  location->base = {1, 2, 3};
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_TRUE(ItemOf("E1:L1").MotionList.empty());
  EXPECT_EQ(Loc("SPARVO::EndX"), Loc("SPARVO::StartX"));
  EXPECT_EQ(Loc("SPARVO::EndZ"), Variant("3.0000"));
  for (const char* d : {"X", "Y", "Z", "CAng"}) {
    EXPECT_EQ(Loc(std::string("SPV::MKNO_Delta") + d), Variant(0.0)) << d;
  }
}

// A stored location keeps the user's start and initial positions unless its end moved in the
// host by more than 0.001.
TEST_F(LocationPositionsTest, OnlyAMovedEndResetsTheStoredStart) {
  struct Case {
    const char* end;  // the stored end that differs from the host's 11, 20, 25
    Variant stored;
    bool moved;
  };
  // The threshold is 0.001 between the stored end and the host end. Differences of 0.0005 and
  // 0.0009 keep the stored start, and 0.002 resets it. An empty or non-numeric stored end counts
  // as moved.
  for (const Case& c :
       {Case{"SPARVO::EndX", "11.0005", false}, Case{"SPARVO::EndX", "10.9991", false},
        Case{"SPARVO::EndX", "11.0020", true}, Case{"SPARVO::EndX", "10.9980", true},
        Case{"SPARVO::EndX", "", true}, Case{"SPARVO::EndX", "near", true},
        Case{"SPARVO::EndY", "20.0020", true}, Case{"SPARVO::EndZ", "24.9980", true},
        Case{"SPARVO::EndZ", "25.0009", false}}) {
    location->base = {10, 20, 30};
    // The single step moves X by 1 and Z by -5, giving the host end (11, 20, 25) that every case
    // compares with.
    location->steps = {{0, {1, 0, -5}}};
    LoadAndStore();
    location->attrs[c.end] = c.stored;
    location->attrs["SPARVO::StartX"] = "7.0000";
    location->attrs["SPARVO::IniX"] = "8.0000";
    ASSERT_TRUE(Utils::LoadHostTree(root));
    SCOPED_TRACE(std::string(c.end) + " " + c.stored.text());
    // A reset start comes back as the host's formatted text, and a kept one as the stored number,
    // hence Num.
    if (c.moved) {
      EXPECT_EQ(Loc("SPARVO::StartX"), Variant("10.0000"));
      EXPECT_EQ(Loc("SPARVO::IniX"), Variant("10.0000"));
    } else {
      EXPECT_EQ(Num("SPARVO::StartX"), 7);
      EXPECT_EQ(Num("SPARVO::IniX"), 8);
    }
    EXPECT_EQ(Loc("SPARVO::EndX"), Variant("11.0000"));
    // DeltaX uses whichever start survives: 11 − 10 = 1 after a reset, and 11 − 7 = 4 when the
    // stored 7 stays.
    EXPECT_EQ(Loc("SPV::MKNO_DeltaX"), Variant(c.moved ? 1.0 : 4.0));
  }
}

// The stored end is in document units: an inch document compares it with the host's end
// divided by the unit.
TEST_F(LocationPositionsTest, AnUnmovedLocationOfAnInchDocumentKeepsItsStart) {
  // Host end X 254 at 25.4 is 10 inches. Stored EndX 254 counts as the same end, so the stored
  // StartX stays and reads back as 127 / 25.4 = 5.
  root->units = 25.4;
  root->attrs["RAVODAV::FLAG_NEW"] = "1";
  location->base = {254, 0, 0};
  location->attrs = {{"RAVODAV::FLAG_NEW", "1"},
                     {"SPARVO::EndX", 254.0},
                     {"SPARVO::EndY", 0.0},
                     {"SPARVO::EndZ", 0.0},
                     {"SPARVO::StartX", 127.0}};
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(Loc("SPARVO::EndX"), Variant("10.0000"));
  EXPECT_EQ(Num("SPARVO::StartX"), 5);
}

TEST_F(LocationPositionsTest, TheInitialPositionIsRaisedToTheStart) {
  location->base = {0, 0, 30};
  LoadAndStore();
  // A stored IniZ of 25, below the start's 30, comes back as 30. Above the start, 35 is kept.
  location->attrs["SPARVO::IniZ"] = "25.0000";
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(Num("SPARVO::IniZ"), 30);
  location->attrs["SPARVO::IniZ"] = "35.0000";
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(Num("SPARVO::IniZ"), 35);
}

TEST_F(LocationPositionsTest, PositionsAreInDocumentUnitsWithTheLocaleSeparator) {
  Vb::ScopedDecimalSeparator comma(',');
  root->units = 25.4;
  location->base = {25.4, 0, 254};
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(Loc("SPARVO::StartZ"), Variant("10,0000"));
  EXPECT_EQ(Loc("SPARVO::StartX"), Variant("1,0000"));
  // Motion points stay in host units.
  location->steps = {{0, {0, 0, -25.4}}};
  ASSERT_TRUE(Utils::LoadHostTree(root));
  // The -25.4 step leaves the motion point at 254 − 25.4 = 228.6 host units, while EndZ shows
  // 228.6 / 25.4 = 9. The parentheses keep the braced point one macro argument.
  EXPECT_EQ(ItemOf("E1:L1").MotionList.front().ToPoint, (HostPoint{25.4, 0, 228.6}));
  EXPECT_EQ(Loc("SPARVO::EndZ"), Variant("9,0000"));
}

TEST_F(LocationPositionsTest, EmptyMachineValuesTakeTheDerivedOnesAndStoredOnesStay) {
  // An empty MTSB_EndZ takes the electrode's BOTTOM_Z as a number. The stored DPC_A_DEG "12" stays
  // as text rather than the derived angle.
  electrode->attrs["RAVODAV::BOTTOM_Z"] = "-2";
  location->attrs["SPV::DPC_A_DEG"] = "12";
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(Loc("SPV::MTSB_EndZ"), Variant(-2.0));
  EXPECT_EQ(Loc("SPV::DPC_A_DEG"), Variant("12"));
  location->attrs["SPV::MTSB_EndZ"] = "4";
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(Loc("SPV::MTSB_EndZ"), Variant("4"));
}

// Without a base point or a placement nothing is made up: the stored values stay.
TEST_F(LocationPositionsTest, AHostThatGivesNoMotionOrPlacementLeavesTheStoredValues) {
  // With no motion and no origin, the stored attrs come back untouched, including the CAng text,
  // and FLAG_NEW is still set.
  location->hasMotion = false;
  location->origin.reset();
  for (const char* name : {"SPARVO::EndX", "SPARVO::StartX", "SPARVO::EndCAng"}) {
    location->attrs[name] = "5";
  }
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(Num("SPARVO::EndX"), 5);
  EXPECT_EQ(Num("SPARVO::StartX"), 5);
  EXPECT_EQ(Loc("SPARVO::EndCAng"), Variant("5"));
  EXPECT_TRUE(ItemOf("E1:L1").MotionList.empty());
  EXPECT_EQ(Loc("RAVODAV::FLAG_NEW"), Variant("1"));
}

}  // namespace
}  // namespace sparvo::test
