#include "ui/form/Form.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>
#include <set>
#include <stdexcept>

#include "platform/MessageService.h"
#include "ui/form/EventHook.h"

namespace sparvo::ui {

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ContainerName(const Container& in) {
  return ControlName(in.name, in.index);
}

QStringList Entries(std::string_view joined) {
  if (joined.empty()) return {};
  return Q(joined).split(QLatin1Char('|'));
}

// The tab control places its pages below the tabs; the rows place a tab's controls from the
// tab control's own corner, so a page's children are moved by the page's offset.
class TabControl : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;
  QPoint PageOrigin() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
  }
};

// The tree keeps one selected node: a click on empty space or a Ctrl+click clears nothing, and
// only the left button selects (the right button's popup acts on the node whose page is shown).
class TreeControl : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const auto command = QTreeWidget::selectionCommand(index, event);
    if (command & QItemSelectionModel::Deselect) return QItemSelectionModel::ClearAndSelect;
    return command;
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) QTreeWidget::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) QTreeWidget::mouseReleaseEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) QTreeWidget::mouseDoubleClickEvent(event);
  }
};

QWidget* MakeWidget(const ControlRow& row, QWidget* parent) {
  const QString caption = Q(row.caption);
  switch (row.kind) {
    case Kind::Label:
      return new QLabel(caption, parent);
    case Kind::TextBox:
      return new QLineEdit(caption, parent);
    case Kind::MultiLineText: {
      auto* edit = new QPlainTextEdit(caption, parent);
      edit->setHorizontalScrollBarPolicy((row.flags & kHScroll) ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
      edit->setVerticalScrollBarPolicy((row.flags & kVScroll) ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAsNeeded);
      if (row.flags & kHScroll) edit->setLineWrapMode(QPlainTextEdit::NoWrap);
      // Tab moves on, as in every other field.
      edit->setTabChangesFocus(true);
      return edit;
    }
    case Kind::DropDownList:
    case Kind::EditableCombo: {
      auto* combo = new QComboBox(parent);
      // A wheel turn over a list the user is not in scrolls the window: the wheel neither gives
      // a list the focus nor chooses another entry unless the list holds the focus.
      combo->setFocusPolicy(Qt::StrongFocus);
      new EventHook(combo, [combo](QEvent* event) {
        if (event->type() != QEvent::Wheel || combo->hasFocus()) return false;
        event->ignore();
        return true;
      });
      combo->setEditable(row.kind == Kind::EditableCombo);
      // Enter takes the typed text as it is; the list is the value list's alone.
      combo->setInsertPolicy(QComboBox::NoInsert);
      FillEntries(combo, Entries(row.entries));
      if (combo->isEditable()) combo->setEditText(caption);
      return combo;
    }
    case Kind::ListBox: {
      auto* list = new QListWidget(parent);
      FillEntries(list, Entries(row.entries));
      return list;
    }
    case Kind::CheckBox:
      return new QCheckBox(caption, parent);
    case Kind::OptionButton:
      return new QRadioButton(caption, parent);
    case Kind::Frame:
      return new QGroupBox(caption, parent);
    case Kind::Button: {
      // No button is the window's default: Enter in a field presses nothing.
      auto* button = new QPushButton(caption, parent);
      button->setAutoDefault(false);
      return button;
    }
    case Kind::GraphicalButton: {
      auto* button = new QToolButton(parent);
      button->setAutoRaise(false);
      // A click moves the focus to it, as to any command button.
      button->setFocusPolicy(Qt::StrongFocus);
      return button;
    }
    case Kind::PictureBox:
    case Kind::Image: {
      auto* picture = new QLabel(parent);
      picture->setAlignment(Qt::AlignCenter);
      return picture;
    }
    case Kind::TabControl: {
      auto* tabs = new TabControl(parent);
      // Every tab exists from the start; the captions are "|"-joined.
      for (const QString& tab : caption.split(QLatin1Char('|'))) tabs->addTab(new QWidget(), tab);
      return tabs;
    }
    case Kind::TreeView: {
      auto* tree = new TreeControl(parent);
      tree->setHeaderHidden(true);
      tree->setSelectionMode(QAbstractItemView::SingleSelection);
      return tree;
    }
    case Kind::Grid:
    case Kind::HierarchicalGrid: {
      auto* grid = new QTableWidget(parent);
      grid->horizontalHeader()->hide();
      grid->verticalHeader()->hide();
      return grid;
    }
    case Kind::HScrollBar:
    case Kind::VScrollBar: {
      auto* bar =
          new QScrollBar(row.kind == Kind::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
      // Change when the thumb is let go; Scroll while it is dragged.
      bar->setTracking(false);
      bar->setFocusPolicy(Qt::StrongFocus);
      return bar;
    }
    case Kind::ImageList:
    case Kind::CommonDialog:
      return nullptr;
  }
  return nullptr;
}

bool TakesText(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
         (qobject_cast<const QComboBox*>(widget) &&
          static_cast<const QComboBox*>(widget)->isEditable());
}

}  // namespace

std::string ControlName(std::string_view name, int index) {
  std::string text(name);
  if (index != kNoIndex) text += "(" + std::to_string(index) + ")";
  return text;
}

int TwipsToPixels(int twips, int dpi) {
  // Rounded to the nearest pixel, halves away from zero, so that neighbours stay neighbours.
  const long long scaled = static_cast<long long>(twips) * dpi;
  return static_cast<int>(scaled >= 0 ? (scaled + 720) / 1440 : -((-scaled + 720) / 1440));
}

void RunHandler(const std::function<void()>& handler) {
  // Nothing may leave an event for the toolkit's loop, which would end the program: neither an
  // error of another kind nor one raised while the message is shown.
  std::string what;
  try {
    handler();
    return;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "The command stopped on an unexpected error.";
  }
  try {
    Messages().Show(what, MsgButtons::OK, MsgIcon::Critical);
  } catch (...) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(kMessageTitle.size()), kMessageTitle.data(),
                 what.c_str());
  }
}

