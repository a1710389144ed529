/*
 * Tests the item model's keyed collections (ParamList, Relations, ValueList and SPVItems) and its
 * global state. Lookups are checked by key in any letter case and by position counted from one.
 * Misses, bad positions and duplicate keys are checked through the kind of CollectionError they
 * throw, which ErrorOf pulls out. Other tests check which parts of an SPVItem are shared by
 * pointer and which are copied when it is stored, and that reserved parameters outlive their list.
 * They also check that a name layout shared by items built alike still finds each item's own
 * parameter. Only the model globals carry state between tests, and the last test clears them
 * through ResetModelGlobals.
 */
#include "model/ItemModel.h"

#include <gtest/gtest.h>

#include "model/Globals.h"

namespace sparvo::test {
namespace {

using Kind = CollectionError::Kind;

// Runs f and returns the kind of CollectionError it threw; fails the test when it threw none.
template <class F>
Kind ErrorOf(F f) {
  try {
    f();
  } catch (const CollectionError& e) {
    return e.kind();
  }
  // Reached only when f returned without throwing; ADD_FAILURE marks the test failed but lets it
  // go on, so the kind returned here cannot make the test pass.
  ADD_FAILURE() << "no CollectionError thrown";
  return Kind::NotFound;
}

// The name is always "SPV::K" and there is no default, no choice list and no unit dependence, so
// two calls on one list need different keys or the second throws DuplicateKey.
std::shared_ptr<Parameter> AddValue(ParamList& list, Variant value, std::string_view key = "K") {
  return list.add("SPV::K", "", std::move(value), {}, nullptr, false, key);
}

// Only the word UNUSED in any letter case, and Null, become empty text: "UnUsEd" is stored as "",
// while "xUNUSED" and "UNUSED " with a space are stored as given, and numbers and an empty Variant
// pass through unchanged.
TEST(ParamList, StoresUnusedAndNullAsEmptyText) {
  const struct {
    Variant given;
    Variant stored;
  } cases[] = {
      {"UNUSED", ""},
      {"unused", ""},
      {"UnUsEd", ""},
      {Variant::Null(), ""},
      {"UNUSED ", "UNUSED "},
      {" UNUSED", " UNUSED"},
      {"xUNUSED", "xUNUSED"},
      {"", ""},
      {Variant(), Variant()},
      {std::int32_t{3}, std::int32_t{3}},
      {2.5, 2.5},
  };
  for (const auto& c : cases) {
    ParamList list;
    // The given type is printed on failure, since Null, an empty Variant and "" would otherwise
    // look alike in the message.
    EXPECT_EQ(AddValue(list, c.given)->Value, c.stored) << testing::PrintToString(c.given.type());
  }
}

TEST(ParamList, AddFillsTheParameterAndSharesTheValueList) {
  auto choices = std::make_shared<ValueList>();
  choices->add("Copper", 0);
  ParamList list;
  auto p =
      list.add("RAVODAV::SPARE_1", "Spare 1", "v", "UNUSED", choices, true, "RAVODAV::SPARE_1");
  EXPECT_EQ(p->ZorName, "RAVODAV::SPARE_1");
  EXPECT_EQ(p->TrnName, "Spare 1");
  EXPECT_EQ(p->DefaultVal, Variant("UNUSED"));  // only the value is cleared
  EXPECT_TRUE(p->UnitDependent);
  EXPECT_EQ(p->Labels, nullptr);
  // A freshly added parameter starts hidden (Visible 0), and Labels is left null whatever else is
  // given.
  EXPECT_EQ(p->Visible, 0);
  // The lower-case key finds the very same shared_ptr, because keys are compared without regard to
  // case.
  EXPECT_EQ(list.Item("ravodav::spare_1"), p);

  // Every item of a level shares the template's list: an edit shows in all of them.
  ParamList other;
  // The second list gets the same choices pointer, not a copy of the ValueList.
  auto q = other.add("RAVODAV::SPARE_1", "", {}, {}, choices, false, "RAVODAV::SPARE_1");
  p->CmbxValList->add("Graphite", 1);
  // One add made through p shows as a second entry in q, so both parameters hold one ValueList
  // object.
  EXPECT_EQ(q->CmbxValList->Count(), 2);
}

// Parameters made in a reserved block: more than reserved, kept after their list is gone, and
// a copy of the list adding its own without touching the original's.
TEST(ParamList, ReservedParametersStayPutAndOutliveTheirList) {
  std::shared_ptr<Parameter> kept;
  std::vector<Parameter*> made;
  {
    auto list = std::make_shared<ParamList>();
    // Room for two is reserved and four are added, so the list must grow past its reserved block.
    list->Reserve(2);
    for (const char* key : {"A", "B", "C", "D"}) made.push_back(AddValue(*list, key, key).get());
    kept = list->Item("A");
    // A copy of the list; adding E to it must leave the original at four.
    ParamList copy = *list;
    AddValue(copy, "E", "E");
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(copy.Count(), 5);
    for (long i = 1; i <= 4; ++i) {
      // Position i returns the very object made i-th (position 1 is made[0]), so growing past the
      // reservation did not move the parameters.
      EXPECT_EQ(list->Item(i).get(), made[static_cast<std::size_t>(i - 1)]);
      // The value at position i is the letter 'A' + i - 1; for example, position 3 holds "C".
      EXPECT_EQ(list->Item(i)->Value, Variant(std::string(1, static_cast<char>('A' + i - 1))));
    }
  }
  // The list has gone out of scope, yet the parameter taken from it still holds its value.
  EXPECT_EQ(kept->Value, Variant("A"));
}

// Items built alike share one layout of their names; a lookup through it finds the item's own
// parameter, whatever text the name comes in, and a list whose order changed goes without it.
TEST(ParamList, ASharedLayoutFindsEachItemsOwnParameter) {
  const std::vector<std::string> names = {"SPV::A", "SPV::B_LONGER_THAN_THIRTY_TWO_LETTERS",
                                          "SPV::C"};
  std::shared_ptr<const ParamLayout> cache;
  // Builds an item whose parameters hold each name plus the tag. It reserves one slot more than
  // there are names, and when twice is set it also tries to re-add the first name, which must be
  // refused.
  auto build = [&](const std::string& tag, bool twice) {
    SPVItem item;
    item.Params->Reserve(names.size() + 1);
    for (const auto& name : names) item.Params->add(name, "", name + tag, {}, nullptr, false, name);
    if (twice) {
      EXPECT_THROW(item.Params->add(names[0], "", "", {}, nullptr, false, names[0]),
                   CollectionError);
    }
    // The first call fills cache and later items built alike receive the same layout; the item
    // that saw a refused add must end up with none.
    item.Params->ShareLayout(cache);
    return item;
  };
  const SPVItem first = build("/1", false);
  const SPVItem second = build("/2", false);
  const SPVItem refused = build("/3", true);
  ASSERT_NE(first.Params->Layout(), nullptr);
  EXPECT_EQ(first.Params->Layout(), second.Params->Layout());
  EXPECT_EQ(refused.Params->Layout(), nullptr);

  // Two rounds, so a lookup repeated after the first still gives each item's own value.
  for (int round = 0; round < 2; ++round) {
    for (const auto& name : names) {
      // A name in a text of its own, made anew each time at what may be the same address.
      const std::string asked = name;
      EXPECT_EQ(Param(first, asked).Value, Variant(name + "/1"));
      EXPECT_EQ(Param(second, asked).Value, Variant(name + "/2"));
      EXPECT_EQ(Param(refused, asked).Value, Variant(name + "/3"));
      // Looking up the folded key through ParamOrNull must give the same pointer that Get gives
      // for the plain name.
      EXPECT_EQ(ParamOrNull(second, FoldKey(asked)), second.Params->Get(name));
    }
  }
  // A name that no item holds gives null instead of throwing.
  EXPECT_EQ(ParamOrNull(first, "SPV::D"), nullptr);

  // A slot finds each item's own parameter too, through the layout or without one, and a
  // parameter added after the layout was made.
  SPVItem grown = build("/4", false);
  grown.Params->add("SPV::D", "", "SPV::D/4", {}, nullptr, false, "SPV::D");
  // The walk mixes items with and without a layout and visits first twice, so one slot is reused
  // across unlike items.
  const std::vector<const SPVItem*> walk = {&first, &refused, &second, &grown, &first};
  for (const std::string& name : {names[2], names[1], std::string("SPV::D")}) {
    const ParamSlot slot(name);
    for (const SPVItem* item : walk) {
      EXPECT_EQ(slot.In(*item), ParamOrNull(*item, name)) << name;
    }
  }

  // Params is a shared pointer, so the remove works through the const item; afterwards second must
  // have dropped its layout while first keeps finding its own values.
  second.Params->Remove("SPV::A");
  const ParamSlot slotC(names[2]);
  EXPECT_EQ(slotC.In(first)->Value, Variant("SPV::C/1"));
  EXPECT_EQ(slotC.In(second)->Value, Variant("SPV::C/2"));
  EXPECT_EQ(second.Params->Layout(), nullptr);
  EXPECT_EQ(Param(second, "SPV::C").Value, Variant("SPV::C/2"));
  EXPECT_EQ(Param(first, "SPV::C").Value, Variant("SPV::C/1"));
  EXPECT_EQ(ParamOrNull(second, "SPV::A"), nullptr);
}

// A name made of two texts keeps one address for one name, however its parts are given.
TEST(ParamList, AJoinedNameKeepsItsAddress) {
  // JoinedName gives back a string_view whose address is the same for equal joined text, whether
  // the stem comes as a literal or as a std::string.
  const std::string_view first = JoinedName("RAVODAV::QUANTITY_", std::to_string(1));
  EXPECT_EQ(first, "RAVODAV::QUANTITY_1");
  EXPECT_EQ(JoinedName(std::string("RAVODAV::QUANTITY_"), "1").data(), first.data());
  EXPECT_NE(JoinedName("RAVODAV::QUANTITY_", "2").data(), first.data());
  // A 200-letter stem is still joined in full, and joining it twice gives one address.
  const std::string longStem(200, 'x');
  EXPECT_EQ(JoinedName(longStem, "Y"), longStem + "Y");
  EXPECT_EQ(JoinedName(longStem, "Y").data(), JoinedName(longStem, "Y").data());
}

TEST(Collections, KeepOrderAndCountPositionsFromOne) {
  Relations rel;
  // Each added relation is given its ordinal first; the collection keeps the order of adding, not
  // of ordinals, so position 1 holds ordinal 2.
  rel.add(2, "E1:L3", "E1:L3");
  // Added without a key, so it is reachable only by position or enumeration.
  rel.add(0, "E1:L1");
  rel.add(1, "E1:L2", "E1:L2");
  EXPECT_EQ(rel.Count(), 3);
  EXPECT_EQ(rel.Item(1)->ItemName, "E1:L3");
  EXPECT_EQ(rel.Item(2)->OrdinalNo, 0);
  std::string order;
  for (const auto& r : rel) order += r->ItemName + ";";
  EXPECT_EQ(order, "E1:L3;E1:L1;E1:L2;");

  // Removing by a lower-case key shifts the later elements down: L1, which has no key, becomes
  // position 1.
  rel.Remove("e1:l3");
  EXPECT_EQ(rel.Item(1)->ItemName, "E1:L1");
  EXPECT_EQ(rel.Item("E1:L2")->OrdinalNo, 1);
  // Removing by position 1 takes out L1, leaving L2 as the only element.
  rel.Remove(1);
  EXPECT_EQ(rel.Count(), 1);
  EXPECT_EQ(rel.Item(1)->ItemName, "E1:L2");
}

TEST(Collections, ElementWithoutKeyIsReachableOnlyByPositionAndEnumeration) {
  ValueList list;
  // Added without a key; its name does not act as a key.
  list.add("Copper", 0);
  list.add("Graphite", 1, "G");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(1)->ValueName, "Copper");
  EXPECT_EQ(ErrorOf([&] { list.Item("Copper"); }), Kind::NotFound);
  // An empty key does not match an element that was added without one.
  EXPECT_EQ(ErrorOf([&] { list.Item(""); }), Kind::NotFound);
  // Find reports a miss as null where Item throws.
  EXPECT_EQ(list.Find(""), nullptr);
  int seen = 0;
  for (const auto& v : list) seen += v->ValueName == "Copper";
  EXPECT_EQ(seen, 1);
}

TEST(Collections, MissingKeyOrPositionFailsAndLeavesTheCollection) {
  ParamList list;
  AddValue(list, "a", "SPV::A");
  EXPECT_EQ(ErrorOf([&] { list.Item("SPV::B"); }), Kind::NotFound);
  EXPECT_EQ(ErrorOf([&] { list.Remove("SPV::B"); }), Kind::NotFound);
  EXPECT_EQ(list.Find("SPV::B"), nullptr);
  // With one element, 0, 2 and -1 all lie outside positions 1..1.
  for (long position : {0L, 2L, -1L}) {
    EXPECT_EQ(ErrorOf([&] { list.Item(position); }), Kind::OutOfRange) << position;
    EXPECT_EQ(ErrorOf([&] { list.Remove(position); }), Kind::OutOfRange) << position;
  }
  EXPECT_EQ(list.Count(), 1);
}

TEST(Collections, DuplicateKeyInAnyCaseFailsAndAddsNothing) {
  ParamList list;
  auto first = AddValue(list, "first", "SPV::AGIE_DIST");
  // The same key in other letters is refused, and the first parameter stays in place.
  EXPECT_EQ(ErrorOf([&] { AddValue(list, "second", "spv::agie_dist"); }), Kind::DuplicateKey);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item("SPV::AGIE_DIST"), first);

