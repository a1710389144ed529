/*
 * Exercises the electrode page: InitElecFrame fills the name, the material, four stages and the
 * note from the item's parameters, and SaveElecData and SaveElecDefaults write them back.
 * ApplyElecQuantity, SetOrbitSizeState and UpdateElecOffset apply per-stage rules when a field
 * changes. Controls are addressed by name and stage number, and parameter names by a prefix plus
 * the stage, built with Stage. Parameterised tables cover the quantity and offset rules for
 * several machines and decimal separators, and FakeControls records messages and focus so a
 * refusal can be checked.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "PageFixture.h"
#include "pages/CommonPages.h"

namespace sparvo::ui::test {
namespace {

// Appends the decimal stage number to the prefix, so ("RAVODAV::QUANTITY_", 2) gives
// "RAVODAV::QUANTITY_2".
std::string Stage(const char* name, int stage) {
  return std::string(name) + std::to_string(stage);
}

class ElectrodePageTest : public ::testing::Test {
 protected:
  ElectrodePageTest() : electrode(tree.Electrode("E1 ")) {
    Set(electrode, "RAVODAV::MATERIAL", "Copper ", "Graphite");
    // The four quantities are text, a 16-bit integer, text and empty text, so the load is checked
    // for each kind: "2", "0", "1" and "".
    const Variant quantities[] = {Variant("2"), Variant(std::int16_t{0}), Variant("1"),
                                  Variant("")};
    for (int n = 1; n <= 4; ++n) {
      Set(electrode, Stage("RAVODAV::QUANTITY_", n), quantities[n - 1], "1");
      // Only stage 2 gets a different orbit type, so the load's fallback for a value outside the
      // combo's entries can be checked there.
      Set(electrode, Stage("RAVODAV::ORBIT_TYPE_", n), n == 2 ? "Spiral" : "Circle", "<NONE>");
      Set(electrode, Stage("RAVODAV::MATERIAL_", n), "Copper", "Copper");
      // Orbit size and offset are stored as doubles but the spark gap as text, so the load formats
      // both kinds: 1.5 shows as "1.5000" and "0.25" as "0.2500".
      Set(electrode, Stage("RAVODAV::ORBIT_VALUE_", n), 1.5, 0.0);
      Set(electrode, Stage("RAVODAV::SPARK_GAP_", n), "0.25", 0.0);
      Set(electrode, Stage("RAVODAV::OFFSET_", n), 1.75, 0.0);
      controls.SetEntries({"cmbxElOrbType", n}, {"<NONE>", "Circle", "Square"});
    }
    // Index 0 is the electrode's own material combo, and 1 to 4 are the stages' combos.
    for (int n = 0; n <= 4; ++n) controls.SetEntries({"cmbxElMaterial", n}, {"Copper", "Graphite"});
    Set(electrode, "RAVODAV::EL_NOTE", "roughing only", "");
    // The undersize parameter's choices become the undersize combo's entries, and removing the
    // parameter makes the load report it.
    Set(electrode, "SPV::AGIE_UNDERSZ_TP", "", "", Choices({"Standard", "Fine"}));
    controls.ChooseMachine("MAKINO");
  }

  ItemTree tree;
  SPVItem& electrode;
  FakeControls controls;
};

// With stage 1 open the load recomputes the offset as spark gap plus orbit size, 0.25 + 1.5 =
// 1.75, shown unpadded, while the lock set on stage 3 beforehand survives the load and stops that
// stage's recomputation.
TEST_F(ElectrodePageTest, LoadsEveryStageAndRecomputesOpenOffsets) {
  controls.SetLocked({"txtElSparkGap", 3}, true, TabOrder::FollowLock);  // left by the last one
  InitElecFrame(controls, electrode);
  EXPECT_EQ(controls.Text({"txtElName"}), "E1 ");
  EXPECT_EQ(controls.Text({"cmbxElMaterial", 0}), "Copper");
  EXPECT_EQ(controls.Text({"txtElQuantity", 1}), "2");
  EXPECT_EQ(controls.Text({"txtElQuantity", 2}), "0");
  EXPECT_EQ(controls.Text({"txtElQuantity", 4}), "");
  EXPECT_EQ(controls.Text({"cmbxElOrbType", 1}), "Circle");
  EXPECT_EQ(controls.Text({"cmbxElOrbType", 2}), "<NONE>");  // "Spiral" is no entry: the default
  EXPECT_EQ(controls.Text({"txtElOrbSize", 1}), "1.5000");
  EXPECT_EQ(controls.Text({"txtElSparkGap", 1}), "0.2500");
  EXPECT_EQ(controls.Text({"txtElOffset", 1}), "1.75");
  EXPECT_EQ(controls.Text({"txtElOffset", 3}), "1.7500");  // locked spark gap: stored offset
  EXPECT_EQ(controls.Text({"txtElComment"}), "roughing only");
  EXPECT_EQ(controls.Entries({"cmbxAGEl_UnderSzTp"}),
            (std::vector<std::string>{"Standard", "Fine"}));
  EXPECT_TRUE(controls.messages.empty());
}

// SaveElecData stores quantities as text, orbit sizes and spark gaps as doubles with empty as 0.0,
// and the stage material as typed without trimming, while the note is trimmed. SaveElecDefaults
// then rounds each quantity to a 16-bit integer with halves going to the even neighbour, so "3.5"
// gives 4, "2.5" gives 2 and "" gives 0, and it leaves the values alone.
TEST_F(ElectrodePageTest, SavesNumbersAsDoublesAndQuantityDefaultsAsIntegers) {
  InitElecFrame(controls, electrode);
  controls.SetText({"txtElQuantity", 1}, "3.5");
  controls.SetText({"txtElQuantity", 2}, "2.5");
  controls.SetText({"txtElQuantity", 4}, "");
  controls.Choose({"cmbxElOrbType", 1}, "Square");
  controls.SetText({"cmbxElMaterial", 1}, "Tungsten ");  // typed, not chosen
  controls.SetText({"txtElOrbSize", 1}, "2");
  controls.SetText({"txtElSparkGap", 1}, "");
  controls.SetText({"txtElComment"}, "  both  ");

  SaveElecData(controls, electrode);
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::QUANTITY_1"), Variant("3.5"));
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::ORBIT_TYPE_1"), Variant("Square"));
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::MATERIAL_1"), Variant("Tungsten "));
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::ORBIT_VALUE_1"), Variant(2.0));
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::SPARK_GAP_1"), Variant(0.0));
  // The offset box still holds the "1.75" the load computed, since nothing here recomputes it.
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::OFFSET_1"), Variant(1.75));
  // The electrode material is saved from its combo entry, so the stored "Copper " comes back as
  // "Copper".
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::MATERIAL"), Variant("Copper"));
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::EL_NOTE"), Variant("both"));
  EXPECT_EQ(DefaultOf(electrode, "RAVODAV::QUANTITY_1"), Variant("1"));

  SaveElecDefaults(controls, electrode);
  EXPECT_EQ(DefaultOf(electrode, "RAVODAV::QUANTITY_1"), Variant(std::int16_t{4}));
  EXPECT_EQ(DefaultOf(electrode, "RAVODAV::QUANTITY_2"), Variant(std::int16_t{2}));
  EXPECT_EQ(DefaultOf(electrode, "RAVODAV::QUANTITY_4"), Variant(std::int16_t{0}));
  EXPECT_EQ(DefaultOf(electrode, "RAVODAV::ORBIT_VALUE_1"), Variant(2.0));
  EXPECT_EQ(DefaultOf(electrode, "RAVODAV::EL_NOTE"), Variant("both"));
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::QUANTITY_2"), Variant("2.5"));

  // A saved orbit size comes back formatted.
  InitElecFrame(controls, electrode);
  EXPECT_EQ(controls.Text({"txtElOrbSize", 1}), "2.0000");
}

// An orbit size that is no number keeps the stored 1.5, while a quantity is still saved as its
// text and only its default, which needs a number, stays "1".
TEST_F(ElectrodePageTest, NumberFieldsThatAreNoNumberKeepTheStoredValue) {
  InitElecFrame(controls, electrode);
  controls.SetText({"txtElOrbSize", 2}, "abc");
  controls.SetText({"txtElQuantity", 3}, "many");
  SaveElecData(controls, electrode);
  SaveElecDefaults(controls, electrode);
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::ORBIT_VALUE_2"), Variant(1.5));
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::QUANTITY_3"), Variant("many"));
  EXPECT_EQ(DefaultOf(electrode, "RAVODAV::QUANTITY_3"), Variant("1"));
}

// Under the MITSUBISHI machine neither the load nor either save touches the quantity boxes or
// parameters: "12" stays in the box, and stage 2 keeps its stored 0 and its default "1".
TEST_F(ElectrodePageTest, MitsubishiLeavesTheQuantitiesToTheHolderPage) {
  controls.ChooseMachine("MITSUBISHI");
  controls.SetText({"txtElQuantity", 1}, "12");
  InitElecFrame(controls, electrode);
  EXPECT_EQ(controls.Text({"txtElQuantity", 1}), "12");
  controls.SetText({"txtElQuantity", 2}, "15");
  SaveElecData(controls, electrode);
  SaveElecDefaults(controls, electrode);
  EXPECT_EQ(ValueOf(electrode, "RAVODAV::QUANTITY_2"), Variant(std::int16_t{0}));
  EXPECT_EQ(DefaultOf(electrode, "RAVODAV::QUANTITY_2"), Variant("1"));
}

// The message is the fixed text with the missing parameter's name appended directly.
TEST_F(ElectrodePageTest, AFailedUndersizeFillNamesTheAttribute) {
  TestTexts texts;
  electrode.Params->Remove("SPV::AGIE_UNDERSZ_TP");
  InitElecFrame(controls, electrode);
  EXPECT_EQ(controls.messages,
            std::vector<std::string>{"Some values do not exist in XML.ini.SPV::AGIE_UNDERSZ_TP"});
}

// closed means the stage's fields are locked and its orbit-type button is disabled; accepted is
// what ApplyElecQuantity returns; message is the first message recorded, empty when none.
struct QuantityCase {
  const char* machine;
  const char* typed;
  bool visible;
  const char* shown;  // the box afterwards
  bool closed;
  bool accepted;
  const char* message;
};
// Gives gtest a short description of each case for failure output.
void PrintTo(const QuantityCase& c, std::ostream* os) {
  *os << c.machine << " \"" << c.typed << '"' << (c.visible ? "" : " hidden");
}

class StageQuantityTest : public ::testing::TestWithParam<QuantityCase> {};

// Stage 2 starts open with "Circle" chosen. The button at index 6 belongs to the material, so
// opening or closing the stage must leave it disabled. The material combo's tab order stays Keep
// either way, and only a refusal moves the focus to the quantity box.
TEST_P(StageQuantityTest, OpensOrClosesTheStage) {
  const QuantityCase& c = GetParam();
  TestTexts texts;
  FakeControls controls;
  controls.ChooseMachine(c.machine);
  constexpr int kStage = 2;
  controls.SetEntries({"cmbxElOrbType", kStage}, {"<NONE>", "Circle"});
  controls.Choose({"cmbxElOrbType", kStage}, "Circle");
  controls.At({"txtElQuantity", kStage}).visible = c.visible;
  controls.SetEnabled({"cmdOrbtTypEd", kStage + 4}, false);
  controls.SetText({"txtElQuantity", kStage}, c.typed);

  EXPECT_EQ(ApplyElecQuantity(controls, kStage), c.accepted);
  EXPECT_EQ(controls.Text({"txtElQuantity", kStage}), c.shown);
  for (const char* name : {"txtElSparkGap", "txtElOrbSize", "cmbxElOrbType", "cmbxElMaterial"}) {
    EXPECT_EQ(controls.Locked({name, kStage}), c.closed) << name;
  }
  EXPECT_EQ(controls.tabOrders.at("cmbxElMaterial(2)"), TabOrder::Keep);
  EXPECT_EQ(controls.Enabled({"cmdOrbtTypEd", kStage}), !c.closed);
  EXPECT_FALSE(controls.Enabled({"cmdOrbtTypEd", kStage + 4}));  // the material's button
  EXPECT_EQ(controls.messages.empty() ? "" : controls.messages.front(), std::string(c.message));
  EXPECT_EQ(controls.focus, *c.message ? "txtElQuantity(2)" : "");
}

// MITSUBISHI accepts 0, which closes the stage, and numbers that round to 10 to 99; it refuses
// other numbers, resets the box to "0" and closes the stage, while empty text, non-numbers and
// hidden boxes pass unchecked. MAKINO closes the stage for any value that rounds to zero or below
// and writes "0" into the box.
INSTANTIATE_TEST_SUITE_P(
    Families, StageQuantityTest,
    ::testing::Values(
        QuantityCase{"MITSUBISHI", "0", true, "0", true, true, ""},
        QuantityCase{"MITSUBISHI", "10", true, "10", false, true, ""},
        QuantityCase{"MITSUBISHI", "55", true, "55", false, true, ""},
        QuantityCase{"MITSUBISHI", "99", true, "99", false, true, ""},
        QuantityCase{"MITSUBISHI", "5", true, "0", true, false, "Invalid value entered: 5"},
        QuantityCase{"MITSUBISHI", "100", true, "0", true, false, "Invalid value entered: 100"},
        QuantityCase{"MITSUBISHI", "-3", true, "0", true, false, "Invalid value entered: -3"},
        QuantityCase{"MITSUBISHI", "9.6", true, "9.6", false, true, ""},  // nearest is 10
        QuantityCase{"MITSUBISHI", "5", false, "5", false, true, ""},     // hidden: not refused
        QuantityCase{"MITSUBISHI", "", true, "", false, true, ""},
        QuantityCase{"MITSUBISHI", "abc", true, "abc", false, true, ""},
        QuantityCase{"MAKINO", "-2", true, "0", true, true, ""},
        QuantityCase{"MAKINO", "0.4", true, "0", true, true, ""},
        QuantityCase{"MAKINO", "0.5", true, "0", true, true, ""},  // halves to the even neighbour
        QuantityCase{"MAKINO", "2.5", true, "2.5", false, true, ""},
        QuantityCase{"MAKINO", "5", true, "5", false, true, ""},
        QuantityCase{"<Standard>", "", true, "", false, true, ""},
        QuantityCase{"AGIE (WINSTAT)", "abc", true, "abc", false, true, ""}));

// The size is locked when the first orbit type, "<NONE>", is chosen or when the type combo is
// locked; with nothing chosen it stays open, and the offset is not recomputed.
TEST(OrbitSizeStateTest, LockedByTheFirstOrbitTypeOrALockedOrbitType) {
  struct Case {
    const char* chosen;  // nullptr: no entry chosen
    bool typeLocked;
    bool sizeLocked;
  };
  for (const Case& c : {Case{"<NONE>", false, true}, Case{"Circle", false, false},
                        Case{nullptr, false, false}, Case{"Circle", true, true}}) {
    FakeControls controls;
    controls.SetEntries({"cmbxElOrbType", 1}, {"<NONE>", "Circle"});
    if (c.chosen) controls.Choose({"cmbxElOrbType", 1}, c.chosen);
    controls.SetLocked({"cmbxElOrbType", 1}, c.typeLocked, TabOrder::FollowLock);
    controls.SetText({"txtElOffset", 1}, "0.3");
    SetOrbitSizeState(controls, 1);
    EXPECT_EQ(controls.Locked({"txtElOrbSize", 1}), c.sizeLocked) << (c.chosen ? c.chosen : "none");
    EXPECT_EQ(controls.Text({"txtElOffset", 1}), "0.3");
  }
}

// An offset of "old" means the box kept the text the test put there before the update.
struct OffsetCase {
  char separator;
  const char* sparkGap;
  const char* orbitSize;
  bool orbitLocked;
  bool gapLocked;
  const char* offset;   // afterwards; "old" when left alone
  const char* message;  // the refusal, if any
};
void PrintTo(const OffsetCase& c, std::ostream* os) {
  *os << "gap \"" << c.sparkGap << "\" orbit \"" << c.orbitSize << "\" with '" << c.separator << "'"
      << (c.orbitLocked ? " orbit locked" : "") << (c.gapLocked ? " gap locked" : "");
}

class OffsetTest : public ::testing::TestWithParam<OffsetCase> {};

// The focus moves to the spark gap box only when a message is raised.
TEST_P(OffsetTest, FollowsSparkGapAndOrbitSize) {
  const OffsetCase& c = GetParam();
  Vb::ScopedDecimalSeparator separator(c.separator);
  TestTexts texts;
  FakeControls controls;
  controls.SetText({"txtElSparkGap", 1}, c.sparkGap);
  controls.SetText({"txtElOrbSize", 1}, c.orbitSize);
  controls.SetText({"txtElOffset", 1}, "old");
  controls.SetLocked({"txtElOrbSize", 1}, c.orbitLocked, TabOrder::FollowLock);
  controls.SetLocked({"txtElSparkGap", 1}, c.gapLocked, TabOrder::FollowLock);
  UpdateElecOffset(controls, 1);
  EXPECT_EQ(controls.Text({"txtElOffset", 1}), c.offset);
  EXPECT_EQ(controls.messages.empty() ? "" : controls.messages.front(), std::string(c.message));
  EXPECT_EQ(controls.focus, *c.message ? "txtElSparkGap(1)" : "");
}

// An empty or blank side is left out, so the offset copies the other box's text as it stands,
// while two numbers are summed and shown unpadded, 0.25 + 0.5 = "0.75". A locked orbit size counts
// as empty. A locked spark gap, or an orbit size that is no number, leaves the offset alone
// without a message. A spark gap that is no number in the current locale is refused even when
// locked, so "0.1" fails under the comma separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetTest,
    ::testing::Values(OffsetCase{'.', "", "0.5000", false, false, "0.5000", ""},
                      OffsetCase{'.', "", "", true, false, "", ""},
                      OffsetCase{'.', "0.2500", "", false, false, "0.2500", ""},
                      OffsetCase{'.', "0.2500", "  ", false, false, "0.2500", ""},
                      OffsetCase{'.', "0.2500", "0.5000", false, false, "0.75", ""},
                      OffsetCase{'.', " 0.25 ", "0.5", false, false, "0.75", ""},
                      OffsetCase{'.', "0.2500", "0.5000", true, false, "0.2500", ""},
                      OffsetCase{'.', "0.2500", "0.5000", false, true, "old", ""},
                      OffsetCase{'.', "0.2500", "wide", false, false, "old", ""},
                      OffsetCase{'.', "x", "0.5", false, false, "old", "Invalid value entered: x"},
                      OffsetCase{'.', "x", "0.5", false, true, "old", "Invalid value entered: x"},
                      OffsetCase{',', "0,1", "0,2", false, false, "0,3", ""},
                      OffsetCase{',', "0.1", "0,2", false, false, "old",
                                 "Invalid value entered: 0.1"}));

}  // namespace
}  // namespace sparvo::ui::test
