#pragma once

// The text-box, combo-box, tree and folder helpers of the windows, on the framework's widgets.

#include <memory>
#include <string>
#include <string_view>

#include "model/ItemModel.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QTreeWidget;
class QWidget;

namespace sparvo::Utils {

// Trims the box's text in place. True for a number in the user's locale, or for an empty text
// when allowEmpty; otherwise text 4501 followed by the trimmed text (OK button, no icon), the
// focus to the box when it is shown, and false.
bool ValidateNumericTextBox(QLineEdit* box, bool allowEmpty);

// 0 for an empty box, else its text as a number in the user's locale; a text that is not a
// number throws (Vb::CDbl's error).
double TextBoxToDouble(const QLineEdit* box);

// Selects the first entry whose trimmed text equals the trimmed text, letter case counting; the
// selection raises the combo's Click. False, and nothing changed, when none matches.
bool SelectComboItemByText(QComboBox* combo, std::string_view text);

// Clears the control, then inserts each entry's ValueName at its ValueIndex in list order.
// False at the first entry whose position lies beyond the next free one, or without a list; the
// entries inserted so far stay.
bool FillComboFromValueList(QComboBox* combo, const std::shared_ptr<ValueList>& list);
bool FillComboFromValueList(QListWidget* list, const std::shared_ptr<ValueList>& values);

// The item of gItems keyed by the text of the tree's selected node; throws when no node is
// selected or no item has that key (a location node's text alone is no key).
std::shared_ptr<SPVItem> GetSelectedTreeItem(const QTreeWidget& tree);

// A popup menu shows in the face and size of the window it belongs to, and follows them when
// the window's font changes later: a popup is a window of its own, which takes the desktop's
// menu font otherwise.
void TakeWindowFont(QMenu& menu);

}  // namespace sparvo::Utils

namespace sparvo::ShowFolderDialog {

// The folder browser over the given window (files listed too when asked); "" when cancelled.
// The new dialog style is the toolkit's only style here.
std::string BrowseForFolder(QWidget* owner, const std::string& initialFolder,
                            const std::string& title, bool includeFiles, bool newStyle);

}  // namespace sparvo::ShowFolderDialog
