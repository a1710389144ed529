#pragma once

// A form's controls as data: one row per control. The form framework builds the widgets from
// these rows; code and tests find a control by name and index. Plain C++ so the tables can be
// checked without a window.

#include <cstdint>
#include <span>
#include <string_view>

namespace sparvo::ui {

enum class Kind {
  Label,
  TextBox,        // one line
  MultiLineText,  // multi-line text box (with scroll bars where the row's flags say)
  DropDownList,   // combo box: choose an entry only
  EditableCombo,  // combo box that also takes typed text
  ListBox,
  CheckBox,
  OptionButton,     // the option buttons directly in one container form a group
  Frame,            // a captioned (or uncaptioned) container
  Button,           // caption button
  GraphicalButton,  // picture button, no caption (tooltip only)
  PictureBox,
  Image,       // a picture without a border; holds no controls
  TabControl,  // tabs are named by the Tabs column of its row
  TreeView,
  ImageList,  // not a widget: a set of images a tree or button uses
  Grid,       // flex grid
  HierarchicalGrid,
  HScrollBar,
  VScrollBar,
  CommonDialog,  // not a widget: the file dialog's settings
};

// Initial states, or-ed together. A row without flags is visible, enabled and open.
enum Flag : std::uint32_t {
  kNone = 0,
  kHidden = 1u << 0,      // hidden when the form is created
  kNeverShown = 1u << 1,  // hidden, and no procedure shows it
  kDisabled = 1u << 2,
  kLocked = 1u << 3,     // read-only, button-face colour, out of the tab order
  kNoTabStop = 1u << 4,  // out of the tab order (without being locked)
  kChecked = 1u << 5,    // a check box ticked or an option selected when created
  kHScroll = 1u << 6,    // multi-line text: horizontal scroll bar
  kVScroll = 1u << 7,    // multi-line text: vertical scroll bar
};

inline constexpr int kNoIndex = -1;  // the control is not an element of a control array

// Where a control sits: on the form itself (container ""), inside a frame or picture box (its
// name and index), or on one tab of a tab control (its name, kNoIndex and the tab number).
struct Container {
  std::string_view name = {};
  int index = kNoIndex;
  int tab = -1;
};

struct ControlRow {
  std::string_view name;
  int index = kNoIndex;
  Kind kind = Kind::Label;
  Container in = {};
  // Twips, left and top in the container's client area.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Caption or text when created; a tab control's tab captions "|"-joined.
  std::string_view caption = {};
  std::string_view tooltip = {};
  std::uint32_t flags = kNone;
  int tabIndex = -1;  // position in the tab order; -1 = in row order
  // List entries when created (combo or list box), or the keys of an image list's pictures;
  // "|"-joined.
  std::string_view entries = {};
};

using Inventory = std::span<const ControlRow>;

}  // namespace sparvo::ui
