#pragma once

// A form's widgets built from its inventory rows, the registry that finds a control by name and
// index, and the event adapters that give every control the events the forms' handlers expect:
// Change, Click, GotFocus, LostFocus and Validate with Cancel.

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/inventory/Inventory.h"

namespace sparvo::ui {

// "name(i)" for an array element, "name" otherwise: the control's objectName.
std::string ControlName(std::string_view name, int index);

// Twips to pixels at a logical resolution of `dpi` dots per inch (1440 twips to the inch).
int TwipsToPixels(int twips, int dpi);

class FocusAdapter;

// An array element's handler gets its index; a single control's gets kNoIndex.
using IndexHandler = std::function<void(int index)>;
// Setting cancel keeps the focus on the control being left.
using ValidateHandler = std::function<void(int index, bool& cancel)>;

class Controls {
 public:
  struct Entry {
    const ControlRow* row;
    QWidget* widget;  // nullptr for the kinds that are no widget (image list, common dialog)
  };

  // Builds the widgets of every row of the tables on the form: containers before what they
  // hold, each at its place (twips turned into pixels by the form's logical DPI), with its
  // caption, tooltip and initial state. Throws std::logic_error for a control named twice or a
  // container that no row declares. The rows must outlive the registry.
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

 private:
  static std::logic_error WrongKind(std::string_view name, int index);
  // Throws std::out_of_range when the form has no control of that name and index.
  const Entry& Find(std::string_view name, int index) const;
  std::vector<Entry> Elements(std::string_view name) const;
  FocusAdapter& Focus(QWidget* widget, int index);

  QWidget& form_;
  std::map<std::string, Entry, std::less<>> byName_;
  std::vector<Entry> order_;
  std::map<QWidget*, FocusAdapter*> focus_;
};

// Locked: read-only, the button-face colour, out of the tab order (still reached by a click).
// Open: editable, the window-background colour, in the tab order. Text boxes (one or more lines)
// and editable combos; other kinds only change their tab order.
void SetLocked(QWidget* control, bool locked);
bool IsLocked(const QWidget* control);

// The control is set to be shown: its own state, whether or not its form is on the screen.
bool IsShown(const QWidget* control);

// Runs a handler; an exception is shown as a critical message instead of leaving the handler.
void RunHandler(const std::function<void()>& handler);

}  // namespace sparvo::ui
