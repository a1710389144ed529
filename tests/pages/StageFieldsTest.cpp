/*
 * Tests for the electrode stage boxes at stage index 2: quantity, orbit type, orbit size, spark
 * gap and the offset derived from them. The quantity validator checks the text by machine family,
 * may clip or zero it, and locks or opens the stage's other boxes. Leaving orbit size or spark gap
 * writes their sum into the offset box. Choosing the orbit type's first entry locks the orbit
 * size. The fixture starts with Apply disabled, so each test can see whether a handler marked the
 * set-up as changed.
 */
#include "pages/StageFields.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PageFixture.h"
#include "pages/FieldRules.h"

namespace sparvo::ui::test {
namespace {

constexpr int kStage = 2;
constexpr ControlRef kQuantity{"txtElQuantity", kStage};
constexpr ControlRef kOrbitType{"cmbxElOrbType", kStage};
constexpr ControlRef kOrbitSize{"txtElOrbSize", kStage};
constexpr ControlRef kSparkGap{"txtElSparkGap", kStage};
constexpr ControlRef kOffset{"txtElOffset", kStage};

class StageFieldsTest : public ::testing::Test {
 protected:
  StageFieldsTest() {
    // Entry 1, "Circle", is selected, so the orbit size opens with the stage in the quantity
    // cases.
    controls.SetEntries(kOrbitType, {"<NONE>", "Circle", "Square"});
    controls.SelectEntry(kOrbitType, 1);
    controls.SetEnabled(kApplyButton, false);
  }

  // The stage locked as a quantity of 0 leaves it, or open.
  void SetStageLocked(bool locked) {
    for (ControlRef box : {kSparkGap, kOrbitSize, kOrbitType}) {
      controls.SetLocked(box, locked, TabOrder::FollowLock);
    }
  }

