#pragma once

// The main window's captions, tooltips and first machine-list entry by text number: one row per
// assignment, read by one small interpreter. Plain C++, so the table is checked without a window.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sparvo::i18n {

enum class CaptionProperty {
  Caption,     // a label's, frame's, option's, check box's or button's caption
  ToolTip,     // a button's tooltip
  ListEntry0,  // the text of entry 0 of a combo box's list
};

// How a row builds its text from its numbers.
enum class Join {
  Plain,   // text `number`, then, when `then` is set, one blank and text `then`
  Angled,  // "<", text `number`, ">"
};

struct CaptionRow {
  std::string_view control;
  int index;  // the element of a control array, or ui::kNoIndex
  CaptionProperty property;
  std::int32_t number;
  std::int32_t then = 0;
  Join join = Join::Plain;
};

// Every row of the main window, in the window's page order.
std::span<const CaptionRow> MainEdmCaptions();

// A text by number; "" when the library holds none.
using TextLookup = std::function<std::string(std::int32_t number)>;

// The row's text; nothing when the library lacks one of its texts, so that the control keeps the
// caption it was created with rather than going blank.
std::optional<std::string> CaptionText(const CaptionRow& row, const TextLookup& text);

// Runs every row: each text the library has is handed to `assign`. A row that throws ends the
// pass; the rows after it keep what they show.
void LocalizeCaptions(std::span<const CaptionRow> rows, const TextLookup& text,
                      const std::function<void(const CaptionRow&, const std::string&)>& assign);

}  // namespace sparvo::i18n
