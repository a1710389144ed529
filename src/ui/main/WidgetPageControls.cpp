/*
 * Implements the page controls over Qt widgets: each call resolves a ControlRef with W and
 * dispatches on the widget's class with qobject_cast. It throws logic_error from NoSuch when the
 * widget lacks the asked-for feature, and out_of_range when a cell lies outside a grid. Text works
 * on line edits, combo boxes, plain and rich text edits and labels; entries on combo boxes and
 * list widgets; ticks on any button; cells on tables. Option groups come from controls_.Indexes,
 * and ShowPicture draws the shapes named by an image-list row of controls_ instead of loading
 * files.
 */
#include "ui/main/WidgetPageControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>
#include <stdexcept>

#include "platform/MessageService.h"

namespace sparvo::ui {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The message is the control's name and index followed by what it lacks, e.g. "has no text".
std::logic_error NoSuch(ControlRef control, const char* what) {
  return std::logic_error(ControlName(control.name, control.index) + " has no " + what);
}

void CheckCell(const QTableWidget* table, ControlRef grid, int row, int column) {
  // Negative indexes and those at or past the row or column count are refused before any item is
  // read or made.
  if (row < 0 || row >= table->rowCount() || column < 0 || column >= table->columnCount()) {
    throw std::out_of_range(ControlName(grid.name, grid.index) + " has no cell " +
                            std::to_string(row) + "," + std::to_string(column));
  }
}

// The drawing an image list holds under its entry's name: the electrode cross sections seen
// from below, with the name under them.
QPixmap ListPicture(const QString& name, QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(QColor(200, 200, 200));
  const int w = size.width();
  // The bottom 24 pixels hold the name; the shape fits two thirds of the smaller side of the rest,
  // e.g. a 120x84 label gives h 60 and side 40. An unknown name draws only the caption.
  const int h = size.height() - 24;
  const QPoint centre(w / 2, h / 2);
  const int side = std::min(w, h) * 2 / 3;
  if (name == QLatin1String("Cylindric")) {
    painter.drawEllipse(centre, side / 2, side / 2);
  } else if (name == QLatin1String("Standard")) {
    painter.drawRect(
        QRect(0, 0, side, side * 2 / 3).translated(centre - QPoint(side / 2, side / 3)));
  } else if (name == QLatin1String("Fin")) {
    painter.drawRect(QRect(0, 0, side, side / 6).translated(centre - QPoint(side / 2, side / 12)));
  } else if (name == QLatin1String("Point")) {
    const QPoint tip[] = {centre + QPoint(0, -side / 2), centre + QPoint(side / 2, side / 2),
                          centre + QPoint(-side / 2, side / 2)};
    painter.drawPolygon(tip, 3);
  } else if (name == QLatin1String("Stamp")) {
    const QRect outline =
        QRect(0, 0, side, side * 2 / 3).translated(centre - QPoint(side / 2, side / 3));
    painter.drawRect(outline);
    painter.setBrush(Qt::NoBrush);
    // Vertical lines every sixth of the side, e.g. side 60 gives lines at left+10, left+20 and so
    // on while left of the right edge.
    for (int x = outline.left() + side / 6; x < outline.right(); x += side / 6) {
      painter.drawLine(x, outline.top(), x, outline.bottom());
    }
  }
  painter.drawText(QRect(0, h, w, 24), Qt::AlignCenter, name);
  return picture;
}

}  // namespace

std::string WidgetPageControls::Text(ControlRef control) const {
  QWidget* widget = W(control);
  if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->text().toStdString();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText().toStdString();
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) return text->toPlainText().toStdString();
  if (auto* text = qobject_cast<QTextEdit*>(widget)) return text->toPlainText().toStdString();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  throw NoSuch(control, "text");
}

void WidgetPageControls::SetText(ControlRef control, const std::string& text) {
  QWidget* widget = W(control);
  if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    box->setText(Q(text));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // An editable combo takes any text; a fixed one selects the exact match, and a missing match
    // gives index -1, which clears the selection.
    if (combo->isEditable()) {
      combo->setEditText(Q(text));
    } else {
      combo->setCurrentIndex(combo->findText(Q(text), Qt::MatchExactly));
    }
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    plain->setPlainText(Q(text));
  } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    rich->setPlainText(Q(text));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(Q(text));
  } else {
    throw NoSuch(control, "text");
  }
}