// ---------------------------------------------------------------------------------------------
// Building.

Controls::Controls(QWidget& form, std::initializer_list<Inventory> tables) : form_(form) {
  std::map<std::string, const ControlRow*, std::less<>> rows;
  std::vector<const ControlRow*> inOrder;
  for (const Inventory& table : tables) {
    for (const ControlRow& row : table) {
      const std::string name = ControlName(row.name, row.index);
      if (!rows.emplace(name, &row).second) {
        throw std::logic_error("the control " + name + " is declared twice");
      }
      inOrder.push_back(&row);
    }
  }

  const int dpi = form.logicalDpiX();
  const auto px = [dpi](int twips) { return TwipsToPixels(twips, dpi); };
  std::vector<std::string> building;
  std::function<QWidget*(const ControlRow&)> build = [&](const ControlRow& row) -> QWidget* {
    const std::string name = ControlName(row.name, row.index);
    if (const auto done = byName_.find(name); done != byName_.end()) return done->second.widget;
    if (std::find(building.begin(), building.end(), name) != building.end()) {
      throw std::logic_error("the control " + name + " contains itself");
    }
    building.push_back(name);
    QWidget* parent = &form;
    QPoint offset;
    if (!row.in.name.empty()) {
      const std::string containerName = ContainerName(row.in);
      const auto container = rows.find(containerName);
      if (container == rows.end()) {
        throw std::logic_error("the control " + name + " lies in " + containerName +
                               ", which the form does not have");
      }
      parent = build(*container->second);
      if (row.in.tab >= 0) {
        auto* tabs = dynamic_cast<TabControl*>(parent);
        if (!tabs || row.in.tab >= tabs->count()) {
          throw std::logic_error("the control " + name + " lies on a tab that " + containerName +
                                 " does not have");
        }
        offset = tabs->PageOrigin();
        parent = tabs->widget(row.in.tab);
      }
    }
    QWidget* widget = MakeWidget(row, parent);
    if (widget) {
      widget->setObjectName(QString::fromStdString(name));
      widget->setGeometry(px(row.left) - offset.x(), px(row.top) - offset.y(), px(row.width),
                          px(row.height));
      if (!row.tooltip.empty()) widget->setToolTip(Q(row.tooltip));
      if (row.flags & (kHidden | kNeverShown)) widget->setVisible(false);
      if (row.flags & kDisabled) widget->setEnabled(false);
      if (row.flags & kChecked) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setChecked(true);
      }
      if (TakesText(widget)) SetLocked(widget, (row.flags & kLocked) != 0);
      if (row.flags & kNoTabStop) widget->setFocusPolicy(Qt::ClickFocus);
    }
    byName_.emplace(name, Entry{&row, widget});
    building.pop_back();
    return widget;
  };
  for (const ControlRow* row : inOrder) build(*row);

  for (const ControlRow* row : inOrder)
    order_.push_back(byName_.at(ControlName(row->name, row->index)));
  // The options directly in one container are one exclusive group, and only they: the toolkit's
  // own grouping would take in the options of every frame nested inside the container too.
  std::map<QWidget*, QButtonGroup*> groups;
  for (const Entry& entry : order_) {
    auto* option = qobject_cast<QRadioButton*>(entry.widget);
    if (!option) continue;
    QButtonGroup*& group = groups[option->parentWidget()];
    if (!group) group = new QButtonGroup(&form);
    option->setAutoExclusive(false);
    group->addButton(option);
  }
  // The tab order: rows with a position first, by position, then the others in row order.
  std::vector<Entry> tabOrder;
  for (const Entry& entry : order_) {
    if (entry.widget && (entry.widget->focusPolicy() & Qt::TabFocus)) tabOrder.push_back(entry);
  }
  std::stable_sort(tabOrder.begin(), tabOrder.end(), [](const Entry& a, const Entry& b) {
    const int left = a.row->tabIndex < 0 ? INT_MAX : a.row->tabIndex;
    const int right = b.row->tabIndex < 0 ? INT_MAX : b.row->tabIndex;
    return left < right;
  });
  for (std::size_t i = 1; i < tabOrder.size(); ++i) {
    QWidget::setTabOrder(tabOrder[i - 1].widget, tabOrder[i].widget);
  }
}

