/*
 * Lays out the column chooser as a constant table of controls in twips. The tab order runs from
 * the available list through Add, Remove and the displayed list to OK and Cancel.
 */
#include "pages/inventory/CustomColInventory.h"

namespace sparvo::ui {
namespace {

using enum Kind;

// clang-format off
constexpr ControlRow kCustomCol[] = {
    {.name = "Label1", .kind = Label, .left = 120, .top = 120, .width = 2775, .height = 255, .caption = "Available fields:"},
    {.name = "ListAvailable", .kind = ListBox, .left = 120, .top = 420, .width = 2775, .height = 3255, .tabIndex = 0},
    {.name = "cmdAdd", .kind = Button, .left = 3015, .top = 1380, .width = 1095, .height = 375, .caption = "Add ->", .tabIndex = 1},
    {.name = "cmdRemove", .kind = Button, .left = 3015, .top = 1920, .width = 1095, .height = 375, .caption = "<- Remove", .tabIndex = 2},
    {.name = "Label2", .kind = Label, .left = 4230, .top = 120, .width = 2775, .height = 255, .caption = "Displayed fields:"},
    {.name = "ListDisplayed", .kind = ListBox, .left = 4230, .top = 420, .width = 2775, .height = 3255, .tabIndex = 3},
    {.name = "cmdOK", .kind = Button, .left = 7125, .top = 2820, .width = 1095, .height = 375, .caption = "Ok", .tabIndex = 4},
    {.name = "cmdCancel", .kind = Button, .left = 7125, .top = 3300, .width = 1095, .height = 375, .caption = "Cancel", .tabIndex = 5},
};
// clang-format on

}  // namespace

// The rows fit kCustomColWidth: OK and Cancel end at 7125 + 1095 = 8220, leaving the same 120
// margin as on the left edge.
Inventory CustomColControls() {
  return kCustomCol;
}

}  // namespace sparvo::ui
