/*
 * Helpers over the forms' widgets. They validate and read numeric text boxes, choose a combo entry
 * by its text, fill a combo or list from a ValueList, find the model item behind a tree selection
 * and let a menu take its window's font. Both fill functions clear the control through
 * ui::FillEntries. They then insert the entries while the control's signals are held back and end
 * with no entry current, so a fill raises no Click.
 */
#include "ui/form/WidgetUtils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

#include <stdexcept>

#include "model/Globals.h"
#include "pages/FieldRules.h"
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "ui/form/Form.h"
#include "util/Vb.h"

namespace sparvo::Utils {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Inserts the entries through `insert(position, name)`; `count()` is the number inserted.
template <class Insert, class CountOf>
bool FillFromValueList(const std::shared_ptr<ValueList>& list, Insert insert, CountOf count) {
  if (!list) return false;
  for (const auto& entry : *list) {
    // A ValueIndex equal to count() appends: with two entries in, 2 goes last, while 3 stops the
    // fill and leaves those two in place.
    if (entry->ValueIndex < 0 || entry->ValueIndex > count()) return false;
    insert(entry->ValueIndex, Q(entry->ValueName));
  }
  return true;
}

}  // namespace

bool ValidateNumericTextBox(QLineEdit* box, bool allowEmpty) {
  const ui::NumericCheck check = ui::CheckNumericText(box->text().toStdString(), allowEmpty);
  // The checked text is written back whether or not it passed, so the box shows it trimmed before
  // any message appears.
  box->setText(Q(check.text));
  if (check.ok) return true;
  Messages().Show(check.message, MsgButtons::OK, MsgIcon::None);
  // Only a shown box is given the focus; for a hidden one the focus stays where it is.
  if (ui::IsShown(box)) box->setFocus(Qt::OtherFocusReason);
  return false;
}

double TextBoxToDouble(const QLineEdit* box) {
  const std::string text = box->text().toStdString();
  // An empty text gives 0 without a conversion; any other text goes through the Variant
  // conversion, which can throw.
  return text.empty() ? 0.0 : Vb::CDbl(Variant(text));
}

bool SelectComboItemByText(QComboBox* combo, std::string_view text) {
  const std::string wanted = Vb::Trim(text);
  for (int i = 0; i < combo->count(); ++i) {
    // Both sides are trimmed before the comparison, so " Abc " matches "Abc"; the first match ends
    // the search.
    if (Vb::Trim(combo->itemText(i).toStdString()) == wanted) {
      combo->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

// The fill chooses no entry and raises no Click, as adding entries does in the original toolkit.
bool FillComboFromValueList(QComboBox* combo, const std::shared_ptr<ValueList>& list) {
  ui::FillEntries(combo, {});
  // The blocker lasts to the end of the function, so neither the inserts nor the reset below emit
  // signals.
  const QSignalBlocker hold(combo);
  const bool filled = FillFromValueList(
      list, [combo](int position, const QString& name) { combo->insertItem(position, name); },
      [combo] { return combo->count(); });
  // Inserting into an empty combo makes its first entry current; -1 takes that choice back.
  combo->setCurrentIndex(-1);
  return filled;
}

bool FillComboFromValueList(QListWidget* list, const std::shared_ptr<ValueList>& values) {
  ui::FillEntries(list, {});
  const QSignalBlocker hold(list);
  const bool filled = FillFromValueList(
      values, [list](int position, const QString& name) { list->insertItem(position, name); },
      [list] { return list->count(); });
  list->setCurrentRow(-1);
  return filled;
}

std::shared_ptr<SPVItem> GetSelectedTreeItem(const QTreeWidget& tree) {
  const QList<QTreeWidgetItem*> selected = tree.selectedItems();
  if (selected.isEmpty()) throw std::runtime_error("no node of the tree is selected");
  if (!gItems) throw std::runtime_error("no tree is loaded");
  // The key is the node's text in column 0; when several nodes are selected, the first in
  // selectedItems() is used.
  return gItems->Item(selected.front()->text(0).toStdString());
}

void TakeWindowFont(QMenu& menu) {
  // With WA_WindowPropagation the popup window takes its font and palette from the widget it
  // belongs to, as a child widget does.
  menu.setAttribute(Qt::WA_WindowPropagation);
  // Resolves the font again, now from the window.
  menu.setFont(QFont());
}

}  // namespace sparvo::Utils

namespace sparvo::ShowFolderDialog {

std::string BrowseForFolder(QWidget* /*owner*/, const std::string& initialFolder,
                            const std::string& title, bool includeFiles, bool /*newStyle*/) {
  // The service puts the browser over the active modal window, which is the owner here.
  return FolderBrowser().BrowseForFolder(initialFolder, title, includeFiles);
}

}  // namespace sparvo::ShowFolderDialog