// ---------------------------------------------------------------------------------------------
// Lookup.

const Controls::Entry& Controls::Find(std::string_view name, int index) const {
  const auto found = byName_.find(ControlName(name, index));
  if (found == byName_.end()) {
    throw std::out_of_range("the form has no control " + ControlName(name, index));
  }
  return found->second;
}

QWidget* Controls::Widget(std::string_view name, int index) const {
  QWidget* widget = Find(name, index).widget;
  if (!widget) throw std::logic_error("the control " + ControlName(name, index) + " is no widget");
  return widget;
}

const ControlRow& Controls::Row(std::string_view name, int index) const {
  return *Find(name, index).row;
}

bool Controls::Has(std::string_view name, int index) const {
  return byName_.find(ControlName(name, index)) != byName_.end();
}

std::vector<int> Controls::Indexes(std::string_view name) const {
  std::vector<int> indexes;
  for (const Entry& entry : Elements(name)) indexes.push_back(entry.row->index);
  std::sort(indexes.begin(), indexes.end());
  return indexes;
}

std::vector<Controls::Entry> Controls::Elements(std::string_view name) const {
  std::vector<Entry> elements;
  for (const Entry& entry : order_) {
    if (entry.row->name == name) elements.push_back(entry);
  }
  if (elements.empty()) throw std::out_of_range("the form has no control " + std::string(name));
  return elements;
}

std::logic_error Controls::WrongKind(std::string_view name, int index) {
  return std::logic_error("the control " + ControlName(name, index) +
                          " is not the kind of widget asked for");
}

// ---------------------------------------------------------------------------------------------
// Events.

void Controls::OnChange(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) {
    const int index = entry.row->index;
    auto run = [handler, index] { RunHandler([&] { handler(index); }); };
    QWidget* widget = entry.widget;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      QObject::connect(edit, &QLineEdit::textChanged, edit, run);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
      QObject::connect(text, &QPlainTextEdit::textChanged, text, run);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable()) {
      QObject::connect(combo, &QComboBox::editTextChanged, combo, run);
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
      QObject::connect(bar, &QScrollBar::valueChanged, bar, run);
    } else {
      throw std::logic_error("the control " + ControlName(name, index) + " raises no Change");
    }
  }
}

