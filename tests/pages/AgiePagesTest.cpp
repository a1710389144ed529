// The "AGIE (WINSTAT)" pages over the binding interpreter: load, save and Save As Default of
// each page, the option groups by code, the workpiece box, and the location's space-track
// presets and bath fall-back.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PageFixture.h"
#include "pages/AgieFields.h"
#include "pages/AgiePages.h"

namespace sparvo::ui::test {
namespace {

// One row of a round trip: the attribute, what the item holds, what the box then shows, what is
// typed instead, and what the save stores.
struct TextRow {
  ControlRef box;
  const char* attribute;
  // The Variant type of the stored value does not decide the shown format. The field does: a
  // distance shows "12.5" as it is, while a dimension shows "12.5000".
  Variant stored;
  const char* shown;
  const char* typed;
  // Formatted fields store the typed number formatted, such as "3" saved as "3.0000". Plain fields
  // and text that is no number ("abc", "") are stored exactly as typed.
  Variant saved;
};

// The default of every row is set to "9", a marker value. ExpectSaved uses it to prove that a save
// leaves the other property untouched.
void LoadRows(SPVItem& item, const std::vector<TextRow>& rows) {
  for (const TextRow& row : rows) Set(item, row.attribute, row.stored, Variant("9"));
}

void ExpectShown(const FakeControls& controls, const std::vector<TextRow>& rows) {
  for (const TextRow& row : rows) {
    EXPECT_EQ(controls.Text(row.box), row.shown) << row.attribute;
  }
}

void Type(FakeControls& controls, const std::vector<TextRow>& rows) {
  for (const TextRow& row : rows) controls.SetText(row.box, row.typed);
}

// defaults picks which property the save should have written: DefaultOf for Save As Default,
// ValueOf for a plain save. The other property must still hold the "9" marker.
void ExpectSaved(const SPVItem& item, const std::vector<TextRow>& rows, bool defaults) {
  for (const TextRow& row : rows) {
    EXPECT_EQ(defaults ? DefaultOf(item, row.attribute) : ValueOf(item, row.attribute), row.saved)
        << row.attribute;
    // The other property is left as it was.
    EXPECT_EQ(defaults ? ValueOf(item, row.attribute) : DefaultOf(item, row.attribute),
              Variant("9"))
        << row.attribute;
  }
}

// One component, one electrode E1 and three locations L1 to L3. The electrode refers to the
// locations through relations, in that order.
class AgiePagesTest : public ::testing::Test {
 protected:
  AgiePagesTest()
      : component(tree.Component()),
        electrode(tree.Electrode("E1")),
        locations{&tree.Location("E1", "L1"), &tree.Location("E1", "L2"),
                  &tree.Location("E1", "L3")} {
    controls.ChooseMachine("AGIE (WINSTAT)");
    std::int16_t ordinal = 0;
    for (SPVItem* location : locations) {
      // Ordinals count up from 0 and each name is prefixed with "E1:". RenameMachiningNames
      // numbers the locations in this order, as FAM_1 to FAM_3.
      electrode.Relations->add(ordinal++, "E1:" + location->ItemName);
    }
  }

  // No measurement: the stored dimensions are shown.
  static std::optional<WorkpieceBox> NoBox() { return std::nullopt; }

