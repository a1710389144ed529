// The spare parameters on the page of each level: switched off by "UNUSED" in any letter case,
// skipped when missing, stored trimmed into values or defaults.

#include "pages/SpareFields.h"

#include <gtest/gtest.h>

#include "pages/PageFixture.h"

namespace sparvo::ui {
namespace {

using test::FakeControls;

// tag is the node type passed to InitSpareFields and the savers. label and box name that level's
// five spare control rows, indexed 1 to 5.
struct LevelControls {
  const char* tag;
  const char* label;
  const char* box;
};
constexpr LevelControls kLevels[] = {
    {"Component", "lblSprCom", "txtSprCom"},
    {"Electrode", "lblSprEl", "txtSprEl"},
    {"Location", "lblSprLoc", "txtSprLoc"},
};

// Spares 1-5 with the given defaults; an empty optional leaves the spare out.
SPVItem ItemWithSpares(const std::vector<std::optional<std::string>>& defaults) {
  // Each present spare n becomes parameter RAVODAV::SPARE_n with label "Outn", value "value n" and
  // the given default. An absent spare is never added, so Find returns nullptr for it.
  SPVItem item;
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    if (!defaults[i]) continue;
    const std::string name = "RAVODAV::SPARE_" + std::to_string(i + 1);
    item.Params->add(name, "Out" + std::to_string(i + 1), "value " + std::to_string(i + 1),
                     *defaults[i], nullptr, false, name);
  }
  return item;
}

TEST(SpareFields, LoadShowsTheSwitchedOnSparesAndLocksTheRest) {
  for (const LevelControls& level : kLevels) {
    SCOPED_TRACE(level.tag);
    FakeControls controls;
    // Box 2 carries a previous node's text: a switched-off spare clears it.
    controls.SetText({level.box, 2}, "old");
    controls.SetText({level.label, 3}, "Spare 3:");
    // Defaults per spare: empty stays on, "UNUSED" and "unused" switch off, spare 3 is missing,
    // and "Unused x" stays on.
    const SPVItem item = ItemWithSpares({"", "UNUSED", std::nullopt, "unused", "Unused x"});
    InitSpareFields(controls, item, level.tag);

    const struct {
      int n;
      bool locked;
      const char* label;
      const char* text;
    } expected[] = {
        {1, false, "Out1", "value 1"},  // an empty default keeps it on
        {2, true, "", ""},              // switched off
        {3, true, "Spare 3:", ""},      // missing: left as it was, locked
        {4, true, "", ""},              // small letters switch it off too
        {5, false, "Out5", "value 5"},  // only the whole word counts
    };
    for (const auto& e : expected) {
      SCOPED_TRACE(e.n);
      EXPECT_EQ(controls.Locked({level.box, e.n}), e.locked);
      EXPECT_EQ(controls.Text({level.label, e.n}), e.label);
      EXPECT_EQ(controls.Text({level.box, e.n}), e.text);
    }
  }
}

// Tags other than the three exact level names, including a lower-case "component", leave every box
// as a fresh FakeControls has it.
TEST(SpareFields, OtherNodeTypesChangeNoControl) {
  FakeControls controls;
  FakeControls untouched;
  const SPVItem item = ItemWithSpares({"", "", "", "", ""});
  for (const char* tag : {"Ucs", "component", ""}) {
    InitSpareFields(controls, item, tag);
    for (const LevelControls& level : kLevels) {
      for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(controls.Text({level.box, n}), untouched.Text({level.box, n})) << tag;
        EXPECT_EQ(controls.Locked({level.box, n}), untouched.Locked({level.box, n})) << tag;
      }
    }
  }
}

// The Data saver writes the trimmed box text into Value, and the Defaults saver writes it into
// DefaultVal. A switched-off spare keeps the field it had, and the missing spare 3 is not created.
TEST(SpareFields, SaversStoreTheSwitchedOnSparesTrimmedIntoTheirField) {
  enum class Saver { Data, Defaults };
  for (const Saver saver : {Saver::Data, Saver::Defaults}) {
    for (const LevelControls& level : kLevels) {
      SCOPED_TRACE(level.tag);
      FakeControls controls;
      SPVItem item = ItemWithSpares({"d1", "UNUSED", std::nullopt, "d4", "d5"});
      for (int n = 1; n <= 5; ++n) {
        controls.SetText({level.box, n}, "  typed " + std::to_string(n) + " ");
      }
      // The boxes are read whatever their lock.
      controls.SetLocked({level.box, 4}, true, TabOrder::FollowLock);
      if (saver == Saver::Data) {
        SaveSpareData(controls, item, level.tag);
      } else {
        SaveSpareDefaults(controls, item, level.tag);
      }
      // field reads what the saver under test writes, and other reads the field it must leave
      // alone.
      const auto field = [&](int n) {
        const auto& p = *item.Params->Item("RAVODAV::SPARE_" + std::to_string(n));
        return saver == Saver::Data ? p.Value : p.DefaultVal;
      };
      const auto other = [&](int n) {
        const auto& p = *item.Params->Item("RAVODAV::SPARE_" + std::to_string(n));
        return saver == Saver::Data ? p.DefaultVal : p.Value;
      };
      EXPECT_EQ(field(1), Variant("typed 1"));
      // Spare 2 is switched off, so neither saver replaces its stored text.
      EXPECT_EQ(field(2), saver == Saver::Data ? Variant("value 2") : Variant("UNUSED"));
      EXPECT_EQ(field(4), Variant("typed 4"));
      EXPECT_EQ(field(5), Variant("typed 5"));
      EXPECT_EQ(other(1), saver == Saver::Data ? Variant("d1") : Variant("value 1"));
      EXPECT_EQ(item.Params->Find("RAVODAV::SPARE_3"), nullptr);
    }
  }
}

TEST(SpareFields, TypingUnusedAsDefaultSwitchesTheSpareOff) {
  FakeControls controls;
  SPVItem item = ItemWithSpares({"", "", "", "", ""});
  // Saving "unused" as spare 3's default switches that spare off for the next load.
  controls.SetText({"txtSprEl", 3}, "unused");
  SaveSpareDefaults(controls, item, "Electrode");
  InitSpareFields(controls, item, "Electrode");
  EXPECT_TRUE(controls.Locked({"txtSprEl", 3}));
  EXPECT_EQ(controls.Text({"txtSprEl", 3}), "");
  controls.SetText({"txtSprEl", 3}, "later");
  SaveSpareData(controls, item, "Electrode");
  // The switched-off spare is skipped when data is saved, so the text typed later never reaches
  // Value.
  EXPECT_EQ(item.Params->Item("RAVODAV::SPARE_3")->Value, Variant("value 3"));
}

}  // namespace
}  // namespace sparvo::ui