void Controls::OnClick(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) {
    const int index = entry.row->index;
    auto run = [handler, index] { RunHandler([&] { handler(index); }); };
    QWidget* widget = entry.widget;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [run](int selected) {
        if (selected >= 0) run();
      });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
      QObject::connect(list, &QListWidget::currentRowChanged, list, [run](int selected) {
        if (selected >= 0) run();
      });
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      QObject::connect(option, &QRadioButton::toggled, option, [run](bool on) {
        if (on) run();
      });
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      QObject::connect(check, &QCheckBox::toggled, check, run);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      QObject::connect(button, &QAbstractButton::clicked, button, run);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [run](int tab) {
        if (tab >= 0) run();
      });
    } else {
      throw std::logic_error("the control " + ControlName(name, index) + " raises no Click");
    }
  }
}

bool IsLockedCombo(const QObject* object) {
  const auto* combo = qobject_cast<const QComboBox*>(object);
  return combo && IsLocked(combo);
}

// Keys that only move the focus or answer the window, which a locked list lets through.
bool MovesOnOnly(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      return false;
  }
}

// Keys that choose another entry of an editable combo (its text stays read-only on its own).
bool ChoosesEntry(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
      return true;
    default:
      return false;
  }
}

// The application's input before it reaches a control, as the original toolkit orders it:
// a mouse press or wheel turn that moves the focus away from a field whose Validate cancels is
// swallowed (the focus goes back and the control under the pointer never sees it), and a locked
// combo's choice cannot be changed by mouse, wheel or keys.
class InputGate : public QObject {
 public:
  static InputGate& Instance() {
    static QPointer<InputGate> gate;
    if (!gate) {
      gate = new InputGate(QCoreApplication::instance());
      QCoreApplication::instance()->installEventFilter(gate);
    }
    return *gate;
  }

  // A field's Validate cancelled while the focus was being moved by the pointer: the event that
  // moved it is swallowed, and the focus goes back to the field.
  void RefuseFocusMove(QWidget* field) { refusedFor_ = field; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        if (Refused()) {
          if (event->type() != QEvent::Wheel) swallowRelease_ = true;
          return true;
        }
        if (!watched->isWidgetType()) return false;
        if (event->type() == QEvent::Wheel &&
            (IsLockedCombo(watched) || IsLockedCombo(watched->parent()))) {
          // Passed on to the window, which scrolls, as over a list without the focus.
          event->ignore();
          return true;
        }
        if (IsLockedCombo(watched)) {
          swallowRelease_ = true;
          return true;
        }
        return false;
      case QEvent::MouseButtonRelease:
        if (swallowRelease_) {
          swallowRelease_ = false;
          return true;
        }
        return false;
      case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        for (QObject* at = watched; at && at->isWidgetType(); at = at->parent()) {
          if (!IsLockedCombo(at)) continue;
          const auto* combo = static_cast<const QComboBox*>(at);
          if (MovesOnOnly(key)) return false;
          return !combo->isEditable() || ChoosesEntry(key) || (key.modifiers() & Qt::AltModifier);
        }
        return false;
      }
      default:
        return false;
    }
  }

 private:
  using QObject::QObject;

  bool Refused() {
    if (!refusedFor_) return false;
    QPointer<QWidget> field = refusedFor_;
    refusedFor_ = nullptr;
    if (field) field->setFocus(Qt::OtherFocusReason);
    return true;
  }

  QPointer<QWidget> refusedFor_;
  bool swallowRelease_ = false;
};

