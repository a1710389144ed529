// What each field of the main window must store and print, written from the rules of the pages
// and the job files, apart from the page tables the window itself runs on. EveryFieldTest reads it.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace sparvo::every_field {

enum class Level { Component, Electrode, Location };

// How the user gives the field its value.
enum class Input {
  Type,    // click into the box (or the editable combo's text), replace the text, Tab
  Choose,  // open the list with the mouse and pick the entry `input`
  Click,   // click the option button (or tick the check box when `input` is "1", clear on "0")
  Cell,    // a grid: type `input` into the cell of row `row` and column `index`, Enter
  None,    // no input: a read-only box whose stored value follows from the rows before it
};

// The type the document keeps the attribute in.
enum class Stored { Text, Number, Absent };

struct Field {
  std::string_view family;  // the machine list's entry, "" for the common pages of every family
  Level level;
  std::string_view control;  // the control's name
  int index;                 // its array index, -1 when it is no array (a grid: the column)
  Input how;
  std::string_view input;      // typed text or chosen entry; "1"/"0" for a check box
  std::string_view attribute;  // the attribute it lands in
  Stored type;
  std::string_view stored;   // the stored value as text; numbers in plain form ("20.25", "3")
  std::string_view jobKey;   // what the job-file line starts with (or its element); "" = no line
  std::string_view jobText;  // the value as that line prints it
  std::string_view setting;  // "" on the sample as opened, else the second pass that enables it
  int row = 0;               // a grid's row
  // What the field shows once its page is loaded again (its node left and chosen again), where
  // that is not what the rule below gives; a comment on the row says why.
  std::optional<std::string_view> shown = std::nullopt;
  // What leaving the page the first time stores, where loading it again changes what it shows and
  // so what a later leave stores (`stored`); checked on the item before the page is loaded again.
  std::optional<std::string_view> storedFirst = std::nullopt;
};

// What a field shows once its page is loaded again, unless the row's `shown` says otherwise:
// - a typed box or editable combo: the stored text (so a typed "41.5" stored "41.5000" shows
//   "41.5000"); a number stored shows in the form its loader gives, which the row states;
// - a list: the entry chosen;
// - a check box: "1" ticked, "0" cleared; an option button: "1", chosen;
// - a grid cell: the stored text; where the grid stores a "#"-separated list, its column's field;
// - a list box: its entries joined by "|", which the row states.
// A row that stores nothing of its own (Stored::Absent) or presses a command button has nothing
// to show: the row that holds its effect is checked. Of several rows on one control (one option
// group) in a pass, the last is what the control shows.

// Why a field gets no value on any pass.
enum class Reason { Disabled, ReadOnly, Hidden };

struct LeftOut {
  std::string_view family;
  Level level;
  std::string_view control;
  int index;
  Reason reason;
  std::string_view why;
};

// One list per family; "" is the common pages'.
std::vector<Field> CommonFields();
std::vector<Field> AgieFields();
std::vector<Field> MitsubishiFields();
std::vector<Field> MakinoFields();
std::vector<Field> IngersollFields();
std::vector<Field> CharmillesFields();
std::vector<Field> DpcFields();
std::span<const LeftOut> LeftOutFields();

}  // namespace sparvo::every_field