  SPVItems items;
  items.add(SPVItem{}, "Comp");
  EXPECT_EQ(ErrorOf([&] { items.add(SPVItem{}, "COMP"); }), Kind::DuplicateKey);
  EXPECT_EQ(items.Count(), 1);
}

template <class C>
class EmptyCollection : public testing::Test {};
using AllCollections = testing::Types<ParamList, Relations, ValueList, SPVItems>;
TYPED_TEST_SUITE(EmptyCollection, AllCollections);

// On an empty collection, begin equals end, and lookups and removals by key or position all throw.
TYPED_TEST(EmptyCollection, FindsNothing) {
  TypeParam c;
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.begin(), c.end());
  EXPECT_THROW(c.Item("x"), CollectionError);
  EXPECT_THROW(c.Item(1), CollectionError);
  EXPECT_THROW(c.Remove(1), CollectionError);
}

// Keys are matched after the argument is turned into text and stripped of spaces. Integers of
// either width and the double 7.0 therefore all match the key "7", while a tab is not stripped.
TEST(SPVItems, ItemConvertsToTrimmedTextAndHasNoPositions) {
  SPVItems items;
  items.add(SPVItem{}, "Comp");
  items.add(SPVItem{}, "7");
  items.add(SPVItem{}, "E1:L1");
  const struct {
    Variant key;
    bool found;
  } cases[] = {
      {"Comp", true},
      {"  comp ", true},
      {std::int32_t{7}, true},
      {std::int16_t{7}, true},
      {7.0, true},
      {" 7", true},
      {"e1:l1 ", true},
      {std::int32_t{1}, false},  // the first item, but no key "1"
      {"\tComp", false},
      {Variant(), false},
      {Variant::Null(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.key.type()));
    if (c.found) {
      EXPECT_NE(items.Item(c.key), nullptr);
      EXPECT_NE(items.Find(c.key), nullptr);
    } else {
      EXPECT_EQ(ErrorOf([&] { items.Item(c.key); }), Kind::NotFound);
      EXPECT_EQ(items.Find(c.key), nullptr);
    }
  }
  // Remove takes its argument as given.
  EXPECT_THROW(items.Remove(" Comp"), CollectionError);
  // Given a number, Remove takes it as a position: the first item added, Comp, is gone afterwards,
  // though no key "1" exists.
  items.Remove(1);
  EXPECT_EQ(items.Find("Comp"), nullptr);
}

