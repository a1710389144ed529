#include "util/KeyedCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sparvo {
namespace {

using Strings = KeyedCollection<std::string>;

std::shared_ptr<std::string> S(const char* s) {
  return std::make_shared<std::string>(s);
}

TEST(KeyedCollection, KeepsOrderCountsFromOneAndIgnoresCase) {
  Strings c;
  c.Add(S("a"), "Alpha");
  c.Add(S("b"));
  c.Add(S("c"), "Gamma");
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(*c.Item(1), "a");
  EXPECT_EQ(*c.Item(2), "b");
  EXPECT_EQ(*c.Item("gAMMA"), "c");
  c.Add(S("d"), "Électrode-ä");
  EXPECT_EQ(*c.Item("éLECTRODE-Ä"), "d");
  EXPECT_THROW(c.Add(S("e"), "ÉLECTRODE-ä"), CollectionError);
  std::string seen;
  for (const auto& e : c) seen += *e;
  EXPECT_EQ(seen, "abcd");
}

TEST(KeyedCollection, RefusesMissingOutOfRangeAndDuplicateKeys) {
  Strings c;
  EXPECT_THROW(c.Item(1), CollectionError);
  EXPECT_THROW(c.Item("x"), CollectionError);
  c.Add(S("a"), "Key");
  try {
    c.Add(S("b"), "KEY");
    FAIL();
  } catch (const CollectionError& e) {
    EXPECT_EQ(e.kind(), CollectionError::Kind::DuplicateKey);
  }
  EXPECT_EQ(c.Count(), 1);
  try {
    c.Item(2);
    FAIL();
  } catch (const CollectionError& e) {
    EXPECT_EQ(e.kind(), CollectionError::Kind::OutOfRange);
  }
  EXPECT_THROW(c.Remove("none"), CollectionError);
  EXPECT_EQ(c.Count(), 1);
}

TEST(KeyedCollection, RemoveKeepsLaterKeysReachable) {
  Strings c;
  c.Add(S("a"), "A");
  c.Add(S("b"), "B");
  c.Add(S("c"), "C");
  c.Remove("a");
  EXPECT_EQ(*c.Item("c"), "c");
  EXPECT_EQ(*c.Item(1), "b");
  c.Remove(1);
  EXPECT_EQ(*c.Item("C"), "c");
  EXPECT_FALSE(c.Contains("b"));
  EXPECT_EQ(c.Find("b"), nullptr);
  c.Add(S("b2"), "b");
  EXPECT_EQ(*c.Item(2), "b2");
}

// Many keys, unkeyed elements among them, room made on the way and removals: every key stays
// reachable by any case, at its position, and removed ones are gone.
TEST(KeyedCollection, ManyKeysStayReachableThroughGrowthAndRemoval) {
  const auto keyed = [](int i) { return i % 7 != 3; };
  const auto removed = [&](int i) { return i % 5 == 0 && keyed(i); };
  Strings c;
  for (int i = 0; i < 600; ++i) {
    const std::string name = "RAVODAV::KEY_" + std::to_string(i);
    c.Add(std::make_shared<std::string>(name), keyed(i) ? name : "");
    if (i == 100) c.Reserve(1000);
  }
  long count = 600;
  for (int i = 0; i < 600; ++i) {
    if (!removed(i)) continue;
    c.Remove("ravodav::key_" + std::to_string(i));
    --count;
  }
  EXPECT_EQ(c.Count(), count);
  long position = 0;
  for (int i = 0; i < 600; ++i) {
    const std::string name = "RAVODAV::KEY_" + std::to_string(i);
    if (removed(i)) {
      EXPECT_FALSE(c.Contains(name)) << name;
      continue;
    }
    ++position;
    EXPECT_EQ(*c.Item(position), name);
    const std::string other = "ravodav::Key_" + std::to_string(i);
    EXPECT_EQ(c.Get(other), keyed(i) ? c.Item(position).get() : nullptr) << name;
  }
  EXPECT_THROW(c.Add(S("again"), "Ravodav::Key_1"), CollectionError);
}

// A hint only saves the search: a wrong or stale one, one at an element without a key, and a
// key in another case all find what the plain lookup finds, and the hint moves to it.
TEST(KeyedCollection, AHintNeverChangesWhatALookupFinds) {
  Strings c;
  c.Add(S("unkeyed"));
  c.Add(S("a long key beyond thirty-two characters"), "A long key beyond thirty-two characters");
  c.Add(S("b"), "B");
  const struct {
    std::string key;
    std::size_t hint;
    const char* found;  // nullptr: nothing
    std::size_t hintAfter;
  } cases[] = {
      {"B", 2, "b", 2},
      {"B", 0, "b", 2},
      {"b", 2, "b", 2},  // another case: found through the index
      {"B", 99, "b", 2},
      {"a LONG key beyond thirty-two characters", 1, "a long key beyond thirty-two characters", 1},
      {"", 0, nullptr, 0},
      {"missing", 1, nullptr, 1},
  };
  for (const auto& test : cases) {
    std::size_t hint = test.hint;
    const std::string* found = c.Get(test.key, hint);
    if (test.found) {
      ASSERT_NE(found, nullptr) << test.key;
      EXPECT_EQ(*found, test.found);
    } else {
      EXPECT_EQ(found, nullptr) << test.key;
    }
    EXPECT_EQ(hint, test.hintAfter) << test.key;
  }
}

TEST(KeyedCollection, NamesAreOneKeyWhenTheyFoldAlike) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"E01-Rib:L1", "e01-RIB:l1", true},
      {"Électrode", "éLECTRODE", true},
      {"ÿ", "Ÿ", true},
      {"e", "é", false},
      {"ab", "abc", false},
      {"", "", true},
      {"A[", "a{", false},
      {"@Z[", "`z{", false},
      // Across the words the hash reads at a time, and past the length kept inside an entry.
      {"RAVODAV::Blank_Height", "ravodav::BLANK_HEIGHT", true},
      {"SPV::AGIE_WEAR_FRSTSTP_1_AND_SOME_MORE", "spv::agie_wear_frststp_1_and_some_morE", true},
      {"SPV::AGIE_WEAR_FRSTSTP_1_AND_SOME_MORE", "SPV::AGIE_WEAR_FRSTSTP_1_AND_SOME_MOR", false},
      {"RAVODAV::ORBIT_TYPE_1", "RAVODAV::ORBIT_TYPE_2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(EqualsNoCase(c.a, c.b), c.same);
    if (c.same) {
      EXPECT_EQ(FoldedKeyHash{}(c.a), FoldedKeyHash{}(c.b));
    }
    Strings collection;
    if (*c.a) {
      collection.Add(S("x"), c.a);
      EXPECT_EQ(collection.Contains(c.b), c.same);
    }
  }
}