std::vector<std::string> WidgetPageControls::Entries(ControlRef control) const {
  std::vector<std::string> entries;
  QWidget* widget = W(control);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    for (int i = 0; i < list->count(); ++i) entries.push_back(list->item(i)->text().toStdString());
  } else {
    throw NoSuch(control, "entries");
  }
  return entries;
}

void WidgetPageControls::SetEntries(ControlRef control, const std::vector<std::string>& entries) {
  QStringList texts;
  for (const std::string& entry : entries) texts.push_back(Q(entry));
  QWidget* widget = W(control);
  // The kind is checked before filling, so an unsupported widget throws and nothing changes.
  if (!qobject_cast<QComboBox*>(widget) && !qobject_cast<QListWidget*>(widget)) {
    throw NoSuch(control, "entries");
  }
  FillEntries(widget, texts);
}

int WidgetPageControls::SelectedEntry(ControlRef control) const {
  QWidget* widget = W(control);
  // -1 when nothing is selected, as Qt reports it.
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentIndex();
  if (auto* list = qobject_cast<QListWidget*>(widget)) return list->currentRow();
  throw NoSuch(control, "entries");
}

void WidgetPageControls::SelectEntry(ControlRef control, int position) {
  QWidget* widget = W(control);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    combo->setCurrentIndex(position);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    list->setCurrentRow(position);
  } else {
    throw NoSuch(control, "entries");
  }
}

bool WidgetPageControls::Checked(ControlRef control) const {
  auto* button = qobject_cast<QAbstractButton*>(W(control));
  if (!button) throw NoSuch(control, "tick");
  return button->isChecked();
}

void WidgetPageControls::SetChecked(ControlRef control, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(W(control));
  if (!button) throw NoSuch(control, "tick");
  button->setChecked(checked);
}

