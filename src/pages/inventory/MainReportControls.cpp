/*
 * Holds the report window's control rows in one constant table and returns it as an Inventory
 * span. Rows that share a name and differ in index form a control array, such as the five PicMach
 * picture boxes and the paired lblRepVal and txtRepVal rows. Rows placed in kVals sit inside the
 * RprtVals frame, so their left and top count from that frame's client area rather than from the
 * form. The returned span views static storage, so it stays valid for the whole program.
 */
#include "pages/inventory/MainReportInventory.h"

namespace sparvo::ui {
namespace {

using enum Kind;

// The container of the General Information rows. The frame itself sits at left 120, top 840 on the
// form, so a row such as txtRepVal 0 at left 1680 is measured inside the frame, not on the form.
constexpr Container kVals{"RprtVals", kNoIndex};

// Rows stay one per line so they read against the form's control list.
// clang-format off
constexpr ControlRow kMainReport[] = {
    {.name = "lblMachines", .kind = Label, .left = 120, .top = 120, .width = 2055, .height = 255, .caption = "Available EDM Machine"},
    {.name = "cmbxMachines", .kind = DropDownList, .left = 120, .top = 360, .width = 2535, .height = 315, .entries = "<Standard>|AGIE (WINSTAT)|MITSUBISHI|INGERSOLL|MAKINO|CHARMILLES"},
    {.name = "PicMach", .index = 0, .kind = PictureBox, .left = 7320, .top = 120, .width = 2300, .height = 720, .flags = kHidden},
    {.name = "PicMach", .index = 1, .kind = PictureBox, .left = 7320, .top = 120, .width = 2300, .height = 720, .flags = kHidden},
    {.name = "PicMach", .index = 2, .kind = PictureBox, .left = 4560, .top = 120, .width = 5085, .height = 720, .flags = kHidden},
    {.name = "PicMach", .index = 3, .kind = PictureBox, .left = 7320, .top = 120, .width = 2300, .height = 720, .flags = kHidden},
    {.name = "PicMach", .index = 4, .kind = PictureBox, .left = 7320, .top = 120, .width = 2300, .height = 720, .flags = kHidden},
    // General information
    {.name = "RprtVals", .kind = Frame, .left = 120, .top = 840, .width = 9495, .height = 1605, .caption = "General Information"},
    {.name = "lblRepVal", .index = 0, .kind = Label, .in = kVals, .left = 120, .top = 285, .width = 1515, .height = 255, .caption = "Company Name:"},
    {.name = "txtRepVal", .index = 0, .kind = TextBox, .in = kVals, .left = 1680, .top = 240, .width = 2715, .height = 285},
    {.name = "lblRepVal", .index = 1, .kind = Label, .in = kVals, .left = 120, .top = 645, .width = 1515, .height = 255, .caption = "Created By:"},
    {.name = "txtRepVal", .index = 1, .kind = TextBox, .in = kVals, .left = 1680, .top = 600, .width = 2715, .height = 285},
    {.name = "lblRepVal", .index = 2, .kind = Label, .in = kVals, .left = 120, .top = 1005, .width = 1515, .height = 255, .caption = "Date:"},
    {.name = "txtRepVal", .index = 2, .kind = TextBox, .in = kVals, .left = 1680, .top = 960, .width = 1455, .height = 285},
    {.name = "lblRepVal", .index = 3, .kind = Label, .in = kVals, .left = 4560, .top = 285, .width = 1215, .height = 255, .caption = "Job Number:"},
    {.name = "txtRepVal", .index = 3, .kind = TextBox, .in = kVals, .left = 5820, .top = 240, .width = 3495, .height = 285},
    {.name = "lblRepVal", .index = 4, .kind = Label, .in = kVals, .left = 4560, .top = 645, .width = 1215, .height = 255, .caption = "Comments:"},
    {.name = "txtRepVal", .index = 4, .kind = MultiLineText, .in = kVals, .left = 5820, .top = 600, .width = 3495, .height = 855, .flags = kVScroll},
    // The tables
    {.name = "RprtGridComp", .kind = Grid, .left = 120, .top = 2520, .width = 9495, .height = 1455},
    {.name = "RprtGridElec", .kind = Grid, .left = 120, .top = 4080, .width = 9495, .height = 2175},
    {.name = "RprtGridLoc", .kind = Grid, .left = 120, .top = 6360, .width = 9495, .height = 2895},
    // Open-file box and command row: Report All, Apply, OK, Cancel
    {.name = "CheckOpenFile", .kind = CheckBox, .left = 240, .top = 9480, .width = 1935, .height = 255, .caption = "Open Output File", .flags = kChecked},
    {.name = "cmdOutPut", .kind = GraphicalButton, .left = 7320, .top = 9360, .width = 495, .height = 495},
    {.name = "cmdApply", .kind = GraphicalButton, .left = 7920, .top = 9360, .width = 495, .height = 495, .flags = kDisabled},
    {.name = "cmdOK", .kind = GraphicalButton, .left = 8520, .top = 9360, .width = 495, .height = 495},
    {.name = "cmdExit", .kind = GraphicalButton, .left = 9120, .top = 9360, .width = 495, .height = 495},
};
// clang-format on

}  // namespace

// Returns the whole table. The span's size is the row count, and row order is the order the
// framework reads the rows, which also sets the tab order of every row here because none gives a
// tabIndex.
Inventory MainReportControls() {
  return kMainReport;
}

}  // namespace sparvo::ui