TEST(SPVItems, AddSharesParamsRelationsAndHostObjectButCopiesMotion) {
  auto owner = std::make_shared<int>(0);
  // Model code never looks into the host object; any pointer stands in for one.
  std::shared_ptr<IZorTreeNode> host(owner, reinterpret_cast<IZorTreeNode*>(owner.get()));

  auto temp = std::make_shared<SPVItem>();
  temp->IThis = host;
  temp->ItemName = " L1 ";
  temp->ItemTrnName = "NAME";
  temp->ParentName = "E1";
  temp->Units = 25.4;
  // Two motion entries, so a copy can be told from a cleared list.
  temp->MotionList = {{{10, 20, 30}, {10, 20, 25}, 0}, {{}, {}, 45}};
  temp->Params->add("SPV::A", "", "1", {}, nullptr, false, "SPV::A");
  temp->Relations->add(0, "child", "child");

  SPVItems items;
  // Storing returns a new item, not temp itself; the key "E1:L1" is kept apart from ItemName,
  // which keeps its spaces.
  auto stored = items.add(*temp, "E1:L1");
  ASSERT_NE(stored, temp);
  EXPECT_EQ(stored->IThis, host);
  // Params and Relations are the same pointers as temp's, so a change made through stored shows in
  // temp.
  EXPECT_EQ(stored->Params, temp->Params);
  EXPECT_EQ(stored->Relations, temp->Relations);
  EXPECT_EQ(stored->ItemName, " L1 ");
  EXPECT_EQ(stored->ItemTrnName, "NAME");
  EXPECT_EQ(stored->ParentName, "E1");
  EXPECT_EQ(stored->Units, 25.4);
  EXPECT_EQ(stored->MotionList, temp->MotionList);

  stored->Params->Item("SPV::A")->Value = "2";
  // The edit made through stored is read back through temp with a lower-case key.
  EXPECT_EQ(temp->Params->Item("spv::a")->Value, Variant("2"));
  temp->MotionList.clear();
  // Clearing temp's motion list leaves stored with both entries: MotionList is copied, not shared.
  EXPECT_EQ(stored->MotionList.size(), 2u);

  // The tree load drops its temporary; what the stored item shares lives on.
  std::weak_ptr<ParamList> params = temp->Params;
  temp.reset();
  // Dropping temp does not free the ParamList, because the stored item still holds it.
  EXPECT_FALSE(params.expired());
  items.Remove("E1:L1");
  stored.reset();
  // The ParamList expires only once both the collection entry and the returned pointer are gone.
  EXPECT_TRUE(params.expired());
}

