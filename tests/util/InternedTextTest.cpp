#include "util/InternedText.h"

#include <gtest/gtest.h>

#include <string>

namespace sparvo {
namespace {

// One text is kept once however it is given; a copy changed later is the only one changed.
TEST(InternedText, EqualTextsShareOneBufferAndACopyChangesAlone) {
  const std::string made = std::string("SPV::AGIE_") + "DIST_MEASURE_X";
  const InternedText a = "SPV::AGIE_DIST_MEASURE_X";
  const InternedText b = made;
  const InternedText c = std::string_view(made);
  EXPECT_EQ(a.data(), b.data());
  EXPECT_EQ(a.data(), c.data());
  EXPECT_NE(a.data(), made.data());

  InternedText copy = a;
  copy = "Extra 1";
  EXPECT_EQ(a, "SPV::AGIE_DIST_MEASURE_X");
  EXPECT_EQ(copy, "Extra 1");
  EXPECT_FALSE(copy == a);

  const InternedText none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.data(), InternedText("").data());
  EXPECT_EQ(none.str(), "");
  EXPECT_EQ(std::string(a) + "!", "SPV::AGIE_DIST_MEASURE_X!");
  EXPECT_EQ(copy + " = 5", "Extra 1 = 5");
}

}  // namespace
}  // namespace sparvo