// Collections started with another's keys share them while they are given the same keys in the
// same order; whatever one of them then does, each finds its own elements, by any case, and
// none finds a key beyond its own elements or one the other added.
TEST(KeyedCollection, SharedKeysKeepEachCollectionItsOwn) {
  const std::vector<std::string> keys = {"SPV::A", "", "SPV::LONG_NAME_BEYOND_THIRTY_TWO_CHARS",
                                         "SPV::C"};
  auto build = [&](const Strings* like, std::size_t count) {
    Strings c;
    if (like) c.UseKeysOf(*like);
    c.Reserve(count);
    for (std::size_t i = 0; i < count; ++i)
      c.Add(S(keys[i].empty() ? "unkeyed" : keys[i].c_str()), keys[i]);
    return c;
  };
  const Strings first = build(nullptr, 4);
  Strings alike = build(&first, 4);
  Strings shorter = build(&first, 2);
  EXPECT_TRUE(alike.SharesKeysWith(first));
  EXPECT_TRUE(shorter.SharesKeysWith(first));
  EXPECT_EQ(shorter.Find("spv::c"), nullptr);  // the table's, not this collection's
  EXPECT_EQ(*shorter.Item("spv::a"), "SPV::A");

  // A key already among the shared ones is refused; a new one leaves the others as they were.
  EXPECT_THROW(shorter.Add(S("again"), "spv::a"), CollectionError);
  EXPECT_TRUE(shorter.SharesKeysWith(first));
  shorter.Add(S("own"), "Own");
  EXPECT_FALSE(shorter.SharesKeysWith(first));
  alike.Remove("SPV::A");
  alike.Add(S("late"), "Late");

  const struct {
    const Strings* c;
    const char* key;
    const char* found;  // nullptr: none
  } cases[] = {
      {&first, "spv::a", "SPV::A"},
      {&first, "Own", nullptr},
      {&first, "late", nullptr},
      {&first, "spv::long_name_beyond_thirty_two_chars", "SPV::LONG_NAME_BEYOND_THIRTY_TWO_CHARS"},
      {&shorter, "own", "own"},
      {&shorter, "SPV::C", nullptr},
      {&alike, "SPV::A", nullptr},
      {&alike, "spv::c", "SPV::C"},
      {&alike, "LATE", "late"},
      {&alike, "own", nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.key);
    const std::string* found = test.c->Get(test.key);
    if (test.found) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(*found, test.found);
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
  EXPECT_EQ(first.Count(), 4);
  EXPECT_EQ(*first.Item(2), "unkeyed");
  EXPECT_EQ(*alike.Item(1), "unkeyed");
  EXPECT_EQ(*shorter.Item(3), "own");
}

}  // namespace
}  // namespace sparvo