  TestTexts texts;
  ItemTree tree;
  // Both are references into tree. tree is declared above them, so it is built before these
  // initializers bind to its items.
  SPVItem& component;
  SPVItem& electrode;
  std::vector<SPVItem*> locations;
  FakeControls controls;
};

// ---------------------------------------------------------------------------------------------
// Workpiece page.

// clang-format off
const std::vector<TextRow> kWorkpieceRows = {
    {{"txtAGWP_Dist", 0}, "SPV::AGIE_DIST_MEASURE_X", Variant("12.5"), "12.5", "3", Variant("3.0000")},
    {{"txtAGWP_Dist", 1}, "SPV::AGIE_DIST_MEASURE_Y", Variant(-2.0), "-2", "", Variant("")},
    {{"txtAGWP_Dist", 2}, "SPV::AGIE_DIST_MEASURE_Z", Variant(""), "", "abc", Variant("abc")},
    {{"txtAGWP_DistRot"}, "SPV::AGIE_DIST_MEASURE_C", Variant("45"), "45", "90.5", Variant("90.5000")},
    {{"txtAGWP_Dim", 0}, "SPV::AGIE_WRK_PIECE_DIM_X", Variant("12.5"), "12.5000", "100", Variant("100.0000")},
    {{"txtAGWP_Dim", 1}, "SPV::AGIE_WRK_PIECE_DIM_Y", Variant(50.0), "50.0000", "50", Variant("50.0000")},
    {{"txtAGWP_Dim", 2}, "SPV::AGIE_WRK_PIECE_DIM_Z", Variant("x"), "x", "30", Variant("30.0000")},
    {{"txtAGWP_Corner", 0}, "SPV::AGIE_FR_COORD_X", Variant("1.25"), "1.25", "1.25", Variant("1.2500")},
    {{"txtAGWP_Corner", 1}, "SPV::AGIE_FR_COORD_Y", Variant("0"), "0", "-3", Variant("-3.0000")},
    {{"txtAGWP_Corner", 2}, "SPV::AGIE_FR_COORD_Z", Variant("40"), "40", "40", Variant("40.0000")},
    {{"txtAGWP_RetLvlZ"}, "SPV::AGIE_RET_LEV_Z", Variant("10"), "10.0000", "12", Variant("12.0000")},
    {{"txtAGWP_PoolLvl"}, "SPV::AGIE_BATH_HGT_Z", Variant(7.5), "7.5000", "8", Variant("8.0000")},
    // The count is stored as typed.
    {{"txtAGWP_WrkPcsNum"}, "SPV::AGIE_NO_WRK_PIECE", Variant("2"), "2", "3.0", Variant("3.0")},
};
// clang-format on

class WorkpiecePageTest : public AgiePagesTest {
 protected:
  // " Steel " has spaces around it and still loads as the "Steel" entry. RET_LEV "2" and
  // BATH_HGT_REL 3.0 use codes from 1 and select options 1 and 2. BATH_POOL 0 uses codes from 0
  // and selects option 0, the no-liquid option.
  WorkpiecePageTest() {
    LoadRows(component, kWorkpieceRows);
    Set(component, "SPV::AGIE_MATERIAL", " Steel ", "Copper", Choices({"Copper", "Steel"}));
    // The quality target has no value list (nullptr). The load still shows the stored "VDI 30" in
    // its combo.
    Set(component, "SPV::AGIE_QLT_TRG", "VDI 30", "VDI 24", nullptr);
    Set(component, "SPV::AGIE_RET_LEV", "2", "1");
    Set(component, "SPV::AGIE_BATH_POOL", std::int16_t{0}, "1");
    Set(component, "SPV::AGIE_BATH_HGT_REL", 3.0, "1");
    controls.SetEntries({"cmbxAGWP_QltyTrgt"}, {"VDI 24", "VDI 30"});
  }
};

TEST_F(WorkpiecePageTest, LoadsSavesAndSavesAsDefault) {
  // NoBox measures nothing, so the dimension boxes show the stored sizes.
  InitAgieCompFrame(controls, component, NoBox);
  ExpectShown(controls, kWorkpieceRows);
  EXPECT_EQ(controls.Entries({"cmbxCompMaterial"}), (std::vector<std::string>{"Copper", "Steel"}));
  EXPECT_EQ(controls.Text({"cmbxCompMaterial"}), "Steel");
  EXPECT_EQ(controls.Text({"cmbxAGWP_QltyTrgt"}), "VDI 30");
  EXPECT_EQ(controls.SelectedOption("optAGWP_RetLvl"), 1);
  EXPECT_EQ(controls.SelectedOption("optAGWP_PoolLiq"), 0);
  EXPECT_EQ(controls.SelectedOption("optAGWP_PoolFrom"), 2);
  // Without liquid the origin and the level are closed.
  EXPECT_FALSE(controls.Enabled({"optAGWP_PoolFrom", 1}));
  EXPECT_FALSE(controls.Enabled({"txtAGWP_PoolLvl"}));
  EXPECT_TRUE(controls.messages.empty());

  Type(controls, kWorkpieceRows);
  controls.Choose({"cmbxCompMaterial"}, "Copper");
  controls.SelectOption("optAGWP_RetLvl", 0);
  controls.SelectOption("optAGWP_PoolLiq", 1);
  controls.SelectOption("optAGWP_PoolFrom", 1);
  // The chosen options are stored as codes: RetLvl option 0 as 1, PoolLiq option 1 as 1, and
  // PoolFrom option 1 as 2. Each is stored as int16.
  EXPECT_TRUE(SaveAgieCompData(controls, component));
  ExpectSaved(component, kWorkpieceRows, false);
  EXPECT_EQ(ValueOf(component, "SPV::AGIE_MATERIAL"), Variant("Copper"));
  EXPECT_EQ(ValueOf(component, "SPV::AGIE_QLT_TRG"), Variant("VDI 30"));
  EXPECT_EQ(ValueOf(component, "SPV::AGIE_RET_LEV"), Variant(std::int16_t{1}));
  EXPECT_EQ(ValueOf(component, "SPV::AGIE_BATH_POOL"), Variant(std::int16_t{1}));
  EXPECT_EQ(ValueOf(component, "SPV::AGIE_BATH_HGT_REL"), Variant(std::int16_t{2}));

  // Save As Default: the same fields into the defaults; the values are those of the first save.
  for (const TextRow& row : kWorkpieceRows) {
    // Values are reset to "9" so the check after Save As Default can prove it writes only
    // defaults.
    component.Params->Item(row.attribute)->Value = Variant("9");
  }
  EXPECT_TRUE(SaveAgieCompDefaults(controls, component));
  ExpectSaved(component, kWorkpieceRows, true);
  EXPECT_EQ(DefaultOf(component, "SPV::AGIE_MATERIAL"), Variant("Copper"));
  // Save As Default writes the option's code into the default. The value still holds the 2 from
  // the first save.
  EXPECT_EQ(DefaultOf(component, "SPV::AGIE_BATH_HGT_REL"), Variant(std::int16_t{2}));
  EXPECT_EQ(ValueOf(component, "SPV::AGIE_BATH_HGT_REL"), Variant(std::int16_t{2}));
}

// "Brass" is added under 5, out of step with the entries Choices made. The load reports it with a
// message naming the attribute, and still selects "Steel".
TEST_F(WorkpiecePageTest, AMaterialListWithAGapIsReportedAndTheChoiceStillMade) {
  auto list = Choices({"Copper", "Steel"});
  list->add("Brass", 5);
  component.Params->Item("SPV::AGIE_MATERIAL")->CmbxValList = list;
  InitAgieCompFrame(controls, component, NoBox);
  EXPECT_EQ(controls.messages,
            std::vector<std::string>{"Some values do not exist in XML.ini.SPV::AGIE_MATERIAL"});
  EXPECT_EQ(controls.Text({"cmbxCompMaterial"}), "Steel");
}

// The box {10, 20, 0, 110, 70, -30} gives sizes 110 − 10 = 100, 70 − 20 = 50 and 0 − (−30) = 30.
// These replace the stored sizes on the page and in the next save.
TEST_F(WorkpiecePageTest, TheBoxIsMeasuredOncePerComponentAndReplacesTheStoredSizes) {
  int asked = 0;
  const MeasureWorkpieceBox measure = [&asked]() -> std::optional<WorkpieceBox> {
    ++asked;
    return WorkpieceBox{10, 20, 0, 110, 70, -30};
  };
  // The second load of the same component item does not call measure again; asked stays 1.
  InitAgieCompFrame(controls, component, measure);
  InitAgieCompFrame(controls, component, measure);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(controls.Text({"txtAGWP_Dim", 0}), "100.0000");
  EXPECT_EQ(controls.Text({"txtAGWP_Dim", 1}), "50.0000");
  EXPECT_EQ(controls.Text({"txtAGWP_Dim", 2}), "30.0000");
  SaveAgieCompData(controls, component);
  EXPECT_EQ(ValueOf(component, "SPV::AGIE_WRK_PIECE_DIM_X"), Variant("100.0000"));

  // Another edit's component item is measured anew; one that cannot be measured shows its own
  // stored sizes, and is not asked again.
  ItemTree other;
  // A component from another tree counts as a new item, so it is measured anew.
  SPVItem& next = other.Component();
  LoadRows(next, kWorkpieceRows);
  int failed = 0;
  const MeasureWorkpieceBox cannot = [&failed]() -> std::optional<WorkpieceBox> {
    ++failed;
    return std::nullopt;
  };
  // A failed measurement is also remembered: the second load does not ask again, and the stored
  // "12.5" shows as "12.5000".
  InitAgieCompFrame(controls, next, cannot);
  InitAgieCompFrame(controls, next, cannot);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(controls.Text({"txtAGWP_Dim", 0}), "12.5000");
}

// The text left in the box by an earlier page is cleared when the attribute is missing. The save
// does not create the attribute again, and the other corner boxes are still saved.
TEST_F(WorkpiecePageTest, AMissingAttributeLeavesItsFieldEmptyAndIsNotSaved) {
  controls.SetText({"txtAGWP_Corner", 1}, "left by the last page");
  component.Params->Remove("SPV::AGIE_FR_COORD_Y");
  InitAgieCompFrame(controls, component, NoBox);
  EXPECT_EQ(controls.Text({"txtAGWP_Corner", 1}), "");
  EXPECT_EQ(controls.Text({"txtAGWP_Corner", 2}), "40");
  controls.SetText({"txtAGWP_Corner", 1}, "5");
  EXPECT_TRUE(SaveAgieCompData(controls, component));
  EXPECT_EQ(component.Params->Find("SPV::AGIE_FR_COORD_Y"), nullptr);
  EXPECT_EQ(ValueOf(component, "SPV::AGIE_FR_COORD_Z"), Variant("40.0000"));
}

// ---------------------------------------------------------------------------------------------
// Option groups by code.

TEST_F(AgiePagesTest, OptionGroupsLoadByCodeWithTheDefaultsCodeAsFallBack) {
  struct Case {
    const char* group;
    const char* attribute;
    Variant value, defaultVal;
    int before;  // the option chosen before the load
    int chosen;  // after it
  };
  const Case cases[] = {
      // Codes from 1.
      {"optAGWP_RetLvl", "SPV::AGIE_RET_LEV", Variant("1"), Variant("2"), 1, 0},
      {"optAGWP_RetLvl", "SPV::AGIE_RET_LEV", Variant(std::int16_t{2}), Variant("1"), 0, 1},
      {"optAGWP_RetLvl", "SPV::AGIE_RET_LEV", Variant("3"), Variant("2"), 0, 1},
      {"optAGWP_RetLvl", "SPV::AGIE_RET_LEV", Variant(""), Variant("1"), 1, 0},
      {"optAGWP_RetLvl", "SPV::AGIE_RET_LEV", Variant("a"), Variant("2"), 0, 1},
      {"optAGWP_RetLvl", "SPV::AGIE_RET_LEV", Variant(1.5), Variant("2"), 0, 1},
      {"optAGWP_RetLvl", "SPV::AGIE_RET_LEV", Variant("0"), Variant("0"), 1, 1},  // neither
      // Codes from 0.
      {"optAGWP_PoolLiq", "SPV::AGIE_BATH_POOL", Variant("0"), Variant("1"), 1, 0},
      {"optAGWP_PoolLiq", "SPV::AGIE_BATH_POOL", Variant(1.0), Variant("0"), 0, 1},
      {"optAGWP_PoolLiq", "SPV::AGIE_BATH_POOL", Variant("2"), Variant("0"), 1, 0},
      {"optAGWP_PoolLiq", "SPV::AGIE_BATH_POOL", Variant("2"), Variant(""), 0, 0},  // neither
      {"optAGWP_PoolFrom", "SPV::AGIE_BATH_HGT_REL", Variant("3"), Variant("1"), 0, 2},
      {"optAGWP_PoolFrom", "SPV::AGIE_BATH_HGT_REL", Variant("0"), Variant("2"), 0, 1},
  };
  // Codes from 1: RetLvl takes only 1 or 2. "3", "", "a" and 1.5 fall back to the default's code,
  // and when neither is valid the earlier option stays. PoolLiq takes 0 or 1. For PoolFrom, "3"
  // selects option 2, and "0" falls back to the default "2", which selects option 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " " + Vb::CStr(c.value));
    // Each case uses a fresh tree, so the item holds only this case's attribute.
    ItemTree items;
    SPVItem& item = items.Component();
    Set(item, c.attribute, c.value, c.defaultVal);
    // The option is set before the load so that the "neither" cases can show the earlier choice is
    // kept.
    controls.SelectOption(c.group, c.before);
    InitAgieCompFrame(controls, item, NoBox);
    EXPECT_EQ(controls.SelectedOption(c.group), c.chosen);
  }
}

// Option 0 stores int16 1 and option 1 stores int16 2. With no option chosen (-1), nothing is
// stored and the value "7" stays.
TEST_F(AgiePagesTest, AnOptionGroupStoresItsCodeAndNothingWithoutAChoice) {
  Set(component, "SPV::AGIE_RET_LEV", "7", "7");
  for (const auto& [chosen, stored] :
       {std::pair{0, Variant(std::int16_t{1})}, std::pair{1, Variant(std::int16_t{2})},
        std::pair{-1, Variant("7")}}) {
    SCOPED_TRACE(chosen);
    // The value is reset each time, so the -1 case sees "7" and not the code saved by the case
    // before it.
    component.Params->Item("SPV::AGIE_RET_LEV")->Value = Variant("7");
    controls.SelectOption("optAGWP_RetLvl", chosen);
    SaveAgieCompData(controls, component);
    EXPECT_EQ(ValueOf(component, "SPV::AGIE_RET_LEV"), stored);
  }
}

// ---------------------------------------------------------------------------------------------
// Electrode page.

// clang-format off
const std::vector<TextRow> kElectrodeRows = {
    {{"txtAGEl_FamName"}, "SPV::AGIE_FAMILYNAME", Variant("F12"), "F12", " F13 ", Variant(" F13 ")},
    {{"txtAGEl_CrossSecA"}, "SPV::AGIE_SEC_A", Variant("12"), "12.0000", "10", Variant("10.0000")},
    {{"txtAGEl_CrossSecB"}, "SPV::AGIE_SEC_B", Variant(2.5), "2.5000", "", Variant("")},
    {{"txtAGEl_CrossSecD"}, "SPV::AGIE_DIAM", Variant(""), "", "4", Variant("4.0000")},
    {{"txtAGEl_CrossSecMinAngl"}, "SPV::AGIE_MIN_ANG", Variant("3"), "3.0000", "5", Variant("5.0000")},
    {{"txtAGEl_CrossSecHgt"}, "SPV::AGIE_FACE_HGT", Variant("1"), "1.0000", "2", Variant("2.0000")},
    {{"txtAGEl_CrossSecFps"}, "SPV::AGIE_FPS", Variant("0"), "0.0000", "1", Variant("1.0000")},
    {{"txtAGEl_WearFrst1"}, "SPV::AGIE_WEAR_FRSTSTP_1", Variant("3"), "3", "4", Variant("4")},
    {{"txtAGEl_WearFrst4"}, "SPV::AGIE_WEAR_FRSTSTP_4", Variant(""), "", "7 ", Variant("7 ")},
    {{"txtAGEl_WearLast2"}, "SPV::AGIE_WEAR_LASTSTP_2", Variant("2"), "2", "1", Variant("1")},
};
// clang-format on

class ElectrodeAgiePageTest : public AgiePagesTest {
 protected:
  // EL_SHAPE "4" selects option 3, and WEAR_2 "3" selects option 2. WEAR_3 "x" falls back to its
  // default "4", which selects option 3. The component's distances are set because the electrode
  // page shows them.
  ElectrodeAgiePageTest() {
    LoadRows(electrode, kElectrodeRows);
    Set(electrode, "SPV::AGIE_AREA", "12", "3");
    Set(electrode, "SPV::AGIE_HOLDER", "Erowa", "Standard");
    Set(electrode, "SPV::AGIE_ELECT_CHG", "Manual", "Automatic");
    Set(electrode, "SPV::AGIE_MULTELEC", "1", "0");
    Set(electrode, "SPV::AGIE_EL_SHAPE", "4", "2");
    Set(electrode, "SPV::AGIE_WEAR_1", "1", "1");
    Set(electrode, "SPV::AGIE_WEAR_2", "3", "1");
    Set(electrode, "SPV::AGIE_WEAR_3", "x", "4");
    Set(electrode, "SPV::AGIE_UNDERSZ_TP", " Constant ", "Constant");
    Set(component, "SPV::AGIE_DIST_MEASURE_X", "12.5", "0");
    Set(component, "SPV::AGIE_DIST_MEASURE_C", "", "0");
    controls.SetEntries({"cmbxAGEl_HolderTp"}, {"Standard", "Erowa"});
    controls.SetEntries({"cmbxAGEl_ElecChngr"}, {"Automatic", "Manual"});
    controls.SetEntries({"cmbxAGEl_MultElec"}, {"No", "Yes"});
    // The entry "Constant " has a trailing space. The stored " Constant " loads as this entry and
    // is saved as "Constant ".
    controls.SetEntries({"cmbxAGEl_UnderSzTp"}, {"Constant ", "Variable"});
  }
};

TEST_F(ElectrodeAgiePageTest, LoadsSavesAndSavesAsDefault) {
  InitAgieElecFrame(controls, electrode);
  ExpectShown(controls, kElectrodeRows);
  // The electrode page formats the component's distance, "12.5" as "12.5000", while the workpiece
  // page shows it as stored.
  EXPECT_EQ(controls.Text({"txtAGEl_Dist", 0}), "12.5000");
  EXPECT_EQ(controls.Text({"txtAGEl_Dist", 1}), "");  // the component has no such parameter
  EXPECT_EQ(controls.Text({"txtAGEl_Dist", 3}), "");
  EXPECT_EQ(controls.Text({"txtAGEl_CrossSecArea"}), "12.0000");
  EXPECT_EQ(controls.Text({"cmbxAGEl_HolderTp"}), "Erowa");
  EXPECT_EQ(controls.Text({"cmbxAGEl_ElecChngr"}), "Manual");
  EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_MultElec"}), 1);
  EXPECT_EQ(controls.Text({"cmbxAGEl_UnderSzTp"}), "Constant ");
  // "Point": its picture, and the boxes of its cross section.
  EXPECT_EQ(controls.SelectedOption("optAGEl_ElShp"), 3);
  EXPECT_EQ(controls.Text({"imgCrossSec"}), "ImgLstCrossSec:4");
  EXPECT_FALSE(controls.Enabled({"txtAGEl_CrossSecFps"}));
  EXPECT_TRUE(controls.Enabled({"txtAGEl_CrossSecHgt"}));
  // Partition 2 is "Active: first n"; partition 3 falls back to its default, "Active: last n".
  EXPECT_EQ(controls.SelectedOption("optAGEl_Wear2"), 2);
  EXPECT_TRUE(controls.Enabled({"txtAGEl_WearFrst2"}));
  EXPECT_FALSE(controls.Enabled({"txtAGEl_WearLast2"}));
  EXPECT_EQ(controls.SelectedOption("optAGEl_Wear3"), 3);
  EXPECT_TRUE(controls.Enabled({"txtAGEl_WearLast3"}));

  Type(controls, kElectrodeRows);
  controls.SetText({"txtAGEl_CrossSecArea"}, "7");
  controls.SelectOption("optAGEl_ElShp", 2);
  controls.SelectOption("optAGEl_Wear1", 3);
  // No entry chosen: MULTELEC is then stored as int16 -1.
  controls.SelectEntry({"cmbxAGEl_MultElec"}, -1);
  // The distance typed on this page is not saved back to the component, which keeps "12.5".
  controls.SetText({"txtAGEl_Dist", 0}, "99");
  EXPECT_TRUE(SaveAgieElecData(controls, electrode));
  ExpectSaved(electrode, kElectrodeRows, false);
  EXPECT_EQ(ValueOf(electrode, "SPV::AGIE_AREA"), Variant("7.0000"));
  // The chosen options are stored as codes from 1: shape option 2 as 3, Wear1 option 3 as 4.
  // Wear2, left at option 2, is stored as 3.
  EXPECT_EQ(ValueOf(electrode, "SPV::AGIE_EL_SHAPE"), Variant(std::int16_t{3}));
  EXPECT_EQ(ValueOf(electrode, "SPV::AGIE_WEAR_1"), Variant(std::int16_t{4}));
  EXPECT_EQ(ValueOf(electrode, "SPV::AGIE_WEAR_2"), Variant(std::int16_t{3}));
  EXPECT_EQ(ValueOf(electrode, "SPV::AGIE_MULTELEC"), Variant(std::int16_t{-1}));
  EXPECT_EQ(ValueOf(electrode, "SPV::AGIE_UNDERSZ_TP"), Variant("Constant "));  // not trimmed
  EXPECT_EQ(ValueOf(component, "SPV::AGIE_DIST_MEASURE_X"), Variant("12.5"));

  // Save As Default leaves the area's default and shows the area formatted.
  for (const TextRow& row : kElectrodeRows) {
    electrode.Params->Item(row.attribute)->Value = Variant("9");
  }
  // Save As Default keeps the area's default of "3" but reformats the typed area in its box, "7.5"
  // to "7.5000".
  controls.SetText({"txtAGEl_CrossSecArea"}, "7.5");
  EXPECT_TRUE(SaveAgieElecDefaults(controls, electrode));
  ExpectSaved(electrode, kElectrodeRows, true);
  EXPECT_EQ(DefaultOf(electrode, "SPV::AGIE_AREA"), Variant("3"));
  EXPECT_EQ(controls.Text({"txtAGEl_CrossSecArea"}), "7.5000");
  EXPECT_EQ(DefaultOf(electrode, "SPV::AGIE_EL_SHAPE"), Variant(std::int16_t{3}));
}

// Neither the value "System 3R" nor the default "Other" is an entry, so the combo shows no entry
// even though "Standard" was chosen before. The save then keeps the stored value.
TEST_F(ElectrodeAgiePageTest, AComboWithoutItsValueOrDefaultShowsNoEntryAndKeepsTheValue) {
  controls.Choose({"cmbxAGEl_HolderTp"}, "Standard");  // the electrode shown before
  electrode.Params->Item("SPV::AGIE_HOLDER")->Value = Variant("System 3R");
  electrode.Params->Item("SPV::AGIE_HOLDER")->DefaultVal = Variant("Other");
  InitAgieElecFrame(controls, electrode);
  EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_HolderTp"}), -1);
  SaveAgieElecData(controls, electrode);
  EXPECT_EQ(ValueOf(electrode, "SPV::AGIE_HOLDER"), Variant("System 3R"));
}

// Loading the family name changes no location's machining name, and FamilyNameLoading is false
// again once the load ends. RenameMachiningNames writes family + "_" + position from 1 into each
// location's value only; an empty family gives "_2", and the default stays "".
TEST_F(ElectrodeAgiePageTest, LoadingAFamilyNameRenamesNoMachiningATypedOneDoes) {
  for (SPVItem* location : locations) Set(*location, "SPV::AGIE_MACH_NAME", "edited", "");
  InitAgieElecFrame(controls, electrode);
  EXPECT_FALSE(FamilyNameLoading());
  for (SPVItem* location : locations) {
    EXPECT_EQ(ValueOf(*location, "SPV::AGIE_MACH_NAME"), Variant("edited"));
  }
  RenameMachiningNames(electrode, "FAM");
  EXPECT_EQ(ValueOf(*locations[0], "SPV::AGIE_MACH_NAME"), Variant("FAM_1"));
  EXPECT_EQ(ValueOf(*locations[2], "SPV::AGIE_MACH_NAME"), Variant("FAM_3"));
  RenameMachiningNames(electrode, "");
  EXPECT_EQ(ValueOf(*locations[1], "SPV::AGIE_MACH_NAME"), Variant("_2"));
  EXPECT_EQ(DefaultOf(*locations[1], "SPV::AGIE_MACH_NAME"), Variant(""));
}

// ---------------------------------------------------------------------------------------------
// Location page.

// clang-format off
const std::vector<TextRow> kLocationRows = {
    {{"txtAGEl_Orbit", 6}, "SPV::AGIE_MACH_NAME", Variant("F_1"), "F_1", " F_9 ", Variant(" F_9 ")},
    {{"txtAGEl_Priority"}, "SPV::AGIE_PRIORITY", Variant("1"), "1", "2", Variant("2")},
    {{"txtAGEl_DelZUp"}, "SPV::AGIE_DEL_Z_UP", Variant("0"), "0.0000", "1", Variant("1.0000")},
    {{"txtAGEl_Orbit", 0}, "SPV::AGIE_ORBIT_RAD_START", Variant("12"), "12.0000", "1", Variant("1.0000")},
    {{"txtAGEl_Orbit", 3}, "SPV::AGIE_ORBIT_ANGLE_END", Variant(360.0), "360.0000", "180", Variant("180.0000")},
    {{"txtAGEl_Orbit", 9}, "SPV::AGIE_ORBIT_B", Variant(""), "", "2", Variant("2.0000")},
    {{"txtAGEl_Orbit", 10}, "SPV::AGIE_FREE_STAR_ANGLE", Variant("15"), "15.0000", "", Variant("")},
    {{"txtAGEl_Orbit", 11}, "SPV::AGIE_FREE_STAR_PTS", Variant("7"), "7", "8", Variant("8")},
    {{"txtAGEl_TrajPos", 0}, "SPV::AGIE_TRAJPOS_X", Variant("0"), "0.0000", "1.5", Variant("1.5000")},
    {{"txtAGEl_TrajPos", 2}, "SPV::AGIE_TRAJPOS_Z", Variant("-10.0000"), "-10.0000", "-9", Variant("-9.0000")},
    {{"txtAGEl_Orbit", 4}, "SPV::AGIE_MACRO_TYPE", Variant("0"), "0", "3 ", Variant("3 ")},
    {{"txtAGEl_PoolLvl"}, "SPV::AGIE_BATH_HGT_Z", Variant(""), "", "5", Variant("5.0000")},
};
// clang-format on

class LocationAgiePageTest : public AgiePagesTest {
 protected:
  // Each combo's entries are filled from its own value list, in list order, so an entry's index
  // equals its position in the list.
  LocationAgiePageTest() : location(*locations[0]) {
    LoadRows(location, kLocationRows);
    const std::pair<const char*, std::vector<std::string>> combos[] = {
        {"SPV::AGIE_SPCTRACKTYPE", {"None", "Cylindrical", "Conical", "Rectangular", "Free star"}},
        {"SPV::AGIE_ORBIT_TP", {"Circle", "Rectangle", "Free star"}},
        {"SPV::AGIE_LOWERSHAPE", {"None", "Flat", "Radius", "Chamfer", "Free"}},
        {"SPV::AGIE_UPPERSHAPE", {"None", "Flat", "Radius", "Chamfer", "Free"}},
        {"SPV::AGIE_ESCAPE", {"Along axis", "Along vector", "Radial"}},
        {"SPV::AGIE_WIDENINGTYPE", {"Progressive", "Constant", "Stepwise"}},
        {"SPV::AGIE_SHAPEEXE_TYPE", {"Continuous", "Stepwise"}},
        {"SPV::AGIE_TRAJTYPE", {"None", "Linear", "Helical"}},
        {"SPV::AGIE_SPACETRK", {"Off", "On"}},
    };
    for (const auto& [attribute, names] : combos) lists[attribute] = Choices(names);
    const std::pair<const char*, const char*> controlOf[] = {
        {"SPV::AGIE_SPCTRACKTYPE", "cmbxAGEl_SpcTrkTp"},
        {"SPV::AGIE_ORBIT_TP", "cmbxAGEl_OrbitTp"},
        {"SPV::AGIE_LOWERSHAPE", "cmbxAGEl_LowerShape"},
        {"SPV::AGIE_UPPERSHAPE", "cmbxAGEl_UpperShape"},
        {"SPV::AGIE_ESCAPE", "cmbxAGEl_EscStrategy"},
        {"SPV::AGIE_WIDENINGTYPE", "cmbxAGEl_WideningTp"},
        {"SPV::AGIE_SHAPEEXE_TYPE", "cmbxAGEl_ShapeExeTp"},
        {"SPV::AGIE_TRAJTYPE", "cmbxAGEl_TrajTp"},
        {"SPV::AGIE_SPACETRK", "cmbxAGEl_SpaceTrk"},
    };
    for (const auto& [attribute, control] : controlOf) {
      std::vector<std::string> names;
      for (const auto& entry : *lists[attribute]) names.push_back(entry->ValueName);
      controls.SetEntries({control}, names);
    }
    controls.SetEntries({"cmbxAGEl_Adv"}, {"Graphite - Steel", "Copper - Steel"});
    controls.SetEntries({"cmbxAGEl_QltTrgt"}, {"VDI 24", "VDI 30"});
    controls.SetEntries({"cmbxAGEl_PlanMod"}, {"Planetary", "Vector"});
    Set(location, "SPV::AGIE_MACH_MATERIAL", "Copper - Steel", "Graphite - Steel");
    Set(location, "SPV::AGIE_QLTY_TRGT", "VDI 30", "VDI 24");
    Set(location, "SPV::AGIE_PLANET_MOD", "Vector", "Planetary");
    // Space-track type "None" closes the advanced combos and the orbit boxes. BATH_POOL "1"
    // selects liquid option 1, and BATH_HGT_REL "3" selects origin option 2.
    Set(location, "SPV::AGIE_ORBIT_TP", "Circle", "Circle");
    Set(location, "SPV::AGIE_TRAJTYPE", "Linear", "None");
    Set(location, "SPV::AGIE_SPACETRK", "0", "0");
    Set(location, "SPV::AGIE_SPCTRACKTYPE", "None", "None");
    Set(location, "SPV::AGIE_LOWERSHAPE", "Radius", "None");
    Set(location, "SPV::AGIE_UPPERSHAPE", "Flat", "Free");
    Set(location, "SPV::AGIE_ESCAPE", "Radial", "Along axis");
    // The escape angle is shown in orbit box 5, as "30.0000".
    Set(location, "SPV::AGIE_ESCAPE_ANGLE", "30", "45");
    Set(location, "SPV::AGIE_WIDENINGTYPE", "Stepwise", "Progressive");
    Set(location, "SPV::AGIE_SHAPEEXE_TYPE", "Stepwise", "Continuous");
    Set(location, "SPV::AGIE_BATH_POOL", "1", "1");
    Set(location, "SPV::AGIE_BATH_HGT_REL", "3", "3");
  }

