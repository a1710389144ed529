#include "ui/form/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

#include <algorithm>
#include <climits>
#include <exception>
#include <stdexcept>

#include "platform/MessageService.h"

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
      return edit;
    }
    case Kind::DropDownList:
    case Kind::EditableCombo: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(row.kind == Kind::EditableCombo);
      combo->addItems(Entries(row.entries));
      // The entries are there; none is chosen yet.
      combo->setCurrentIndex(-1);
      if (combo->isEditable()) combo->setEditText(caption);
      return combo;
    }
    case Kind::ListBox: {
      auto* list = new QListWidget(parent);
      list->addItems(Entries(row.entries));
      return list;
    }
    case Kind::CheckBox:
      return new QCheckBox(caption, parent);
    case Kind::OptionButton:
      return new QRadioButton(caption, parent);
    case Kind::Frame:
      return new QGroupBox(caption, parent);
    case Kind::Button:
      return new QPushButton(caption, parent);
    case Kind::GraphicalButton: {
      auto* button = new QToolButton(parent);
      button->setAutoRaise(false);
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
      auto* tree = new QTreeWidget(parent);
      tree->setHeaderHidden(true);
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
      return new QScrollBar(Qt::Horizontal, parent);
    case Kind::VScrollBar:
      return new QScrollBar(Qt::Vertical, parent);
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
  try {
    handler();
  } catch (const std::exception& e) {
    Messages().Show(e.what(), MsgButtons::OK, MsgIcon::Critical);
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
    } else {
      throw std::logic_error("the control " + ControlName(name, index) + " raises no Click");
    }
  }
}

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
      QPointer<QWidget> field = widget_;
      QTimer::singleShot(0, widget_, [field] {
        if (field) field->setFocus(Qt::OtherFocusReason);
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

FocusAdapter& Controls::Focus(QWidget* widget, int index) {
  auto& adapter = focus_[widget];
  if (!adapter) adapter = new FocusAdapter(widget, index);
  return *adapter;
}

void Controls::OnGotFocus(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) {
    Focus(entry.widget, entry.row->index).gotFocus.push_back(handler);
  }
}

void Controls::OnLostFocus(std::string_view name, IndexHandler handler) {
  for (const Entry& entry : Elements(name)) {
    Focus(entry.widget, entry.row->index).lostFocus.push_back(handler);
  }
}

void Controls::OnValidate(std::string_view name, ValidateHandler handler) {
  for (const Entry& entry : Elements(name)) {
    Focus(entry.widget, entry.row->index).validate.push_back(handler);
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
  if (TakesText(control)) {
    QPalette palette = control->palette();
    const QPalette standard = QApplication::palette(control);
    palette.setColor(QPalette::Base, standard.color(locked ? QPalette::Button : QPalette::Base));
    control->setPalette(palette);
  }
  control->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
  control->setProperty("sparvoLocked", locked);
}

bool IsLocked(const QWidget* control) {
  return control->property("sparvoLocked").toBool();
}

bool IsShown(const QWidget* control) {
  return !control->isHidden();
}

}  // namespace sparvo::ui
