/*
 * Tests two page helpers: the check that a parameter list holds all five RAVODAV spare names, and
 * the joining of grid rows into a single text.
 */
#include "output/PageServices.h"

#include <gtest/gtest.h>

namespace sparvo::test {
namespace {

// Parameters with only their names set; every other field is left empty.
std::shared_ptr<ParamList> ListOf(std::initializer_list<const char*> names) {
  auto list = std::make_shared<ParamList>();
  for (const char* name : names) list->add(name, "", "", "", nullptr, false);
  return list;
}

// Matching ignores case and order, and extra names are ignored. SPARE_6 in place of SPARE_5 fails,
// and so does a trailing blank after SPARE_5; a null list and an empty list both fail.
TEST(HasAllSpareParams, WantsAllFiveByNameInAnyCaseAndOrder) {
  EXPECT_FALSE(Output::HasAllSpareParams(nullptr));
  EXPECT_FALSE(Output::HasAllSpareParams(ListOf({})));
  EXPECT_TRUE(Output::HasAllSpareParams(
      ListOf({"RAVODAV::SPARE_5", "ravodav::spare_3", "X", "RAVODAV::SPARE_1", "RAVODAV::Spare_2",
              "RAVODAV::SPARE_4"})));
  EXPECT_FALSE(
      Output::HasAllSpareParams(ListOf({"RAVODAV::SPARE_1", "RAVODAV::SPARE_2", "RAVODAV::SPARE_3",
                                        "RAVODAV::SPARE_4", "RAVODAV::SPARE_6"})));
  EXPECT_FALSE(
      Output::HasAllSpareParams(ListOf({"RAVODAV::SPARE_1", "RAVODAV::SPARE_2", "RAVODAV::SPARE_3",
                                        "RAVODAV::SPARE_4", "RAVODAV::SPARE_5 "})));
}

// The first row is a header and is dropped. The cells of the rows that follow are joined with "#"
// across row ends, so "1", "P1", "2.5", "2", "", "-1" give "1#P1#2.5#2##-1", with the empty cell
// kept as an empty field. A header alone gives "".
TEST(GetDpcGridList, JoinsTheDataRowsWithHashes) {
  EXPECT_EQ(Output::GetDpcGridList({{"#", "Name", "X"}}), "");
  EXPECT_EQ(Output::GetDpcGridList({{"#", "Name", "X"}, {"1", "P1", "2.5"}, {"2", "", "-1"}}),
            "1#P1#2.5#2##-1");
}

}  // namespace
}  // namespace sparvo::test
