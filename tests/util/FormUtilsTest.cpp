#include "util/FormUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace sparvo::test {
namespace {

TEST(FormUtils, GetDelimitedFieldCountsSeparatorsFromOne) {
  struct Case {
    const char* text;
    const char* separator;
    std::int16_t n;
    const char* field;
  };
  for (const Case& c :
       {Case{"a,b,,d", ",", 1, "a"}, Case{"a,b,,d", ",", 2, "b"}, Case{"a,b,,d", ",", 3, ""},
        Case{"a,b,,d", ",", 4, "d"}, Case{"a,b,,d", ",", 5, ""}, Case{"a,b,,d", ",", 0, ""},
        Case{"a,b,,d", ",", -1, ""}, Case{"", ",", 1, ""}, Case{"7", ",", 2, ""},
        Case{"5,ABC,x", ",", 2, "ABC"},
        // A separator of more than one character never matches.
        Case{"a,,b", ",,", 1, "a,,b"}, Case{"a,,b", ",,", 2, ""}}) {
    EXPECT_EQ(Utils::GetDelimitedField(c.text, c.separator, c.n), c.field)
        << c.text << " " << c.separator << " " << c.n;
  }
}

TEST(FormUtils, WaitSecondsReadsTheClockUntilEnoughTimeHasPassed) {
  double now = 100;
  std::vector<double> pauses;
  // A clock whose pauses pass less time than asked for, as a woken thread may see.
  Delay_Module::ScopedWaitClock clock({[&] { return now; },
                                       [&](double s) {
                                         pauses.push_back(s);
                                         now += s / 2;
                                       }});
  Delay_Module::WaitSeconds(1.0);
  EXPECT_GE(now - 100, 1.0);
  EXPECT_GT(pauses.size(), 1u);
  pauses.clear();
  Delay_Module::WaitSeconds(0);
  EXPECT_TRUE(pauses.empty());
}

}  // namespace
}  // namespace sparvo::test