TEST(SPVItem, StartsWithItsOwnEmptyLists) {
  SPVItem a, b;
  ASSERT_NE(a.Params, nullptr);
  ASSERT_NE(a.Relations, nullptr);
  // Each SPVItem gets its own lists, not a shared empty one.
  EXPECT_NE(a.Params, b.Params);
  EXPECT_EQ(a.Params->Count() + a.Relations->Count(), 0);
  EXPECT_EQ(a.IThis, nullptr);
  EXPECT_EQ(a.Units, 0);
}

TEST(ModelGlobals, ResetClearsEverything) {
  gItems = std::make_shared<SPVItems>();
  gReportItems = std::make_shared<SPVItems>();
  gRootName = "Comp";
  gUnitFactor = 25.4;
  gLocationParams.push_back(std::make_shared<Parameter>());
  // Reset returns gUnitFactor to 1.0 rather than 0, and empties both item collections to null and
  // the location list to none.
  ResetModelGlobals();
  EXPECT_EQ(gItems, nullptr);
  EXPECT_EQ(gReportItems, nullptr);
  EXPECT_EQ(gRootName, "");
  EXPECT_EQ(gUnitFactor, 1.0);
  EXPECT_TRUE(gLocationParams.empty());
}

}  // namespace
}  // namespace sparvo::test