  // The space-track and orbit lists, the two lists InitAgieLocFrame takes.
  AgieTypeLists Lists() { return {lists["SPV::AGIE_SPCTRACKTYPE"], lists["SPV::AGIE_ORBIT_TP"]}; }

  SPVItem& location;
  std::map<std::string, std::shared_ptr<ValueList>> lists;
};

TEST_F(LocationAgiePageTest, LoadsSavesAndSavesAsDefault) {
  InitAgieLocFrame(controls, location, Lists());
  ExpectShown(controls, kLocationRows);
  EXPECT_EQ(controls.Text({"cmbxAGEl_Adv"}), "Copper - Steel");
  EXPECT_EQ(controls.Text({"cmbxAGEl_QltTrgt"}), "VDI 30");
  EXPECT_EQ(controls.Text({"cmbxAGEl_PlanMod"}), "Vector");
  EXPECT_EQ(controls.Text({"cmbxAGEl_LowerShape"}), "Radius");
  EXPECT_EQ(controls.Text({"txtAGEl_Orbit", 5}), "30.0000");
  // SPACETRK "0" selects entry 0.
  EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_SpaceTrk"}), 0);
  // Space-track type "None": the advanced combos and the orbit boxes are closed.
  EXPECT_FALSE(controls.Enabled({"cmbxAGEl_OrbitTp"}));
  EXPECT_FALSE(controls.Enabled({"txtAGEl_Orbit", 0}));
  // "Circle" shows the circle orbit; "Linear" opens the erosion vector.
  EXPECT_TRUE(controls.Visible({"frmOrbitType", 0}));
  EXPECT_FALSE(controls.Visible({"frmOrbitType", 1}));
  EXPECT_TRUE(controls.Enabled({"frmTrajType"}));
  EXPECT_EQ(controls.SelectedOption("optAGEl_PoolLiq"), 1);
  EXPECT_EQ(controls.SelectedOption("optAGEl_PoolFrom"), 2);

  Type(controls, kLocationRows);
  controls.SetText({"cmbxAGEl_Adv"}, "Tungsten");  // typed into the editable combo
  controls.Choose({"cmbxAGEl_WideningTp"}, "Constant");
  // No space-track entry is stored as int16 -1. PoolLiq option 0 is stored as code 0, and PoolFrom
  // option 0 as code 1.
  controls.SelectEntry({"cmbxAGEl_SpaceTrk"}, -1);
  controls.SelectOption("optAGEl_PoolLiq", 0);
  controls.SelectOption("optAGEl_PoolFrom", 0);
  EXPECT_TRUE(SaveAgieLocData(controls, location));
  ExpectSaved(location, kLocationRows, false);
  EXPECT_EQ(ValueOf(location, "SPV::AGIE_MACH_MATERIAL"), Variant("Tungsten"));
  EXPECT_EQ(ValueOf(location, "SPV::AGIE_WIDENINGTYPE"), Variant("Constant"));
  EXPECT_EQ(ValueOf(location, "SPV::AGIE_SPACETRK"), Variant(std::int16_t{-1}));
  EXPECT_EQ(ValueOf(location, "SPV::AGIE_BATH_POOL"), Variant(std::int16_t{0}));
  EXPECT_EQ(ValueOf(location, "SPV::AGIE_BATH_HGT_REL"), Variant(std::int16_t{1}));

  // Values are reset to "9" so the check after Save As Default can prove it writes only defaults.
  for (const TextRow& row : kLocationRows) {
    location.Params->Item(row.attribute)->Value = Variant("9");
  }
  EXPECT_TRUE(SaveAgieLocDefaults(controls, location));
  ExpectSaved(location, kLocationRows, true);
  EXPECT_EQ(DefaultOf(location, "SPV::AGIE_MACH_MATERIAL"), Variant("Tungsten"));
}

// The material combo takes free text. A value that is no entry is shown and stored as it is. The
// blank " " shows the default "Graphite - Steel" instead, while "" with a default that is no entry
// shows "". Whatever is shown is what the save stores.
TEST_F(LocationAgiePageTest, AMaterialThatIsNoEntryIsShownAndStoredAsItIs) {
  const struct {
    const char* value;
    const char* defaultVal;
    const char* shown;
  } cases[] = {
      {"Unobtainium", "Neither", "Unobtainium"},
      {"Unobtainium", "Graphite - Steel", "Unobtainium"},
      {"Copper - Steel", "Neither", "Copper - Steel"},
      {" ", "Graphite - Steel", "Graphite - Steel"},
      {"", "Neither", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    location.Params->Item("SPV::AGIE_MACH_MATERIAL")->Value = Variant(std::string(c.value));
    location.Params->Item("SPV::AGIE_MACH_MATERIAL")->DefaultVal =
        Variant(std::string(c.defaultVal));
    // Text from the location before is set first, so each load must replace it.
    controls.SetText({"cmbxAGEl_Adv"}, "from the location before");
    InitAgieLocFrame(controls, location, Lists());
    EXPECT_EQ(controls.Text({"cmbxAGEl_Adv"}), c.shown);
    SaveAgieLocData(controls, location);
    EXPECT_EQ(ValueOf(location, "SPV::AGIE_MACH_MATERIAL"), Variant(std::string(c.shown)));
  }
}

// "Rectangular" still turns space track on (entry 1) although the stored value is "0", and opens
// box 7. Box 10 stays closed because the type is not "Free star".
TEST_F(LocationAgiePageTest, TheSpaceTrackTypesPresetsGiveWayToTheRowsAfterIt) {
  // "Rectangular" presets the orbit type to "Rectangle"; the orbit type, shapes, escape, angle,
  // widening and execution are rows after it and keep their stored values.
  location.Params->Item("SPV::AGIE_SPCTRACKTYPE")->Value = Variant("Rectangular");
  InitAgieLocFrame(controls, location, Lists());
  EXPECT_EQ(controls.Text({"cmbxAGEl_OrbitTp"}), "Circle");
  EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_SpaceTrk"}), 1);
  EXPECT_TRUE(controls.Visible({"frmOrbitType", 0}));
  EXPECT_FALSE(controls.Visible({"frmOrbitType", 1}));
  EXPECT_EQ(controls.Text({"cmbxAGEl_LowerShape"}), "Radius");
  EXPECT_EQ(controls.Text({"cmbxAGEl_UpperShape"}), "Flat");
  EXPECT_EQ(controls.Text({"cmbxAGEl_WideningTp"}), "Stepwise");
  EXPECT_EQ(controls.Text({"txtAGEl_Orbit", 5}), "30.0000");
  EXPECT_TRUE(controls.Enabled({"txtAGEl_Orbit", 7}));
  EXPECT_FALSE(controls.Enabled({"txtAGEl_Orbit", 10}));
}

// When the location's liquid is not a valid code, the component's is used. When the origin is not
// valid, the component's origin is used. When both sides fail, the earlier option stays. Case 3:
// "x" and "7" are both invalid, so origin option 1 stays.
TEST_F(LocationAgiePageTest, TheBathFallsBackToTheComponentsCodes) {
  struct Case {
    const char* pool;
    const char* componentPool;
    const char* origin;
    const char* componentOrigin;
    int liquidBefore, originBefore;
    int liquid, from;
  };
  const Case cases[] = {
      {"", "1", "3", "1", 0, 0, 1, 2},   // the component's liquid
      {"", "2", "0", "2", 0, 0, 0, 1},   // neither liquid: the options stay; the component's origin
      {"0", "1", "x", "7", 1, 1, 0, 1},  // the location's liquid; neither origin: they stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pool) + "/" + c.origin);
    location.Params->Item("SPV::AGIE_BATH_POOL")->Value = Variant(c.pool);
    location.Params->Item("SPV::AGIE_BATH_HGT_REL")->Value = Variant(c.origin);
    Set(component, "SPV::AGIE_BATH_POOL", c.componentPool, "");
    Set(component, "SPV::AGIE_BATH_HGT_REL", c.componentOrigin, "");
    Set(component, "SPV::AGIE_BATH_HGT_Z", "25", "");
    controls.SelectOption("optAGEl_PoolLiq", c.liquidBefore);
    controls.SelectOption("optAGEl_PoolFrom", c.originBefore);
    InitAgieLocFrame(controls, location, Lists());
    EXPECT_EQ(controls.SelectedOption("optAGEl_PoolLiq"), c.liquid);
    EXPECT_EQ(controls.SelectedOption("optAGEl_PoolFrom"), c.from);
    // The level box opens only when liquid option 1 is selected.
    EXPECT_EQ(controls.Enabled({"txtAGEl_PoolLvl"}), c.liquid == 1);
    // The level never falls back.
    EXPECT_EQ(controls.Text({"txtAGEl_PoolLvl"}), "");
    // The component's bath attributes are removed so that no case sees the previous case's values.
    component.Params->Remove("SPV::AGIE_BATH_POOL");
    component.Params->Remove("SPV::AGIE_BATH_HGT_REL");
    component.Params->Remove("SPV::AGIE_BATH_HGT_Z");
  }
}

// With SPV::AGIE_ESCAPE removed, the load still succeeds and clears the earlier "Along vector"
// choice to -1. The rows after it load normally, and the save does not create the attribute again.
TEST_F(LocationAgiePageTest, AMissingAttributeIsSkippedAndTheRestHandled) {
  controls.Choose({"cmbxAGEl_EscStrategy"}, "Along vector");
  location.Params->Remove("SPV::AGIE_ESCAPE");
  EXPECT_TRUE(InitAgieLocFrame(controls, location, Lists()));
  EXPECT_EQ(controls.SelectedEntry({"cmbxAGEl_EscStrategy"}), -1);
  EXPECT_EQ(controls.Text({"cmbxAGEl_WideningTp"}), "Stepwise");
  EXPECT_TRUE(SaveAgieLocData(controls, location));
  EXPECT_EQ(location.Params->Find("SPV::AGIE_ESCAPE"), nullptr);
}

}  // namespace
}  // namespace sparvo::ui::test