// Focus events of one control. The control that holds the focus for the handlers is the last
// one entered: another window taking the focus and giving it back (a message box, a popup) is
// no leaving of it, and a control the code gave the focus while the window was inactive is
// entered when the window comes back. While a cancelled Validate gives the focus back, the
// control that took it meanwhile raises nothing: for the handlers the focus never left.
class FocusAdapter : public QObject {
 public:
  FocusAdapter(QWidget* widget, int index) : QObject(widget), widget_(widget), index_(index) {
    widget->installEventFilter(this);
    if (widget->hasFocus()) current_ = this;
    InputGate::Instance();
  }
  ~FocusAdapter() override {
    if (current_ == this) current_ = nullptr;
  }
  FocusAdapter(const FocusAdapter&) = delete;
  FocusAdapter& operator=(const FocusAdapter&) = delete;
  std::vector<IndexHandler> gotFocus, lostFocus;
  std::vector<ValidateHandler> validate;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget_ || restoring_) return false;
    if (event->type() == QEvent::FocusIn) {
      if (current_ == this) return false;
      current_ = this;
      for (const auto& handler : gotFocus) RunHandler([&] { handler(index_); });
      return false;
    }
    if (event->type() != QEvent::FocusOut || current_ != this) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason) {
      return false;
    }
    bool cancel = false;
    for (const auto& handler : validate) {
      RunHandler([&] { handler(index_, cancel); });
      if (cancel) break;
    }
    if (cancel) {
      restoring_ = true;
      // A click or wheel turn that moved the focus does not happen; any other move is undone.
      if (reason == Qt::MouseFocusReason) InputGate::Instance().RefuseFocusMove(widget_);
      QPointer<QWidget> field = widget_;
      QTimer::singleShot(0, widget_, [field] {
        if (field && !field->hasFocus()) field->setFocus(Qt::OtherFocusReason);
        InputGate::Instance().RefuseFocusMove(nullptr);
        restoring_ = false;
      });
      return false;
    }
    current_ = nullptr;
    for (const auto& handler : lostFocus) RunHandler([&] { handler(index_); });
    return false;
  }

 private:
  static inline bool restoring_ = false;
  static inline FocusAdapter* current_ = nullptr;
  QWidget* widget_;
  int index_;
};

Controls::~Controls() {
  for (auto& [widget, adapter] : focus_) delete adapter;
}

FocusAdapter& Controls::Focus(const Entry& entry) {
  auto& adapter = focus_[entry.widget];
  if (!adapter) adapter = new FocusAdapter(entry.widget, entry.row->index);
  return *adapter;
}

void Controls::OnGotFocus(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) Focus(entry).gotFocus.push_back(handler);
}

void Controls::OnLostFocus(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) Focus(entry).lostFocus.push_back(handler);
}

void Controls::OnValidate(std::string_view name, ValidateHandler handler) {
  for (const Entry& entry : Elements(name)) Focus(entry).validate.push_back(handler);
}

namespace {

int ShiftState(Qt::KeyboardModifiers modifiers) {
  return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
         ((modifiers & Qt::AltModifier) ? 4 : 0);
}

int MouseButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// The key codes of the original toolkit for the keys that have one; 0 for the others.
int KeyCode(const QKeyEvent& key) {
  const int qt = key.key();
  if ((qt >= Qt::Key_0 && qt <= Qt::Key_9) || (qt >= Qt::Key_A && qt <= Qt::Key_Z)) return qt;
  if (qt >= Qt::Key_F1 && qt <= Qt::Key_F24) return 112 + (qt - Qt::Key_F1);
  static const std::map<int, int> codes = {
      {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},    {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
      {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
      {Qt::Key_Escape, 27},   {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34},
      {Qt::Key_End, 35},      {Qt::Key_Home, 36},  {Qt::Key_Left, 37},    {Qt::Key_Up, 38},
      {Qt::Key_Right, 39},    {Qt::Key_Down, 40},  {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},
  };
  const auto found = codes.find(qt);
  return found == codes.end() ? 0 : found->second;
}

// The character a key types, as KeyPress reports it; 0 when it types none.
int KeyAscii(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 0;
    default:
      break;
  }
  const QString text = key.text();
  if (text.isEmpty() || !text.at(0).isPrint()) return 0;
  return text.at(0).unicode();
}

// The widget that receives a control's mouse input: a scroll area's viewport, else the control.
QWidget* MouseTarget(QWidget* widget) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
  return widget;
}

}  // namespace

