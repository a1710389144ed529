#pragma once

// The value-list editor "Edit list" (frmEditCombo): edits the choices of one page combo and its
// parameter's list, which every item of the level shares.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ItemModel.h"
#include "model/XMLIni.h"
#include "pages/ValueListEdit.h"
#include "ui/form/Form.h"

class QComboBox;

namespace sparvo {

class FrmEditCombo : public QDialog {
 public:
  explicit FrmEditCombo(QWidget* owner = nullptr);
  ~FrmEditCombo() override;

  const ui::Controls& Controls() const { return *controls_; }

  // The entries to edit, none selected.
  void Fill(std::vector<std::string> entries);

  // 1 after OK, 0 otherwise.
  int DialogResult() const { return result_; }
  const std::vector<std::string>& ResultEntries() const { return resultEntries_; }

 private:
  void TextIn_Change();
  void List1_Click();
  void CommandAdd_Click();
  void CommandDel_Click();
  void CommandUp_Click();
  void CommandDown_Click();
  void CommandOk_Click();
  void CommandCncl_Click();
  // The state into the list box and the entry field.
  void ShowState();

  std::unique_ptr<ui::Controls> controls_;
  ui::EditListState state_;
  bool showing_ = false;
  int result_ = 0;
  std::vector<std::string> resultEntries_;
};

// Where the edit is made: the tag of the tree node selected ("Component", "Electrode",
// "Location" save the list as that level's default; another tag saves nothing), the loaded
// defaults file, and what marks the set-up changed (enabling Apply).
struct ValueListContext {
  QWidget* owner = nullptr;
  std::string nodeTag;
  IXMLIni* ini = nullptr;
  std::function<void()> markChanged;
};

enum class ValueListEdit {
  Cancelled,   // Cancel or the close box
  Unchanged,   // OK with the same entries in the same order
  Changed,     // the list, the combo, Apply and the defaults file updated
  SaveFailed,  // the defaults file refused the list: reported, nothing changed
};

// Shows the dialog modally for the combo and the parameter (its list shared by the level) and
// applies an accepted change. The buttons "Edit list" of the pages call this.
ValueListEdit ShowValueListEditor(QComboBox& combo, Parameter& param,
                                  const ValueListContext& context);

// The same with the dialog's run given: the product's runs it modally, a test presses its
// buttons and returns.
ValueListEdit EditComboBox(QComboBox& combo, Parameter& param, const ValueListContext& context,
                           const std::function<void(FrmEditCombo&)>& run);

}  // namespace sparvo
