// The caption rows' texts, without a window: plain, joined and angled rows, and rows whose
// library lacks one of their texts.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "i18n/CaptionTable.h"
#include "pages/inventory/Inventory.h"

namespace sparvo {
namespace {

using i18n::CaptionProperty;
using i18n::CaptionRow;
using i18n::Join;

// CaptionText takes a row and a lookup from text number to text. Each case with a number absent
// from the map expects no caption rather than a partial one.
TEST(CaptionText, JoinsTheRowsTextsAndGivesNothingWhenOneIsLacking) {
  const std::map<std::int32_t, std::string> library = {
      {4118, "Start"}, {4163, "Z"}, {4192, "Standard"}, {4101, "Select EDM Machine"}};
  // The lookup gives an empty string for a number the map lacks, for example 4775, 4119, 4164 or
  // 4193.
  const auto text = [&](std::int32_t number) {
    const auto found = library.find(number);
    return found == library.end() ? std::string() : found->second;
  };
  constexpr auto kCaption = CaptionProperty::Caption;
  // A row reads as control, index, property, number, then, join. A then of 0 means a single text.
  const struct {
    const char* what;
    CaptionRow row;
    std::optional<std::string> caption;
  } cases[] = {
      {"plain", {"lblMachines", 0, kCaption, 4101}, "Select EDM Machine"},
      {"plain, lacking", {"lblMachines", 1, kCaption, 4775}, std::nullopt},
      {"two texts and a blank", {"cmdCalcZ", 0, kCaption, 4118, 4163}, "Start Z"},
      {"the first of two lacking", {"cmdCalcZ", 1, kCaption, 4119, 4163}, std::nullopt},
      {"the second of two lacking", {"cmdCalcZ", 0, kCaption, 4118, 4164}, std::nullopt},
      {"angled",
       {"cmbxMachines", ui::kNoIndex, CaptionProperty::ListEntry0, 4192, 0, Join::Angled},
       "<Standard>"},
      {"angled, lacking",
       {"cmbxMachines", ui::kNoIndex, CaptionProperty::ListEntry0, 4193, 0, Join::Angled},
       std::nullopt},
  };
  // Traced: 4118 gives "Start", a blank, and 4163 gives "Z", which yields "Start Z". Angled 4192
  // wraps "Standard" into "<Standard>". The case name labels any failure.
  for (const auto& c : cases) {
    EXPECT_EQ(i18n::CaptionText(c.row, text), c.caption) << c.what;
  }
}

}  // namespace
}  // namespace sparvo