// Key and mouse events of one control.
class InputAdapter : public QObject {
 public:
  InputAdapter(QWidget* widget, int index) : QObject(widget), widget_(widget), index_(index) {
    widget->installEventFilter(this);
    if (QWidget* target = MouseTarget(widget); target != widget) target->installEventFilter(this);
  }
  std::vector<KeyPressHandler> keyPress;
  std::vector<KeyHandler> keyDown, keyUp;
  std::vector<MouseHandler> mouseDown, mouseUp;
  std::vector<IndexHandler> dblClick;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool mouseTarget = watched == MouseTarget(widget_);
    switch (event->type()) {
      case QEvent::KeyPress:
        return watched == widget_ && Key(*static_cast<QKeyEvent*>(event));
      case QEvent::FocusOut:
        if (watched == widget_) pressed_.clear();
        return false;
      case QEvent::KeyRelease: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (watched != widget_ || key.isAutoRepeat()) return false;
        // The release of a key pressed elsewhere (the Enter that closed a message box) is no
        // key stroke of this control.
        if (pressed_.erase(key.key()) == 0) return false;
        for (const auto& handler : keyUp) {
          RunHandler([&] { handler(index_, KeyCode(key), ShiftState(key.modifiers())); });
        }
        return false;
      }
      case QEvent::MouseButtonPress:
        if (mouseTarget) Mouse(mouseDown, *static_cast<QMouseEvent*>(event));
        return false;
      case QEvent::MouseButtonRelease:
        if (mouseTarget) Mouse(mouseUp, *static_cast<QMouseEvent*>(event));
        return false;
      case QEvent::MouseButtonDblClick:
        // The second press of a double click is the double click alone.
        if (!mouseTarget) return false;
        for (const auto& handler : dblClick) RunHandler([&] { handler(index_); });
        return false;
      default:
        return false;
    }
  }

 private:
  // True swallows the key.
  bool Key(const QKeyEvent& key) {
    if (typing_) return false;
    pressed_.insert(key.key());
    for (const auto& handler : keyDown) {
      RunHandler([&] { handler(index_, KeyCode(key), ShiftState(key.modifiers())); });
    }
    const int typed = KeyAscii(key);
    if (typed == 0 || keyPress.empty()) return false;
    int code = typed;
    for (const auto& handler : keyPress) RunHandler([&] { handler(index_, code); });
    if (code == typed) return false;
    if (code != 0) {
      // Another character is typed in place of the key's own.
      QKeyEvent replacement(QEvent::KeyPress, 0, key.modifiers(), QString(QChar(code)));
      typing_ = true;
      QCoreApplication::sendEvent(widget_, &replacement);
      typing_ = false;
    }
    return true;
  }

  void Mouse(const std::vector<MouseHandler>& handlers, const QMouseEvent& mouse) {
    const int dpi = widget_->logicalDpiX();
    const QPointF at = widget_->mapFromGlobal(mouse.globalPosition());
    const double x = at.x() * 1440.0 / dpi;
    const double y = at.y() * 1440.0 / dpi;
    const int button = MouseButtonCode(mouse.button());
    const int shift = ShiftState(mouse.modifiers());
    for (const auto& handler : handlers) RunHandler([&] { handler(index_, button, shift, x, y); });
  }

  QWidget* widget_;
  int index_;
  bool typing_ = false;
  std::set<int> pressed_;  // keys pressed in the control since it took the focus, not released
};

// The current cell of a grid. LeaveCell runs while the old cell is still the current one: the
// grid is put back on it for the handlers, its signals held, then on the new cell again.
class CellAdapter : public QObject {
 public:
  CellAdapter(QTableWidget* grid, int index) : QObject(grid), grid_(grid), index_(index) {
    QObject::connect(
        grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& now, const QModelIndex& before) { Moved(now, before); });
  }
  std::vector<IndexHandler> leaveCell, enterCell, rowColChange;

 private:
  void Moved(const QModelIndex& now, const QModelIndex& before) {
    QItemSelectionModel* model = grid_->selectionModel();
    if (before.isValid() && !leaveCell.empty()) {
      {
        const QSignalBlocker hold(model);
        model->setCurrentIndex(before, QItemSelectionModel::NoUpdate);
      }
      for (const auto& handler : leaveCell) RunHandler([&] { handler(index_); });
      const QSignalBlocker hold(model);
      // A handler that moved the cell itself has the last word.
      if (model->currentIndex() == before) {
        model->setCurrentIndex(now, QItemSelectionModel::NoUpdate);
      }
    }
    if (!now.isValid()) return;
    for (const auto& handler : enterCell) RunHandler([&] { handler(index_); });
    for (const auto& handler : rowColChange) RunHandler([&] { handler(index_); });
  }

  QTableWidget* grid_;
  int index_;
};