  TestTexts texts;
  FakeControls controls;
};

struct QuantityCase {
  const char* machine;
  const char* typed;
  const char* shown;  // the box afterwards
  // The validator's return value: true keeps the focus in the quantity box.
  bool cancel;
  std::string message;  // "" for none
  bool locked;          // the stage afterwards
  // Whether Apply ends up enabled.
  bool marked;
  friend std::ostream& operator<<(std::ostream& out, const QuantityCase& c) {
    return out << c.machine << " '" << c.typed << "'";
  }
};

class QuantityTest : public StageFieldsTest, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(QuantityTest, OpensOrLocksTheStage) {
  const QuantityCase& c = GetParam();
  controls.ChooseMachine(c.machine);
  controls.SetText(kQuantity, c.typed);
  EXPECT_EQ(ValidateElecQuantity(controls, kStage), c.cancel);
  EXPECT_EQ(controls.Text(kQuantity), c.shown);
  if (c.message.empty()) {
    EXPECT_TRUE(controls.messages.empty());
  } else {
    EXPECT_EQ(controls.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(controls.focus, "txtElQuantity(2)");
  }
  EXPECT_EQ(controls.Enabled(kApplyButton), c.marked);
  // Rows whose text is not a number return true without marking, and the stage locks are not
  // checked for them.
  if (c.cancel && !c.marked) return;  // a holder that is no number changes nothing else
  EXPECT_EQ(controls.Locked(kSparkGap), c.locked);
  EXPECT_EQ(controls.Locked(kOrbitType), c.locked);
  EXPECT_EQ(controls.Locked({"cmbxElMaterial", kStage}), c.locked);
  // The orbit type edit button is disabled exactly when the stage is locked.
  EXPECT_EQ(controls.Enabled({"cmdOrbtTypEd", kStage}), !c.locked);
  EXPECT_EQ(controls.Locked(kOrbitSize), c.locked);  // "Circle" is chosen: open with the stage
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Families, QuantityTest, ::testing::Values(
    // A Mitsubishi holder is 0 or 10-99, judged by its whole-number value (halves to even).
    QuantityCase{"MITSUBISHI", "5",      "0",      true,  "Invalid value entered: 5",   true,  true},
    QuantityCase{"MITSUBISHI", "0",      "0",      false, "",                           true,  true},
    QuantityCase{"MITSUBISHI", "10",     "10",     false, "",                           false, true},
    QuantityCase{"MITSUBISHI", "99",     "99",     false, "",                           false, true},
    QuantityCase{"MITSUBISHI", "100",    "0",      true,  "Invalid value entered: 100", true,  true},
    QuantityCase{"MITSUBISHI", "99.5",   "0",      true,  "Invalid value entered: 100", true,  true},
    QuantityCase{"MITSUBISHI", "9.5",    "9.5",    false, "",                           false, true},
    QuantityCase{"MITSUBISHI", " 12 ",   "12",     false, "",                           false, true},
    QuantityCase{"MITSUBISHI", "",       "",       true,  "Invalid value entered: ",    false, false},
    QuantityCase{"MITSUBISHI", "ten",    "ten",    true,  "Invalid value entered: ten", false, false},
    // Other families: any text; numbers clipped to 32000 and below 0 taken as 0.
    QuantityCase{"MAKINO",     "-3",     "0",      false, "",                           true,  true},
    QuantityCase{"INGERSOLL",  "123456", "12345",  false, "",                           false, true},
    QuantityCase{"<Standard>", "45000",  "32000",  false, "",                           false, true},
    QuantityCase{"CHARMILLES", "ten",    "ten",    false, "",                           false, true},
    QuantityCase{"MAKINO",     "",       "",       false, "",                           false, true},
    QuantityCase{"MAKINO",     "0.4",    "0",      false, "",                           true,  true}));
// clang-format on

TEST_F(StageFieldsTest, LeavingEitherBoxSetsTheOffsetToTheSum) {
  // Both validators derive the offset the same way: 0.2 + 0.15 = 0.35, and both enable Apply.
  for (auto* validate : {&ValidateElecOrbitSize, &ValidateElecSparkGap}) {
    controls.SetEnabled(kApplyButton, false);
    controls.SetText(kOffset, "");
    controls.SetText(kOrbitSize, "0.2");
    controls.SetText(kSparkGap, "0.15");
    EXPECT_FALSE(validate(controls, kStage));
    EXPECT_EQ(controls.Text(kOffset), "0.35");
    EXPECT_TRUE(controls.Enabled(kApplyButton));
  }
}

TEST_F(StageFieldsTest, OrbitSizeAloneWhenTheGapIsEmpty) {
  controls.SetText(kSparkGap, "  ");
  controls.SetText(kOrbitSize, " 0.2 ");
  // A blank gap is left out of the sum: the trimmed 0.2 alone becomes the offset.
  EXPECT_FALSE(ValidateElecOrbitSize(controls, kStage));
  EXPECT_EQ(controls.Text(kOffset), "0.2");

  controls.SetText(kOrbitSize, "");
  // An empty open orbit size is refused with focus kept, and the previous offset stays.
  EXPECT_TRUE(ValidateElecOrbitSize(controls, kStage));
  EXPECT_EQ(controls.messages, std::vector<std::string>{"Invalid value entered: "});
  EXPECT_EQ(controls.focus, "txtElOrbSize(2)");
  EXPECT_EQ(controls.Text(kOffset), "0.2");
}

TEST_F(StageFieldsTest, SparkGapAloneWhenTheOrbitSizeIsLocked) {
  controls.SetText(kOrbitSize, "0.2");
  controls.SetText(kSparkGap, "0.15");
  // An orbit type showing its first entry locks the orbit size: the offset is the gap.
  controls.SelectEntry(kOrbitType, 0);
  // The click re-reads the selection, so entry 0 locks the orbit size.
  ElecOrbitTypeClick(controls, kStage);
  EXPECT_TRUE(controls.Locked(kOrbitSize));
  EXPECT_FALSE(ValidateElecSparkGap(controls, kStage));
  // With the orbit size locked, only the gap, 0.15, makes the offset.
  EXPECT_EQ(controls.Text(kOffset), "0.15");

  controls.SetText(kSparkGap, "gap");
  // A non-number gap is refused, and the offset keeps its last value.
  EXPECT_TRUE(ValidateElecSparkGap(controls, kStage));
  EXPECT_EQ(controls.messages, std::vector<std::string>{"Invalid value entered: gap"});
  EXPECT_EQ(controls.Text(kOffset), "0.15");
}

TEST_F(StageFieldsTest, LockedBoxesNeverKeepTheFocus) {
  SetStageLocked(true);
  controls.SetText(kOffset, "1.0000");
  controls.SetText(kSparkGap, "0.3");
  controls.SetText(kOrbitSize, "0.5");
  // A number in a locked spark gap: accepted and marked, the offset kept.
  EXPECT_FALSE(ValidateElecSparkGap(controls, kStage));
  // The offset is not recomputed while the stage is locked.
  EXPECT_EQ(controls.Text(kOffset), "1.0000");
  EXPECT_TRUE(controls.Enabled(kApplyButton));
  EXPECT_FALSE(ValidateElecOrbitSize(controls, kStage));
  EXPECT_EQ(controls.Text(kOffset), "1.0000");

  // Empty locked boxes cannot be filled by the user: no message, the focus may leave.
  controls.SetText(kSparkGap, "");
  controls.SetText(kOrbitSize, "");
  // Both return false because the user cannot type into a locked box.
  EXPECT_FALSE(ValidateElecSparkGap(controls, kStage));
  EXPECT_FALSE(ValidateElecOrbitSize(controls, kStage));
  EXPECT_TRUE(controls.messages.empty());
  EXPECT_EQ(controls.focus, "");
}

TEST_F(StageFieldsTest, OrbitTypeOpensTheOrbitSizeAndMarksTheSetUp) {
  controls.SelectEntry(kOrbitType, 0);
  ElecOrbitTypeClick(controls, kStage);
  EXPECT_TRUE(controls.Locked(kOrbitSize));
  // Any orbit type click enables Apply.
  EXPECT_TRUE(controls.Enabled(kApplyButton));
  controls.SelectEntry(kOrbitType, 2);
  ElecOrbitTypeClick(controls, kStage);
  EXPECT_FALSE(controls.Locked(kOrbitSize));
  // A locked orbit type keeps the orbit size locked whatever it shows.
  controls.SetLocked(kOrbitType, true, TabOrder::FollowLock);
  // The lock on the orbit type takes precedence over its selected entry, 2 here.
  ElecOrbitTypeClick(controls, kStage);
  EXPECT_TRUE(controls.Locked(kOrbitSize));
}

}  // namespace
}  // namespace sparvo::ui::test
