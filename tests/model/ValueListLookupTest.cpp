/*
 * Checks Utils lookups between names and indexes in a ValueList. A name lookup returns the index
 * of the first element whose name matches exactly, counting letter case and spaces, and -1 when
 * none matches. A number is looked up by its text, and a null list throws invalid_argument.
 */
#include <gtest/gtest.h>

#include "model/ValueLookup.h"

namespace sparvo::test {
namespace {

TEST(ValueLookup, ValueListLookupsTakeTheFirstExactMatch) {
  auto list = std::make_shared<ValueList>();
  list->add("Copper", 0);
  list->add("Graphite", 1);
  list->add("copper", 2);
  list->add("3", 3);
  // A second "Copper" at index 4, so only the first match counts.
  list->add("Copper", 4);
  EXPECT_EQ(Utils::GetValueIndexByName(Variant("Copper"), list), 0);
  EXPECT_EQ(Utils::GetValueIndexByName(Variant("copper"), list), 2);
  EXPECT_EQ(Utils::GetValueIndexByName(Variant("Copper "), list), -1);
  EXPECT_EQ(Utils::GetValueIndexByName(Variant(3.0), list), 3);  // a number by its text
  EXPECT_EQ(Utils::GetValueIndexByName(Variant::Null(), list), -1);
  EXPECT_EQ(Utils::GetValueNameByIndex(1, list), "Graphite");
  // An index no element has gives empty text.
  EXPECT_EQ(Utils::GetValueNameByIndex(9, list), "");
  EXPECT_THROW(Utils::GetValueIndexByName(Variant("Copper"), nullptr), std::invalid_argument);
  EXPECT_THROW(Utils::GetValueNameByIndex(0, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace sparvo::test
