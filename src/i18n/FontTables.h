#pragma once

// Which controls of each window take the host's font face: every control that has a font, but
// those its window's table leaves out. Plain C++, so the tables are checked without a window.

#include <span>
#include <string_view>

#include "pages/inventory/Inventory.h"

namespace sparvo::i18n {

// The elements `first` to `last` of a control array, or a single control (both ui::kNoIndex).
struct FontExclusion {
  std::string_view control;
  int first = ui::kNoIndex;
  int last = ui::kNoIndex;
};

enum class FontWindow { MainEdm, CustomCol, Customize, EditCombo, MainReport };

// The controls of the window that keep their own font.
std::span<const FontExclusion> FontExclusions(FontWindow window);

// Lines, pictures without a border, image lists, file dialogs and scroll bars show no text.
bool HasFont(ui::Kind kind);

// The control takes the window's face.
bool TakesFace(FontWindow window, const ui::ControlRow& row);

}  // namespace sparvo::i18n