int WidgetPageControls::CheckState(ControlRef control) const {
  auto* box = qobject_cast<QCheckBox*>(W(control));
  // Returns 0 for cleared, 1 for ticked and 2 for greyed; other buttons give only 0 or 1.
  if (!box) return Checked(control) ? 1 : 0;
  switch (box->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

void WidgetPageControls::SetCheckState(ControlRef control, int state) {
  auto* box = qobject_cast<QCheckBox*>(W(control));
  if (!box) {
    SetChecked(control, state != 0);
    return;
  }
  // The greyed state is shown only when it is stored; once the box is ticked or cleared it takes
  // two states again, so the user never gives the greyed one.
  if (state == 2 && !box->property("sparvoGreyOnce").toBool()) {
    box->setProperty("sparvoGreyOnce", true);
    QObject::connect(box, &QCheckBox::stateChanged, box, [box](int now) {
      if (now != Qt::PartiallyChecked) box->setTristate(false);
    });
  }
  box->setTristate(state == 2);
  box->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
}

int WidgetPageControls::SelectedOption(std::string_view group) const {
  // The first index of the group whose button is ticked, in the order Indexes gives them; -1 when
  // none is.
  for (int index : controls_.Indexes(group)) {
    if (Checked({group, index})) return index;
  }
  return -1;
}

void WidgetPageControls::SelectOption(std::string_view group, int index) {
  // Ticks only the member with that index and leaves the others as they are; an index not in the
  // group changes nothing.
  for (int element : controls_.Indexes(group)) {
    if (element == index) SetChecked({group, element}, true);
  }
}

bool WidgetPageControls::Locked(ControlRef control) const {
  return IsLocked(W(control));
}

void WidgetPageControls::SetLocked(ControlRef control, bool locked, TabOrder tabOrder) {
  QWidget* widget = W(control);
  // The policy is read before locking so that, with TabOrder::Keep, whatever ui::SetLocked does to
  // it is undone.
  const Qt::FocusPolicy policy = widget->focusPolicy();
  ui::SetLocked(widget, locked);
  if (tabOrder == TabOrder::Keep) widget->setFocusPolicy(policy);
}

bool WidgetPageControls::Enabled(ControlRef control) const {
  return W(control)->isEnabled();
}

void WidgetPageControls::SetEnabled(ControlRef control, bool enabled) {
  W(control)->setEnabled(enabled);
}

bool WidgetPageControls::Visible(ControlRef control) const {
  // Shown with every container up to the form; a tab not in front still counts as shown.
  for (const QWidget* w = W(control); w && !w->isWindow(); w = w->parentWidget()) {
    const QWidget* stack = w->parentWidget();
    const bool tabPage = qobject_cast<const QStackedWidget*>(stack) &&
                         qobject_cast<const QTabWidget*>(stack->parentWidget());
    if (!tabPage && !IsShown(w)) return false;
  }
  return true;
}

bool WidgetPageControls::TextRed(ControlRef control) const {
  // Compares with pure red, the colour SetTextRed sets.
  return W(control)->palette().color(QPalette::Text) == QColor(Qt::red);
}

void WidgetPageControls::SetTextRed(ControlRef control, bool red) {
  QWidget* widget = W(control);
  QPalette palette = widget->palette();
  // Clearing restores the application palette's text colour for this widget, not a colour set on
  // it before.
  palette.setColor(QPalette::Text,
                   red ? QColor(Qt::red) : QApplication::palette(widget).color(QPalette::Text));
  widget->setPalette(palette);
}

void WidgetPageControls::SetFocus(ControlRef control) {
  QWidget* widget = W(control);
  // A message box may just have closed: the focus belongs to the window it came back to.
  if (!widget->window()->isActiveWindow()) widget->window()->activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
}

void WidgetPageControls::Message(const std::string& text) {
  Messages().Show(text, MsgButtons::OK, MsgIcon::None);
}

QTableWidget* WidgetPageControls::Grid(ControlRef control) const {
  auto* grid = qobject_cast<QTableWidget*>(W(control));
  if (!grid) throw NoSuch(control, "cells");
  return grid;
}

int WidgetPageControls::GridRows(ControlRef grid) const {
  return Grid(grid)->rowCount();
}

void WidgetPageControls::SetGridRows(ControlRef grid, int rows) {
  Grid(grid)->setRowCount(rows);
}

int WidgetPageControls::GridColumns(ControlRef grid) const {
  return Grid(grid)->columnCount();
}

std::string WidgetPageControls::CellText(ControlRef grid, int row, int column) const {
  const QTableWidget* table = Grid(grid);
  CheckCell(table, grid, row, column);
  // A cell with no item reads as "".
  const QTableWidgetItem* cell = table->item(row, column);
  return cell ? cell->text().toStdString() : std::string();
}

void WidgetPageControls::SetCellText(ControlRef grid, int row, int column,
                                     const std::string& text) {
  QTableWidget* table = Grid(grid);
  CheckCell(table, grid, row, column);
  if (QTableWidgetItem* cell = table->item(row, column)) {
    cell->setText(Q(text));
    return;
  }
  // The grid takes ownership of the new item.
  table->setItem(row, column, new QTableWidgetItem(Q(text)));
}

void WidgetPageControls::InsertGridRow(ControlRef grid, int row) {
  Grid(grid)->insertRow(row);
}

void WidgetPageControls::RemoveGridRow(ControlRef grid, int row) {
  Grid(grid)->removeRow(row);
}

int WidgetPageControls::GridRow(ControlRef grid) const {
  return Grid(grid)->currentRow();
}

int WidgetPageControls::GridColumn(ControlRef grid) const {
  return Grid(grid)->currentColumn();
}

void WidgetPageControls::SetGridCell(ControlRef grid, int row, int column) {
  Grid(grid)->setCurrentCell(row, column);
}

}  // namespace sparvo::ui

namespace sparvo::ui {

void WidgetPageControls::SetVisible(ControlRef control, bool visible) {
  W(control)->setVisible(visible);
}

void WidgetPageControls::ShowPicture(ControlRef image, std::string_view imageList, int number) {
  auto* label = qobject_cast<QLabel*>(W(image));
  if (!label) throw NoSuch(image, "picture");
  // The image list's entries are split on '|', and the number counts from 1; e.g. entries
  // "Cylindric|Standard" with number 2 draw Standard.
  const QStringList names =
      QString::fromUtf8(controls_.Row(imageList).entries.data(),
                        static_cast<qsizetype>(controls_.Row(imageList).entries.size()))
          .split(QLatin1Char('|'));
  // The number is kept as the "picture" property even when it is out of range and the label is
  // cleared.
  label->setProperty("picture", number);
  if (number < 1 || number > names.size()) {
    label->clear();
    return;
  }
  // Drawn at the label's current size, so a later resize does not redraw it.
  label->setPixmap(ListPicture(names[number - 1], label->size()));
}

}  // namespace sparvo::ui
