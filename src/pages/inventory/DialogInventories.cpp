/*
 * Holds the control tables of four dialogs as constant rows in twips, each handed out by its own
 * accessor: the value-list editor, the spare-parameter customizer, the get-area message and the
 * get-area panel. A row placed in a container gives its position relative to that container
 * through .in. Fields a row leaves out keep ControlRow's defaults.
 */
#include "pages/inventory/DialogInventories.h"

namespace sparvo::ui {

namespace {

using enum Kind;

// clang-format off
constexpr ControlRow kEditCombo[] = {
    {.name = "Label2", .left = 120, .top = 165, .width = 615, .height = 255},
    {.name = "TextIn", .kind = TextBox, .left = 780, .top = 120, .width = 2655, .height = 315, .tabIndex = 0},
    {.name = "CommandAdd", .kind = GraphicalButton, .left = 3600, .top = 90, .width = 435, .height = 375, .flags = kDisabled, .tabIndex = 1},
    {.name = "List1", .kind = ListBox, .left = 120, .top = 600, .width = 3315, .height = 2610, .tabIndex = 2},
    {.name = "CommandUp", .kind = GraphicalButton, .left = 3600, .top = 600, .width = 435, .height = 375, .flags = kDisabled, .tabIndex = 3},
    {.name = "CommandDel", .kind = GraphicalButton, .left = 3600, .top = 1718, .width = 435, .height = 375, .flags = kDisabled, .tabIndex = 4},
    {.name = "CommandDown", .kind = GraphicalButton, .left = 3600, .top = 2835, .width = 435, .height = 375, .flags = kDisabled, .tabIndex = 5},
    {.name = "CommandOk", .kind = GraphicalButton, .left = 2520, .top = 3420, .width = 675, .height = 435, .tooltip = "Ok", .tabIndex = 6},
    {.name = "CommandCncl", .kind = GraphicalButton, .left = 3360, .top = 3420, .width = 675, .height = 435, .tooltip = "Cancel", .tabIndex = 7},
};

// Slots 1-3 in the left column, 4-5 in the right one.
constexpr ControlRow kCustomize[] = {
    {.name = "Frame", .index = 1, .kind = Frame, .left = 120, .top = 120, .width = 3495, .height = 1455, .caption = "1 "},
    {.name = "Option2", .index = 1, .kind = OptionButton, .in = {"Frame", 1}, .left = 150, .top = 240, .width = 1335, .height = 255, .tabIndex = 0},
    {.name = "Option1", .index = 1, .kind = OptionButton, .in = {"Frame", 1}, .left = 1800, .top = 240, .width = 1335, .height = 255, .flags = kChecked, .tabIndex = 1},
    {.name = "Label10", .in = {"Frame", 1}, .left = 150, .top = 615, .width = 1335, .height = 255},
    {.name = "txtFldName", .index = 1, .kind = TextBox, .in = {"Frame", 1}, .left = 1560, .top = 570, .width = 1800, .height = 315, .flags = kDisabled, .tabIndex = 2},
    {.name = "Label9", .in = {"Frame", 1}, .left = 150, .top = 1020, .width = 1335, .height = 255},
    {.name = "txtFldVal", .index = 1, .kind = TextBox, .in = {"Frame", 1}, .left = 1560, .top = 975, .width = 1800, .height = 315, .flags = kDisabled, .tabIndex = 3},
    {.name = "Frame", .index = 2, .kind = Frame, .left = 120, .top = 1680, .width = 3495, .height = 1455, .caption = "2 "},
    {.name = "Option2", .index = 2, .kind = OptionButton, .in = {"Frame", 2}, .left = 150, .top = 240, .width = 1335, .height = 255, .tabIndex = 5},
    {.name = "Option1", .index = 2, .kind = OptionButton, .in = {"Frame", 2}, .left = 1800, .top = 240, .width = 1335, .height = 255, .flags = kChecked, .tabIndex = 6},
    {.name = "Label13", .in = {"Frame", 2}, .left = 150, .top = 615, .width = 1335, .height = 255},
    {.name = "txtFldName", .index = 2, .kind = TextBox, .in = {"Frame", 2}, .left = 1560, .top = 570, .width = 1800, .height = 315, .flags = kDisabled, .tabIndex = 7},
    {.name = "Label14", .in = {"Frame", 2}, .left = 150, .top = 1020, .width = 1335, .height = 255},
    {.name = "txtFldVal", .index = 2, .kind = TextBox, .in = {"Frame", 2}, .left = 1560, .top = 975, .width = 1800, .height = 315, .flags = kDisabled, .tabIndex = 8},
    {.name = "Frame", .index = 3, .kind = Frame, .left = 120, .top = 3240, .width = 3495, .height = 1455, .caption = "3 "},
    {.name = "Option2", .index = 3, .kind = OptionButton, .in = {"Frame", 3}, .left = 150, .top = 240, .width = 1335, .height = 255, .tabIndex = 10},
    {.name = "Option1", .index = 3, .kind = OptionButton, .in = {"Frame", 3}, .left = 1800, .top = 240, .width = 1335, .height = 255, .flags = kChecked, .tabIndex = 11},
    {.name = "Label15", .in = {"Frame", 3}, .left = 150, .top = 615, .width = 1335, .height = 255},
    {.name = "txtFldName", .index = 3, .kind = TextBox, .in = {"Frame", 3}, .left = 1560, .top = 570, .width = 1800, .height = 315, .flags = kDisabled, .tabIndex = 12},
    {.name = "Label16", .in = {"Frame", 3}, .left = 150, .top = 1020, .width = 1335, .height = 255},
    {.name = "txtFldVal", .index = 3, .kind = TextBox, .in = {"Frame", 3}, .left = 1560, .top = 975, .width = 1800, .height = 315, .flags = kDisabled, .tabIndex = 13},
    {.name = "Frame", .index = 4, .kind = Frame, .left = 3720, .top = 120, .width = 3495, .height = 1455, .caption = "4 "},
    {.name = "Option2", .index = 4, .kind = OptionButton, .in = {"Frame", 4}, .left = 150, .top = 240, .width = 1335, .height = 255, .tabIndex = 15},
    {.name = "Option1", .index = 4, .kind = OptionButton, .in = {"Frame", 4}, .left = 1800, .top = 240, .width = 1335, .height = 255, .flags = kChecked, .tabIndex = 16},
    {.name = "Label17", .in = {"Frame", 4}, .left = 150, .top = 615, .width = 1335, .height = 255},
    {.name = "txtFldName", .index = 4, .kind = TextBox, .in = {"Frame", 4}, .left = 1560, .top = 570, .width = 1800, .height = 315, .flags = kDisabled, .tabIndex = 17},
    {.name = "Label18", .in = {"Frame", 4}, .left = 150, .top = 1020, .width = 1335, .height = 255},
    {.name = "txtFldVal", .index = 4, .kind = TextBox, .in = {"Frame", 4}, .left = 1560, .top = 975, .width = 1800, .height = 315, .flags = kDisabled, .tabIndex = 18},
    {.name = "Frame", .index = 5, .kind = Frame, .left = 3720, .top = 1680, .width = 3495, .height = 1455, .caption = "5 "},
    {.name = "Option2", .index = 5, .kind = OptionButton, .in = {"Frame", 5}, .left = 150, .top = 240, .width = 1335, .height = 255, .tabIndex = 20},
    {.name = "Option1", .index = 5, .kind = OptionButton, .in = {"Frame", 5}, .left = 1800, .top = 240, .width = 1335, .height = 255, .flags = kChecked, .tabIndex = 21},
    {.name = "Label19", .in = {"Frame", 5}, .left = 150, .top = 615, .width = 1335, .height = 255},
    {.name = "txtFldName", .index = 5, .kind = TextBox, .in = {"Frame", 5}, .left = 1560, .top = 570, .width = 1800, .height = 315, .flags = kDisabled, .tabIndex = 22},
    {.name = "Label20", .in = {"Frame", 5}, .left = 150, .top = 1020, .width = 1335, .height = 255},
    {.name = "txtFldVal", .index = 5, .kind = TextBox, .in = {"Frame", 5}, .left = 1560, .top = 975, .width = 1800, .height = 315, .flags = kDisabled, .tabIndex = 23},
    {.name = "CommandOk", .kind = GraphicalButton, .left = 5520, .top = 4680, .width = 675, .height = 435, .tooltip = "Ok", .tabIndex = 25},
    {.name = "CommandCncl", .kind = GraphicalButton, .left = 6360, .top = 4680, .width = 675, .height = 435, .tooltip = "Cancel", .tabIndex = 26},
};

// Message for picking a datum plane: a frame holding the heading and two numbered steps, with OK
// and the check box below it. The labels sit 360 twips apart, at tops 240, 600 and 960. OK has tab
// index 0, so it comes before the check box in tab order. The check box ends at 5160 + 1815 =
// 6975, the frame's right edge (120 + 6855).
constexpr ControlRow kGetAreaMsg[] = {
    {.name = "Frame1", .kind = Frame, .left = 120, .top = 0, .width = 6855, .height = 1455},
    {.name = "Label5", .in = {"Frame1"}, .left = 240, .top = 240, .width = 6495, .height = 255, .caption = "To achieve the desired result, limit your actions to the steps below:\n"},
    {.name = "Label7", .in = {"Frame1"}, .left = 360, .top = 600, .width = 4095, .height = 255, .caption = "1. If needed, create a datum plane."},
    {.name = "Label8", .in = {"Frame1"}, .left = 360, .top = 960, .width = 3855, .height = 255, .caption = "2. Pick the datum plane."},
    {.name = "Check1", .kind = CheckBox, .left = 5160, .top = 1560, .width = 1815, .height = 255, .caption = "Don't show next time", .tabIndex = 1},
    {.name = "Command1", .kind = Button, .left = 3120, .top = 1560, .width = 855, .height = 375, .caption = "Ok", .tabIndex = 0},
};

// Picture1 holds two picks, each a picture with a hidden button over it. The face button spans 420
// to 795 across, covering its image's 480 to 720, and the plane button spans 780 to 1155 over 840
// to 1095. Below them sits a row of graphical buttons at top 1920, of which only cmdExit starts
// enabled. ImageList1 gives a name and kind only, with no position.
constexpr ControlRow kGetArea[] = {
    {.name = "Label1", .left = 360, .top = 240, .width = 855, .height = 255, .caption = "Get Area"},
    {.name = "Picture1", .kind = PictureBox, .left = 0, .top = 480, .width = 1935, .height = 1335},
    {.name = "ImgPickFace", .kind = Image, .in = {"Picture1"}, .left = 480, .top = 360, .width = 240, .height = 225, .tooltip = "Pick Face"},
    {.name = "cmdPickFace", .kind = GraphicalButton, .in = {"Picture1"}, .left = 420, .top = 300, .width = 375, .height = 375, .flags = kHidden},
    {.name = "ImgPickPlane", .kind = PictureBox, .in = {"Picture1"}, .left = 840, .top = 360, .width = 255, .height = 255, .tooltip = "Pick Plane", .flags = kDisabled},
    {.name = "cmdPickPlane", .kind = GraphicalButton, .in = {"Picture1"}, .left = 780, .top = 300, .width = 375, .height = 375, .flags = kHidden},
    {.name = "cmdOK", .kind = GraphicalButton, .left = 0, .top = 1920, .width = 495, .height = 375, .tooltip = "Ok", .flags = kDisabled},
    {.name = "Command1", .kind = GraphicalButton, .left = 600, .top = 1920, .width = 495, .height = 375, .tooltip = "Apply", .flags = kDisabled},
    {.name = "cmdExit", .kind = GraphicalButton, .left = 960, .top = 1920, .width = 495, .height = 375, .tooltip = "Exit"},
    {.name = "cmdPreview", .kind = GraphicalButton, .left = 1440, .top = 1920, .width = 495, .height = 375, .tooltip = "Preview", .flags = kDisabled},
    {.name = "cmdArrow", .kind = GraphicalButton, .left = 1920, .top = 1920, .width = 135, .height = 375, .flags = kDisabled},
    {.name = "ImageList1", .kind = ImageList},
};
// clang-format on

}  // namespace

// TextIn is the entry field of EditListState, and List1 holds its entries. Add, Up, Remove and
// Down start disabled, as EditListButtons starts all false, until a field change or a click into
// the list opens them. Up and Down line up with the list: their tops are 600 and 2835, and Down
// ends at 2835 + 375 = 3210, the list's bottom (600 + 2610). CommandDel sits midway, since (600 +
// 2835) / 2 rounds to 1718.
Inventory EditComboControls() {
  return kEditCombo;
}

// Five frames captioned "1 " to "5 ", each 1455 high, stacked 1560 apart at tops 120, 1680 and
// 3240; the right column starts at 3720 = 120 + 3495 + 105. Each frame holds two option buttons
// with Option1 checked, plus a name box and a value box that start disabled beside uncaptioned
// labels. Frame n's controls take tab indexes 5(n - 1) to 5(n - 1) + 3, e.g. 10 to 13 for frame 3.
// OK and Cancel take 25 and 26.
Inventory CustomizeControls() {
  return kCustomize;
}

Inventory GetAreaMsgControls() {
  return kGetAreaMsg;
}

Inventory GetAreaControls() {
  return kGetArea;
}

}  // namespace sparvo::ui
