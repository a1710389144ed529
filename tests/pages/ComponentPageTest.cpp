/*
 * Exercises the component page's InitCompFrame, SaveCompData and SaveCompDefaults against an item
 * tree and fake controls. The fixture stores material, note and version parameters with values and
 * defaults, fills the version combo and picks the "<Standard>" machine. Each test then loads the
 * page, edits the controls, saves, and reads the parameters back through ValueOf and DefaultOf.
 * The load must come first, since the saves read what the controls hold.
 */
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "pages/CommonPages.h"

namespace sparvo::ui::test {
namespace {

class ComponentPageTest : public ::testing::Test {
 protected:
  // The name keeps its two trailing spaces, and the first test checks that both name boxes show it
  // untrimmed.
  ComponentPageTest() : component(tree.Component("Housing  ")) {
    // The stored "Steel " with its trailing space still loads as the "Steel" entry, while a later
    // test shows that the lowercase "steel" does not match.
    Set(component, "RAVODAV::MATERIAL", "Steel ", "Copper", Choices({"Copper", "Steel", "Brass"}));
    Set(component, "RAVODAV::NOTE", "first set-up", "");
    Set(component, "SPV::MTSB_EPX_VER", "*.NC", "Default");
    controls.SetEntries({"cmbxMTBSWP_Ver"}, {"Default", "*.EPX version 1,0", "*.NC"});
    controls.ChooseMachine("<Standard>");
  }

  // Declared before component, so the tree already exists when the constructor takes the reference
  // from it.
  ItemTree tree;
  SPVItem& component;
  FakeControls controls;
};

// A data save trims the note, while a default save writes the chosen material and stores a blank
// note as "" without touching the stored values.
TEST_F(ComponentPageTest, LoadsSavesAndSavesAsDefault) {
  InitCompFrame(controls, component);
  EXPECT_EQ(controls.Text({"txtComp", 1}), "Housing  ");
  EXPECT_EQ(controls.Text({"txtComp", 2}), "Housing  ");
  EXPECT_EQ(controls.Entries({"cmbxCompMaterial"}),
            (std::vector<std::string>{"Copper", "Steel", "Brass"}));
  EXPECT_EQ(controls.Text({"cmbxCompMaterial"}), "Steel");
  EXPECT_EQ(controls.Text({"txtComp", 0}), "first set-up");
  EXPECT_EQ(controls.Text({"cmbxMTBSWP_Ver"}), "*.NC");

  controls.Choose({"cmbxCompMaterial"}, "Brass");
  controls.SetText({"txtComp", 0}, "  second  ");
  controls.Choose({"cmbxMTBSWP_Ver"}, "Default");
  SaveCompData(controls, component);
  EXPECT_EQ(ValueOf(component, "RAVODAV::MATERIAL"), Variant("Brass"));
  EXPECT_EQ(ValueOf(component, "RAVODAV::NOTE"), Variant("second"));
  EXPECT_EQ(ValueOf(component, "SPV::MTSB_EPX_VER"), Variant("*.NC"));  // its own page saves it
  EXPECT_EQ(DefaultOf(component, "RAVODAV::MATERIAL"), Variant("Copper"));

  controls.Choose({"cmbxCompMaterial"}, "Steel");
  controls.SetText({"txtComp", 0}, "   ");
  SaveCompDefaults(controls, component);
  EXPECT_EQ(DefaultOf(component, "RAVODAV::MATERIAL"), Variant("Steel"));
  EXPECT_EQ(DefaultOf(component, "RAVODAV::NOTE"), Variant(""));
  EXPECT_EQ(ValueOf(component, "RAVODAV::MATERIAL"), Variant("Brass"));
}

// Under the AGIE machine the load leaves the material combo at "GR2" and the save keeps the stored
// "Steel ", while the note is still loaded.
TEST_F(ComponentPageTest, AgieLeavesTheMaterialToItsOwnPage) {
  controls.ChooseMachine(" AGIE (WINSTAT) ");
  controls.SetEntries({"cmbxCompMaterial"}, {"GR1", "GR2"});
  controls.Choose({"cmbxCompMaterial"}, "GR2");
  InitCompFrame(controls, component);
  EXPECT_EQ(controls.Text({"cmbxCompMaterial"}), "GR2");
  EXPECT_EQ(controls.Text({"txtComp", 0}), "first set-up");
  SaveCompData(controls, component);
  EXPECT_EQ(ValueOf(component, "RAVODAV::MATERIAL"), Variant("Steel "));
}

// A stored material that is no entry shows the default instead, and when the default is no entry
// either, the combo shows nothing.
TEST_F(ComponentPageTest, MaterialFallsBackToTheDefaultThenToNoEntry) {
  struct Case {
    const char* value;
    const char* defaultVal;
    const char* shown;
  };
  for (const Case& c : {Case{"steel", "Copper", "Copper"}, Case{"Iron", "Wood", ""}}) {
    SCOPED_TRACE(c.value);
    auto material = component.Params->Item("RAVODAV::MATERIAL");
    material->Value = c.value;
    material->DefaultVal = c.defaultVal;
    controls.Choose({"cmbxMTBSWP_Ver"}, "Default");
    InitCompFrame(controls, component);
    EXPECT_EQ(controls.Text({"cmbxCompMaterial"}), c.shown);
    SaveCompData(controls, component);
    // With nothing chosen, the save keeps what was stored rather than emptying it.
    EXPECT_EQ(ValueOf(component, "RAVODAV::MATERIAL"), Variant(*c.shown ? c.shown : c.value));
  }
}

// Loading an item without these parameters clears what the previous item left in the note and
// version controls, and the save reports success without adding any parameter.
TEST_F(ComponentPageTest, MissingParametersShowNothingAndSaveNothing) {
  controls.SetText({"txtComp", 0}, "the previous component's comment");
  controls.Choose({"cmbxMTBSWP_Ver"}, "Default");
  SPVItem& bare = tree.Add("", "Bare", "Bare");
  InitCompFrame(controls, bare);
  EXPECT_EQ(controls.Text({"txtComp", 0}), "");
  EXPECT_EQ(controls.SelectedEntry({"cmbxMTBSWP_Ver"}), -1);
  EXPECT_TRUE(SaveCompData(controls, bare));
  EXPECT_EQ(bare.Params->Count(), 0);
}

}  // namespace
}  // namespace sparvo::ui::test