InputAdapter& Controls::Input(const Entry& entry) {
  auto& adapter = input_[entry.widget];
  if (!adapter) adapter = new InputAdapter(entry.widget, entry.row->index);
  return *adapter;
}

CellAdapter& Controls::Cells(const Entry& entry) {
  auto& adapter = cells_[entry.widget];
  if (!adapter) {
    auto* grid = qobject_cast<QTableWidget*>(entry.widget);
    if (!grid) {
      throw std::logic_error("the control " + ControlName(entry.row->name, entry.row->index) +
                             " has no cells");
    }
    adapter = new CellAdapter(grid, entry.row->index);
  }
  return *adapter;
}

void Controls::OnKeyPress(std::string_view name, KeyPressHandler handler) {
  for (const Entry& entry : Elements(name)) Input(entry).keyPress.push_back(handler);
}

void Controls::OnKeyDown(std::string_view name, KeyHandler handler) {
  for (const Entry& entry : Elements(name)) Input(entry).keyDown.push_back(handler);
}

void Controls::OnKeyUp(std::string_view name, KeyHandler handler) {
  for (const Entry& entry : Elements(name)) Input(entry).keyUp.push_back(handler);
}

void Controls::OnMouseDown(std::string_view name, MouseHandler handler) {
  for (const Entry& entry : Elements(name)) Input(entry).mouseDown.push_back(handler);
}

void Controls::OnMouseUp(std::string_view name, MouseHandler handler) {
  for (const Entry& entry : Elements(name)) Input(entry).mouseUp.push_back(handler);
}

void Controls::OnDblClick(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) Input(entry).dblClick.push_back(handler);
}

void Controls::OnLeaveCell(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) Cells(entry).leaveCell.push_back(handler);
}

void Controls::OnEnterCell(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) Cells(entry).enterCell.push_back(handler);
}

void Controls::OnRowColChange(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) Cells(entry).rowColChange.push_back(handler);
}

void Controls::OnScroll(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) {
    auto* bar = qobject_cast<QScrollBar*>(entry.widget);
    if (!bar) {
      throw std::logic_error("the control " + ControlName(name, entry.row->index) +
                             " raises no Scroll");
    }
    const int index = entry.row->index;
    QObject::connect(bar, &QScrollBar::sliderMoved, bar,
                     [handler, index] { RunHandler([&] { handler(index); }); });
  }
}

// ---------------------------------------------------------------------------------------------
// Field states.

void SetLocked(QWidget* control, bool locked) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setReadOnly(locked);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
    text->setReadOnly(locked);
  } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
    combo->lineEdit()->setReadOnly(locked);
  }
  if (TakesText(control) || qobject_cast<QComboBox*>(control)) {
    QPalette palette = control->palette();
    const QPalette standard = QApplication::palette(control);
    palette.setColor(QPalette::Base, standard.color(locked ? QPalette::Button : QPalette::Base));
    if (qobject_cast<QComboBox*>(control)) {
      // A list-only combo paints its face with the button colour; open it shows the window's.
      palette.setColor(QPalette::Button,
                       standard.color(locked ? QPalette::Button : QPalette::Base));
    }
    control->setPalette(palette);
  }
  control->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
  control->setProperty("sparvoLocked", locked);
}

