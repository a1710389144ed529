#pragma once

// A form's widgets built from its inventory rows, the registry that finds a control by name and
// index, and the event adapters that give every control the events the forms' handlers expect:
// Change, Click, GotFocus, LostFocus and Validate with Cancel.

#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pages/inventory/Inventory.h"

namespace sparvo::ui {

// "name(i)" for an array element, "name" otherwise: the control's objectName.
std::string ControlName(std::string_view name, int index);

// Twips to pixels at a logical resolution of `dpi` dots per inch (1440 twips to the inch).
int TwipsToPixels(int twips, int dpi);

class FocusAdapter;
class InputAdapter;
class CellAdapter;

// An array element's handler gets its index; a single control's gets kNoIndex.
using IndexHandler = std::function<void(int index)>;
// Setting cancel keeps the focus on the control being left.
using ValidateHandler = std::function<void(int index, bool& cancel)>;
// KeyPress: the typed character's code (13 Enter, 8 Backspace, 27 Escape); set to 0 the key is
// swallowed, set to another code that character is typed instead.
using KeyPressHandler = std::function<void(int index, int& keyAscii)>;
// KeyDown, KeyUp: the key's code (letters and digits as their capitals' codes, 13 Enter, 37-40
// the arrows, 112 on the function keys) and the shift state (1 Shift, 2 Ctrl, 4 Alt).
using KeyHandler = std::function<void(int index, int keyCode, int shift)>;
// MouseDown, MouseUp: the button (1 left, 2 right, 4 middle), the shift state and the pointer's
// place in the control in twips.
using MouseHandler = std::function<void(int index, int button, int shift, double x, double y)>;

class Controls {
 public:
  struct Entry {
    const ControlRow* row;
    QWidget* widget;  // nullptr for the kinds that are no widget (image list, common dialog)
  };

  // Builds the widgets of every row of the tables on the form: containers before what they
  // hold, each at its place (twips turned into pixels by the form's logical DPI), with its
  // caption, tooltip and initial state. Throws std::logic_error for a control named twice or a
  // container that no row declares. The rows must outlive the registry. A list (combo) takes
  // the wheel only while it holds the focus; over any other list a turn goes on to the window.
  Controls(QWidget& form, std::initializer_list<Inventory> tables);
  // The focus handlers end with the registry: a form closing after it raises none.
  ~Controls();
  Controls(const Controls&) = delete;
  Controls& operator=(const Controls&) = delete;

  // The control; throws std::out_of_range when the form has none of that name and index.
  QWidget* Widget(std::string_view name, int index = kNoIndex) const;
  // The control as W; throws std::logic_error when it is another kind of widget.
  template <class W>
  W* Get(std::string_view name, int index = kNoIndex) const {
    W* widget = qobject_cast<W*>(Widget(name, index));
    if (!widget) throw WrongKind(name, index);
    return widget;
  }
  const ControlRow& Row(std::string_view name, int index = kNoIndex) const;
  bool Has(std::string_view name, int index = kNoIndex) const;
  // The indexes of an array's elements, ascending; {kNoIndex} for a single control.
  std::vector<int> Indexes(std::string_view name) const;
  // Every control in the tables' row order.
  const std::vector<Entry>& All() const { return order_; }

  // Event adapters: the handler runs for every element of the named control (array). An
  // exception that escapes a handler is shown as a critical message; it never reaches the event
  // loop. Change: text edited or set by code (text boxes, editable combos) or a scroll bar
  // moved. Click: a combo's or list's selection (also set by code; not its clearing), a check
  // box toggled, an option becoming selected, a button pressed. Validate runs when the focus
  // leaves the control for another control of the application; a cancel gives the focus back
  // and LostFocus does not run.
  void OnChange(std::string_view name, IndexHandler handler);
  void OnClick(std::string_view name, IndexHandler handler);
  void OnGotFocus(std::string_view name, IndexHandler handler);
  void OnLostFocus(std::string_view name, IndexHandler handler);
  void OnValidate(std::string_view name, ValidateHandler handler);
  // Keys while the control holds the focus, in the order KeyDown, KeyPress, KeyUp; KeyUp only for
  // a key whose press the control took since it has the focus.
  void OnKeyPress(std::string_view name, KeyPressHandler handler);
  void OnKeyDown(std::string_view name, KeyHandler handler);
  void OnKeyUp(std::string_view name, KeyHandler handler);
  // Mouse buttons over the control (a grid's or a tree's cells included).
  void OnMouseDown(std::string_view name, MouseHandler handler);
  void OnMouseUp(std::string_view name, MouseHandler handler);
  void OnDblClick(std::string_view name, IndexHandler handler);
  // A grid's current cell moving, by input or by code: LeaveCell while the old cell is still
  // current, then EnterCell and RowColChange with the new one.
  void OnLeaveCell(std::string_view name, IndexHandler handler);
  void OnEnterCell(std::string_view name, IndexHandler handler);
  void OnRowColChange(std::string_view name, IndexHandler handler);
  // A scroll bar's thumb dragged; Change comes when it is let go or the value is set.
  void OnScroll(std::string_view name, IndexHandler handler);

 private:
  static std::logic_error WrongKind(std::string_view name, int index);
  // Throws std::out_of_range when the form has no control of that name and index.
  const Entry& Find(std::string_view name, int index) const;
  std::vector<Entry> Elements(std::string_view name) const;
  FocusAdapter& Focus(const Entry& entry);
  InputAdapter& Input(const Entry& entry);
  CellAdapter& Cells(const Entry& entry);

  QWidget& form_;
  std::map<std::string, Entry, std::less<>> byName_;
  std::vector<Entry> order_;
  std::map<QWidget*, FocusAdapter*> focus_;
  std::map<QWidget*, InputAdapter*> input_;
  std::map<QWidget*, CellAdapter*> cells_;
};

// Locked: read-only, the button-face colour, out of the tab order (still reached by a click, and
// a text can still be selected and copied). A locked combo's choice cannot be changed by mouse,
// wheel or keys. Open: editable, the window-background colour, in the tab order. Other kinds
// only change their tab order.
void SetLocked(QWidget* control, bool locked);
bool IsLocked(const QWidget* control);

// The control is set to be shown: its own state, whether or not its form is on the screen.
bool IsShown(const QWidget* control);

// Replaces a combo's or list's entries. As the original toolkit's fill, it chooses no entry and
// raises no Click.
void FillEntries(QWidget* list, const QStringList& entries);

// Keeps the grid's first `rows` rows and first `columns` columns in view as the others scroll,
// as a flex grid's fixed rows and columns: they are drawn over the grid's edges, follow its
// cells' widths, heights and texts, and take no click, so no fixed cell becomes the current one
// by mouse.
void FixGridCells(QWidget* grid, int rows, int columns);

// Runs a handler; an exception of any kind is shown as a critical message instead of leaving the
// handler (on standard error when the message cannot be shown), and the window goes on.
void RunHandler(const std::function<void()>& handler);

}  // namespace sparvo::ui
