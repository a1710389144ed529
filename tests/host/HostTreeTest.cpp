/*
 * Exercises Utils::LoadHostTree and its helpers against FakeTree nodes. Each test builds a root,
 * UCS, electrode and location tree, loads it, then inspects the globals the load fills, such as
 * gItems, gReportItems, gRootName, gUnitFactor and gFlagVer. The cases cover keying and relations,
 * parameter tables shared per level, a missing catalogue or level, name collisions, the unit rule
 * and the data version that switches it, locale forms of numeric attributes, and children the host
 * fails to deliver. Messages are checked as the "T<id>" texts of the fixture's string table.
 */
#include "host/HostTree.h"

#include <gtest/gtest.h>

#include <ostream>

#include "host/FakeTree.h"
#include "host/TreeGlobals.h"

namespace sparvo::test {
namespace {

// Lists the parameter names in list order, so tests can check first, last or exact sequence.
std::vector<std::string> ParamNames(const SPVItem& item) {
  std::vector<std::string> names;
  for (const auto& p : *item.Params) names.push_back(p->ZorName);
  return names;
}

// Renders each relation as "ordinal name", for example "0 UCS1". This lets a test see both the
// order and the host index kept by each relation.
std::vector<std::string> Children(const SPVItem& item) {
  std::vector<std::string> keys;
  for (const auto& r : *item.Relations)
    keys.push_back(std::to_string(r->OrdinalNo) + " " + r->ItemName);
  return keys;
}

class HostTreeTest : public TreeTest {
 protected:
  // The trailing blank shows that keys are trimmed while ItemName keeps the host's exact text.
  std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>("INSERT-01 ");
};

TEST_F(HostTreeTest, BuildsOneItemPerNodeKeyedByTrimmedNamesAndRelatedInHostOrder) {
  auto ucs = AddUcs(*root, "UCS1");
  auto e1 = AddElectrode(*ucs, "E1 ");
  AddLocation(*e1, " L1");
  AddLocation(*e1, "L2");
  AddElectrode(*ucs, "E2");

  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(gRootName, "INSERT-01");
  EXPECT_EQ(gReportItemName, "SPVReport");
  // Six items: the component, UCS1, E1, its two locations and E2. Location keys join the trimmed
  // electrode and location names with a colon, as in "E1:L1".
  EXPECT_EQ(gItems->Count(), 6);

  const SPVItem& component = ItemOf("INSERT-01");
  EXPECT_EQ(component.ItemName, "INSERT-01 ");
  EXPECT_EQ(component.ItemTrnName, "NAME");
  EXPECT_EQ(component.ParentName, "");
  EXPECT_EQ(component.IThis, root);
  EXPECT_EQ(Children(component), std::vector<std::string>{"0 UCS1"});
  const auto componentParams = ParamNames(component);
  EXPECT_EQ(componentParams.front(), "RAVODAV::FLAG_VER");
  EXPECT_EQ(componentParams[1], "RAVODAV::UNIT");
  EXPECT_EQ(componentParams.back(), "RAVODAV::FLAG_NEW");
  EXPECT_EQ(ValueOf("INSERT-01", "RAVODAV::FLAG_NEW"), Variant("1"));

  const SPVItem& ucsItem = ItemOf("UCS1");
  EXPECT_EQ(ucsItem.ParentName, "INSERT-01");
  // In this tree only the electrode's Units picks up the node's value of 1.0; the UCS and location
  // items hold 0.
  EXPECT_EQ(ucsItem.Units, 0);
  EXPECT_EQ(ucsItem.Params->Count(), 0);
  EXPECT_EQ(Children(ucsItem), (std::vector<std::string>{"0 E1", "1 E2"}));

  const SPVItem& electrode = ItemOf("E1");
  EXPECT_EQ(electrode.ItemName, "E1 ");
  EXPECT_EQ(electrode.ParentName, "UCS1");
  EXPECT_EQ(electrode.Units, 1.0);
  EXPECT_FALSE(electrode.Params->Find("RAVODAV::FLAG_NEW"));
  EXPECT_EQ(Children(electrode), (std::vector<std::string>{"0 E1:L1", "1 E1:L2"}));

  const SPVItem& location = ItemOf("E1:L1");
  EXPECT_EQ(location.ItemName, " L1");
  EXPECT_EQ(location.ParentName, "E1");
  EXPECT_EQ(location.Units, 0);
  EXPECT_EQ(ParamNames(location).back(), "RAVODAV::FLAG_NEW");

  // The report item stands for the component in a collection of its own.
  ASSERT_EQ(gReportItems->Count(), 1);
  // The report item has the key "SPVReport". It points at the same root node as the component but
  // carries its own short parameter list.
  const SPVItem& report = *gReportItems->Item(Variant("SPVReport"));
  EXPECT_EQ(report.IThis, root);
  EXPECT_EQ(report.ItemName, "INSERT-01 ");
  EXPECT_EQ(ParamNames(report),
            (std::vector<std::string>{"RAVODAV::FLAG_VER", "ZORRPRT::CUSTOMER", "ZORRPRT::DATE"}));
}

TEST_F(HostTreeTest, ItemsOfALevelShareTheValueListsOfTheirTemplates) {
  auto ucs = AddUcs(*root, "UCS1");
  AddElectrode(*ucs, "E1");
  AddElectrode(*ucs, "E2");
  ASSERT_TRUE(Utils::LoadHostTree(root));
  // Compares the list pointers, not their contents: both electrodes must hold one shared
  // value-list object.
  auto list = ItemOf("E1").Params->Item("RAVODAV::MATERIAL")->CmbxValList;
  ASSERT_TRUE(list);
  EXPECT_EQ(ItemOf("E2").Params->Item("RAVODAV::MATERIAL")->CmbxValList, list);
  EXPECT_EQ(gElectrodeParams.size(), 12u);
  // A switched-off spare arrives empty.
  EXPECT_EQ(ValueOf("E1", "RAVODAV::SPARE_1"), Variant(""));
}

// The locations of a level hold one table of keys, their flag included; a parameter one of
// them gains or loses later is its own.
TEST_F(HostTreeTest, ItemsOfALevelShareTheirKeysUntilOneChanges) {
  auto electrode = AddElectrode(*AddUcs(*root, "UCS1"), "E1");
  for (const char* name : {"L1", "L2", "L3"}) AddLocation(*electrode, name);
  ASSERT_TRUE(Utils::LoadHostTree(root));
  ParamList& l1 = *ItemOf("E1:L1").Params;
  ParamList& l2 = *ItemOf("E1:L2").Params;
  ParamList& l3 = *ItemOf("E1:L3").Params;
  // Right after the load, all three locations share one key table, which ends with the flag
  // parameter.
  EXPECT_TRUE(l2.SharesKeysWith(l1));
  EXPECT_TRUE(l3.SharesKeysWith(l1));
  for (const ParamList* list : {&l1, &l2, &l3}) {
    EXPECT_EQ(list->KeyAt(static_cast<std::size_t>(list->Count()) - 1), "RAVODAV::FLAG_NEW");
  }

  // Adding to l2 and removing from l1 must leave the other lists untouched. The lookups below also
  // show that Find and Item ignore case.
  l2.add("SPV::EXTRA", "EXTRA", Variant("1"), Variant("0"), nullptr, false, "SPV::EXTRA");
  l1.Remove("SPARVO::TopZ");
  EXPECT_EQ(l1.Find("spv::extra"), nullptr);
  EXPECT_EQ(l3.Find("SPV::EXTRA"), nullptr);
  EXPECT_EQ(l2.Item("spv::extra")->Value, Variant("1"));
  EXPECT_EQ(l1.Find("SPARVO::TopZ"), nullptr);
  EXPECT_EQ(l3.Item("sparvo::topz")->ZorName, "SPARVO::TopZ");
  EXPECT_EQ(l2.Item("RAVODAV::FLAG_NEW")->ZorName, "RAVODAV::FLAG_NEW");
}

TEST_F(HostTreeTest, WithoutRootNothingIsShownOrReplaced) {
  AddUcs(*root, "UCS1");
  ASSERT_TRUE(Utils::LoadHostTree(root));
  auto earlier = gItems;
  // A null root returns false at once: no message, and gItems is still the same pointer as before.
  EXPECT_FALSE(Utils::LoadHostTree(nullptr));
  EXPECT_EQ(gItems, earlier);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(HostTreeTest, AMissingDefaultsFileStopsTheLoadWithItsMessage) {
  // SetUp has already copied the catalogue, so removing it here leaves the load nothing to read.
  std::filesystem::remove(dir_ / "data" / "SPVIni.xml");
  EXPECT_FALSE(Utils::LoadHostTree(root));
  EXPECT_EQ(Shown(), std::vector<std::string>{"T4524"});
  EXPECT_EQ(messages_->shown()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(messages_->shown()[0].buttons, MsgButtons::OK);
  // After the failure, both the catalogue global and the item collection stay null.
  EXPECT_EQ(gXmlIni, nullptr);
  EXPECT_EQ(gItems, nullptr);
}

TEST_F(HostTreeTest, AMissingLevelIsReportedOnceAndItsItemsCarryOnlyTheirFlag) {
  struct Case {
    const char* catalogue;
    std::vector<std::string> messages;
  };
  for (const Case& c : {Case{"NoLocationGroup.xml", {"T4527"}},
                        Case{"NoGroups.xml", {"T4525", "T4529", "T4526", "T4527"}}}) {
    SCOPED_TRACE(c.catalogue);
    // Switching the catalogue resets the globals and messages. The root is rebuilt so that it
    // holds no children from the previous case.
    UseCatalogue(c.catalogue);
    root = std::make_shared<FakeRoot>("INSERT-01 ");
    auto ucs = AddUcs(*root, "UCS1");
    auto e1 = AddElectrode(*ucs, "E1");
    AddLocation(*e1, "L1");
    AddLocation(*e1, "L2");
    AddLocation(*AddElectrode(*ucs, "E2"), "L1");
    ASSERT_TRUE(Utils::LoadHostTree(root));
    EXPECT_EQ(Shown(), c.messages);
    EXPECT_EQ(ParamNames(ItemOf("E1:L2")), std::vector<std::string>{"RAVODAV::FLAG_NEW"});
  }
  // Without any templates the items carry their flags only.
  EXPECT_EQ(ParamNames(ItemOf("INSERT-01")),
            (std::vector<std::string>{"RAVODAV::FLAG_VER", "RAVODAV::FLAG_NEW"}));
  EXPECT_EQ(ParamNames(*gReportItems->Item(Variant("SPVReport"))),
            std::vector<std::string>{"RAVODAV::FLAG_VER"});
  // Electrodes get no flag parameter, so without a template E2 has none at all.
  EXPECT_EQ(ItemOf("E2").Params->Count(), 0);
}

// Names that differ only in case or blanks share a key: the first keeps it, the others are
// neither stored nor related, and one message names them all.
TEST_F(HostTreeTest, CollidingNamesKeepTheFirstRelateOnlyWhatWasStoredAndAreNamedOnce) {
  // "l1 " trims to a key that matches E1:L1 apart from case. " e1" collides with E1, and "ucs1"
  // with UCS1. L9 hangs under the twin that is not stored, so it is never loaded.
  auto ucs = AddUcs(*root, "UCS1");
  auto e1 = AddElectrode(*ucs, "E1");
  AddLocation(*e1, "L1", 10);
  AddLocation(*e1, "l1 ", 20);
  auto twin = AddElectrode(*ucs, " e1");
  AddLocation(*twin, "L9");
  AddUcs(*root, "ucs1");

  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(Children(ItemOf("INSERT-01")), std::vector<std::string>{"0 UCS1"});
  EXPECT_EQ(Children(ItemOf("UCS1")), std::vector<std::string>{"0 E1"});
  EXPECT_EQ(Children(ItemOf("E1")), std::vector<std::string>{"0 E1:L1"});
  EXPECT_EQ(ItemOf("E1").IThis, e1);
  // The first location keeps the key, so the item points at the node at z 10, not the one at z 20.
  EXPECT_EQ(ItemOf("E1:L1").IThis, e1->children[0]);
  EXPECT_FALSE(gItems->Find("E1:L9"));
  EXPECT_EQ(gItems->Count(), 4);
  // A single message: text 4531 followed by the rejected names, joined with ", ".
  EXPECT_EQ(Shown(), std::vector<std::string>{"T4531E1:l1, e1, ucs1"});
  // Counts see only what was loaded.
  EXPECT_EQ(ValueOf("E1", "SPV::MTSB_PCOUNT"), Variant("1"));
  EXPECT_EQ(ValueOf("INSERT-01", "SPV::MTSB_ECOUNT"), Variant("1"));
}

// The unit rule: unit-dependent values are divided by the component's unit, except lengths that
// a set-up older than data version 1 stored in millimetres.
struct UnitCase {
  const char* what;
  double units;
  // When absent, the root gets no FLAG_VER attribute at all.
  std::optional<Variant> flagVer;
  const char* attribute;  // an electrode attribute
  Variant stored;
  // The expected value after the load. Its Variant type counts too, since text "10" and double
  // 10.0 are different.
  Variant loaded;
};

// The case by its description, so that a test's listed name is the same from run to run.
void PrintTo(const UnitCase& c, std::ostream* os) {
  *os << c.what;
}

// Runs the shared tree fixture once for each UnitCase below.
class UnitRule : public HostTreeTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitRule, ConvertsOnLoad) {
  const UnitCase& c = GetParam();
  root->units = c.units;
  if (c.flagVer) root->attrs["RAVODAV::FLAG_VER"] = *c.flagVer;
  auto electrode = AddElectrode(*AddUcs(*root, "UCS1"), "E1");
  electrode->attrs[c.attribute] = c.stored;
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(ValueOf("E1", c.attribute), c.loaded) << c.what;
  // The component item keeps the host's value, whatever factor it gave.
  EXPECT_EQ(ItemOf("INSERT-01").Units, c.units) << c.what;
}

// Worked cases with units 25.4: 254 / 25.4 = 10, which TOP_Z stores as text "10". Orbit values
// stay 254 below version 1 and become 10.0 at version 2. Spark-gap text "254" becomes the double
// 10.0 at version 1. With units 0 or negative nothing is divided. The word "deep" and the
// non-dependent MATERIAL keep their values. Empty text takes the converted default, 0.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitRule,
    ::testing::Values(
        // RAVODAV::TOP_Z is a numeric attribute name: its number becomes locale text.
        UnitCase{"inch length", 25.4, std::nullopt, "RAVODAV::TOP_Z", Variant(254.0),
                 Variant("10")},
        UnitCase{"inch length as text", 25.4, Variant(2.0), "RAVODAV::TOP_Z", Variant("254"),
                 Variant("10")},
        UnitCase{"orbit before version 1", 25.4, std::nullopt, "RAVODAV::ORBIT_VALUE_1",
                 Variant(254.0), Variant(254.0)},
        UnitCase{"orbit at version 0", 25.4, Variant("0"), "RAVODAV::ORBIT_VALUE_1", Variant(254.0),
                 Variant(254.0)},
        UnitCase{"orbit at version 2", 25.4, Variant(2.0), "RAVODAV::ORBIT_VALUE_1", Variant(254.0),
                 Variant(10.0)},
        UnitCase{"spark gap before version 1", 25.4, std::nullopt, "RAVODAV::SPARK_GAP_1",
                 Variant("254"), Variant("254")},
        UnitCase{"spark gap at version 1", 25.4, Variant("1"), "RAVODAV::SPARK_GAP_1",
                 Variant("254"), Variant(10.0)},
        UnitCase{"units 0 count as millimetres", 0, std::nullopt, "RAVODAV::TOP_Z", Variant(254.0),
                 Variant("254")},
        UnitCase{"negative units count as millimetres", -25.4, std::nullopt, "RAVODAV::TOP_Z",
                 Variant(254.0), Variant("254")},
        UnitCase{"words stay", 25.4, std::nullopt, "RAVODAV::TOP_Z", Variant("deep"),
                 Variant("deep")},
        UnitCase{"empty text takes the converted default", 25.4, Variant(2.0),
                 "RAVODAV::ORBIT_VALUE_1", Variant(""), Variant(0.0)},
        UnitCase{"not unit-dependent", 25.4, std::nullopt, "RAVODAV::MATERIAL", Variant("254"),
                 Variant("254")}));

TEST_F(HostTreeTest, TheOffsetExemptionIsASubstringTestOnTheName) {
  root->units = 25.4;
  // Even with units 25.4, this attribute keeps 254, because its name exempts it from division.
  root->attrs["SPV::MTSB_WORKOFFSET"] = 254.0;
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(ValueOf("INSERT-01", "SPV::MTSB_WORKOFFSET"), Variant(254.0));
  // An absent attribute takes its default, converted like a stored value.
  EXPECT_EQ(ValueOf("INSERT-01", "SPV::AGIE_WRK_PIECE_DIM_X"), Variant("1"));
  // The component item keeps the host's unit value.
  EXPECT_EQ(ItemOf("INSERT-01").Units, 25.4);
  // The global factor is the root's unit value, 25.4.
  EXPECT_EQ(gUnitFactor, 25.4);
}

TEST_F(HostTreeTest, NumericAttributesTakeTheLocaleSeparatorAndOthersKeepTheirText) {
  // The comma guard overrides the fixture's dot for this test only.
  Vb::ScopedDecimalSeparator comma(',');
  root->units = 2.0;
  root->attrs["SPV::AGIE_FR_COORD_X"] = "12.5";  // numeric name, not unit-dependent
  root->attrs["RAVODAV::NOTE"] = "12.5";         // in neither group
  root->attrs["SPV::AGIE_BATH_HGT_Z"] = "25,5";  // numeric and unit-dependent
  // Not a number in this locale: it is not divided, but its separator is still rewritten.
  root->attrs["SPV::AGIE_WRK_PIECE_DIM_X"] = "3.5";
  ASSERT_TRUE(Utils::LoadHostTree(root));
  EXPECT_EQ(gFractionSep, ",");
  EXPECT_EQ(ValueOf("INSERT-01", "SPV::AGIE_FR_COORD_X"), Variant("12,5"));
  EXPECT_EQ(ValueOf("INSERT-01", "RAVODAV::NOTE"), Variant("12.5"));
  // "25,5" is a number in this locale, so it is divided by 2: 25.5 / 2 = 12.75, written back as
  // "12,75".
  EXPECT_EQ(ValueOf("INSERT-01", "SPV::AGIE_BATH_HGT_Z"), Variant("12,75"));
  EXPECT_EQ(ValueOf("INSERT-01", "SPV::AGIE_WRK_PIECE_DIM_X"), Variant("3,5"));
}

TEST_F(HostTreeTest, LocalizeNumberTextRewritesOnlyNumericNames) {
  // Fills gNumericAttrNames, which the checks and the LocalizeNumberText calls below read.
  Utils::FillNumericAttrNames();
  EXPECT_EQ(gNumericAttrNames.front(), "SPV::AGIE_DIST_MEASURE_X");
  EXPECT_EQ(gNumericAttrNames.back(), "RAVODAV::BOTTOM_Z");
  gFractionSep = ",";
  Variant value("1.234,5");
  // Each dot in the text becomes the separator, and commas already present stay, so "1.234,5"
  // turns into "1,234,5".
  Utils::LocalizeNumberText("SPARVO::TopZ", value);
  EXPECT_EQ(value, Variant("1,234,5"));
  Variant number(2.5);
  Utils::LocalizeNumberText("sparvo::topz", number);  // the names compare exactly
  EXPECT_EQ(number, Variant(2.5));

  // Texts already in the locale's form stay; others and numbers become its text.
  const struct {
    const char* separator;
    Variant given;
    Variant localized;
  } cases[] = {
      {".", "3,5", "3.5"}, {".", "3.5", "3.5"}, {",", "3,5", "3,5"},
      {",", "7", "7"},     {",", "", ""},       {",", Variant(std::int16_t{4}), "4"},
  };
  for (const auto& c : cases) {
    gFractionSep = c.separator;
    Variant value = c.given;
    Utils::LocalizeNumberText("SPARVO::TopZ", value);
    EXPECT_EQ(value, c.localized) << c.separator << " " << testing::PrintToString(c.given.type());
  }
}

// The data version decides the unit rule; one that cannot be read counts as the oldest.
TEST_F(HostTreeTest, FlagVerSetsTheDataVersion) {
  // Worked versions: 1.5 rounds to 2, and 70000 is beyond int16, so it counts as 0. "abc" and
  // empty text cannot be read, so they also give 0.
  const std::vector<std::pair<std::optional<Variant>, std::int16_t>> cases = {
      {std::nullopt, 0}, {Variant("2"), 2}, {Variant(2.0), 2},    {Variant("abc"), 0},
      {Variant(""), 0},  {Variant(1.5), 2}, {Variant(70000.0), 0}};
  for (const auto& [stored, version] : cases) {
    auto component = std::make_shared<FakeRoot>("C");
    if (stored) component->attrs["RAVODAV::FLAG_VER"] = *stored;
    // Preset to 7 so that each check proves the call itself wrote gFlagVer.
    gFlagVer = 7;
    SPVItem item = Utils::CreateItemFromHostObject(component, "");
    EXPECT_EQ(gFlagVer, version) << Vb::PrintItem(stored.value_or(Variant()));
    // The parameter keeps the stored value as given, or "0" when the host has none.
    EXPECT_EQ(item.Params->Item("RAVODAV::FLAG_VER")->Value, stored.value_or(Variant("0")));
  }
}

TEST_F(HostTreeTest, FlagsTakeZeroOnlyWhenTheHostHoldsNoValue) {
  auto location = std::make_shared<FakeLocation>("L1");
  SPVItem item;
  // With no host attribute, both the value and the default are "0".
  Utils::AddFlagNewParam(location, item);
  EXPECT_EQ(item.Params->Item("RAVODAV::FLAG_NEW")->Value, Variant("0"));
  EXPECT_EQ(item.Params->Item("RAVODAV::FLAG_NEW")->DefaultVal, Variant("0"));

  location->attrs["RAVODAV::FLAG_NEW"] = "";
  SPVItem empty;
  Utils::AddFlagNewParam(location, empty);
  // An empty host text is still a value, so it is kept and not replaced by "0".
  EXPECT_EQ(empty.Params->Item("RAVODAV::FLAG_NEW")->Value, Variant(""));

  // A flag the item already has stays as it is.
  location->attrs["RAVODAV::FLAG_NEW"] = "1";
  // The item already has the flag, so nothing is added or overwritten, and the host's new "1" is
  // ignored.
  Utils::AddFlagNewParam(location, item);
  EXPECT_EQ(item.Params->Count(), 1);
  EXPECT_EQ(item.Params->Item("RAVODAV::FLAG_NEW")->Value, Variant("0"));
}

TEST_F(HostTreeTest, AFailingChildIsSkippedAndTheWalkGoesOn) {
  auto ucs = AddUcs(*root, "UCS1");
  // A null child at index 0 must be skipped without ending the walk over its siblings.
  ucs->children.push_back(nullptr);  // the host fails to deliver it
  AddLocation(*AddElectrode(*ucs, "E2"), "L1");
  ASSERT_TRUE(Utils::LoadHostTree(root));
  // E2 keeps ordinal 1, its host index, although it is the first child stored.
  EXPECT_EQ(Children(ItemOf("UCS1")), std::vector<std::string>{"1 E2"});
  EXPECT_TRUE(gItems->Find("E2:L1"));
}

}  // namespace
}  // namespace sparvo::test