namespace {

// The fixed rows and columns of one grid: views of the grid's own model laid over its top and
// left edges (and their corner), scrolled with the grid along the edge they lie on.
class FixedCells : public QObject {
 public:
  FixedCells(QTableWidget* grid, int rows, int columns)
      : QObject(grid), grid_(grid), rows_(rows), columns_(columns) {
    if (rows_ > 0) top_ = MakeView();
    if (columns_ > 0) left_ = MakeView();
    if (rows_ > 0 && columns_ > 0) corner_ = MakeView();
    auto* model = grid->model();
    for (auto signal :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
          &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved}) {
      connect(model, signal, this, [this] { Place(); });
    }
    connect(model, &QAbstractItemModel::modelReset, this, [this] { Place(); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Place(); });
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, [this] { Place(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
      if (Whole() && top_) top_->horizontalScrollBar()->setValue(value);
    });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
      if (Whole() && left_) left_->verticalScrollBar()->setValue(value);
    });
    grid->installEventFilter(this);
    Place();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == grid_ && Whole() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
         event->type() == QEvent::FontChange || event->type() == QEvent::LayoutRequest)) {
      Place();
    }
    return false;
  }

 private:
  QTableView* MakeView() {
    auto* view = new QTableView(grid_);
    view->setModel(grid_->model());
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(grid_->horizontalScrollMode());
    view->setVerticalScrollMode(grid_->verticalScrollMode());
    view->setFrameShape(QFrame::NoFrame);
    view->setShowGrid(grid_->showGrid());
    view->setObjectName(grid_->objectName() + QStringLiteral(".fixed"));
    return view;
  }

  // Rows and columns of the view beyond what it shows are hidden; widths and heights are the
  // grid's.
  void Shape(QTableView* view, int shownRows, int shownColumns) {
    for (int column = 0; column < grid_->columnCount(); ++column) {
      view->setColumnWidth(column, grid_->columnWidth(column));
      view->setColumnHidden(column, shownColumns >= 0 && column >= shownColumns);
    }
    for (int row = 0; row < grid_->rowCount(); ++row) {
      view->setRowHeight(row, grid_->rowHeight(row));
      view->setRowHidden(row, shownRows >= 0 && row >= shownRows);
    }
  }

  int Height(int rows) const {
    int height = 0;
    for (int row = 0; row < std::min(rows, grid_->rowCount()); ++row) {
      height += grid_->rowHeight(row);
    }
    return height;
  }
  int Width(int columns) const {
    int width = 0;
    for (int column = 0; column < std::min(columns, grid_->columnCount()); ++column) {
      width += grid_->columnWidth(column);
    }
    return width;
  }

  // While the grid is being destroyed its model still reports the rows it drops; the grid is
  // then no table any more, and nothing is placed.
  bool Whole() const { return qobject_cast<const QTableWidget*>(grid_) != nullptr; }

  void Place() {
    if (!Whole()) return;
    const QRect area = grid_->viewport()->geometry();
    const int height = std::min(Height(rows_), area.height());
    const int width = std::min(Width(columns_), area.width());
    if (top_) {
      Shape(top_, rows_, -1);
      top_->setGeometry(area.left(), area.top(), area.width(), height);
      top_->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
      top_->setVisible(height > 0);
      top_->raise();
    }
    if (left_) {
      Shape(left_, -1, columns_);
      left_->setGeometry(area.left(), area.top(), width, area.height());
      left_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
      left_->setVisible(width > 0);
      left_->raise();
    }
    if (corner_) {
      Shape(corner_, rows_, columns_);
      corner_->setGeometry(area.left(), area.top(), width, height);
      corner_->setVisible(width > 0 && height > 0);
      corner_->raise();
    }
  }

  QTableWidget* grid_;
  int rows_;
  int columns_;
  QPointer<QTableView> top_;
  QPointer<QTableView> left_;
  QPointer<QTableView> corner_;
};

}  // namespace

void FixGridCells(QWidget* grid, int rows, int columns) {
  auto* table = qobject_cast<QTableWidget*>(grid);
  if (!table) throw std::logic_error("only a grid has fixed cells");
  new FixedCells(table, rows, columns);
}

void FillEntries(QWidget* list, const QStringList& entries) {
  const QSignalBlocker hold(list);
  if (auto* combo = qobject_cast<QComboBox*>(list)) {
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
  } else if (auto* box = qobject_cast<QListWidget*>(list)) {
    box->clear();
    box->addItems(entries);
    box->setCurrentRow(-1);
  } else {
    throw std::logic_error("the control " + list->objectName().toStdString() + " has no entries");
  }
}

bool IsLocked(const QWidget* control) {
  return control->property("sparvoLocked").toBool();
}

bool IsShown(const QWidget* control) {
  return !control->isHidden();
}

}  // namespace sparvo::ui
