/*
 * Runs the value-list editor for one combo. The combo's entries fill the dialog's EditListState.
 * Each button changes that state through the ui:: list helpers and redraws it with ShowState, and
 * OK hands back the entries. EditComboBox compares them with the parameter's shared list and, for
 * a level tag, saves a changed list to the defaults file before anything in memory changes. It
 * then refills the combo and keeps the chosen position where it still exists. ShowValueListEditor
 * is the modal run of the same.
 */
#include "ui/dialogs/EditCombo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include "pages/inventory/DialogInventories.h"
#include "platform/MessageService.h"
#include "ui/dialogs/DialogFrame.h"
#include "ui/form/WidgetUtils.h"
#include "ui/localization/Localization.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"

namespace sparvo {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

FrmEditCombo::FrmEditCombo(QWidget* owner) : QDialog(owner) {
  LocalizationFunction::SetUpWindowFont(*this);
  controls_ = std::make_unique<ui::Controls>(
      *this, std::initializer_list<ui::Inventory>{ui::EditComboControls()});
  LocalizationFunction::HoldExcludedFonts(*controls_, i18n::FontWindow::EditCombo);
  ui::SetFixedDialog(*this, owner, ui::kEditComboWidth, ui::kEditComboHeight);
  setWindowTitle(Q(LoadLocalization::Text(kTextEditList)));
  controls_->Get<QWidget>("Label2")->setProperty("text", Q(LoadLocalization::Text(kTextNew)));
  // A tip of 0 leaves the button without a tooltip; SP_CustomBase only marks the button that the
  // loop below gives a text instead of an icon.
  const struct {
    std::string_view name;
    std::int32_t tip;
    QStyle::StandardPixmap picture;
  } buttons[] = {
      {"CommandAdd", kTextAdd, QStyle::SP_CustomBase},
      {"CommandDel", kTextRemove, QStyle::SP_TrashIcon},
      {"CommandUp", kTextMoveUp, QStyle::SP_ArrowUp},
      {"CommandDown", kTextMoveDown, QStyle::SP_ArrowDown},
      {"CommandOk", 0, QStyle::SP_DialogOkButton},
      {"CommandCncl", 0, QStyle::SP_DialogCancelButton},
  };
  for (const auto& button : buttons) {
    auto* widget = controls_->Get<QToolButton>(button.name);
    if (button.tip != 0) widget->setToolTip(Q(LoadLocalization::Text(button.tip)));
    // The toolkit has no picture for adding: that button shows a plus sign.
    if (button.picture == QStyle::SP_CustomBase) {
      widget->setText(QStringLiteral("+"));
    } else {
      widget->setIcon(style()->standardIcon(button.picture));
    }
  }
  controls_->OnChange("TextIn", [this](int) { TextIn_Change(); });
  // Enter in the entry field adds the entry, as the Add button does.
  controls_->OnKeyPress("TextIn", [this](int, int& key) {
    // 13 is what KeyPress reports for both Return and Enter.
    if (key != 13) return;
    // Setting the code to 0 swallows the key, so the field itself never receives the Enter.
    key = 0;
    // Add is pressed only while it is enabled, that is, while AddEnabled accepts the typed text.
    if (controls_->Widget("CommandAdd")->isEnabled()) CommandAdd_Click();
  });
  controls_->OnClick("List1", [this](int) { List1_Click(); });
  controls_->OnClick("CommandAdd", [this](int) { CommandAdd_Click(); });
  controls_->OnClick("CommandDel", [this](int) { CommandDel_Click(); });
  controls_->OnClick("CommandUp", [this](int) { CommandUp_Click(); });
  controls_->OnClick("CommandDown", [this](int) { CommandDown_Click(); });
  controls_->OnClick("CommandOk", [this](int) { CommandOk_Click(); });
  controls_->OnClick("CommandCncl", [this](int) { CommandCncl_Click(); });
}

FrmEditCombo::~FrmEditCombo() = default;

void FrmEditCombo::Fill(std::vector<std::string> entries) {
  // A fresh state: the given entries, no row selected (-1), and an empty entry field.
  state_ = {std::move(entries), -1, {}};
  ShowState();
}

void FrmEditCombo::ShowState() {
  // While showing_ is set, TextIn_Change and List1_Click return at once, so rewriting the widgets
  // from the state does not feed back into state_.
  showing_ = true;
  auto* list = controls_->Get<QListWidget>("List1");
  list->clear();
  for (const std::string& entry : state_.entries) list->addItem(Q(entry));
  list->setCurrentRow(state_.selected);
  // With no selection, the highlight is cleared as well as the current row.
  if (state_.selected < 0) list->clearSelection();
  auto* field = controls_->Get<QLineEdit>("TextIn");
  // The field is rewritten only when it differs, so a redraw that leaves the text unchanged does
  // not disturb the typing.
  if (field->text().toStdString() != state_.field) field->setText(Q(state_.field));
  showing_ = false;
}

void FrmEditCombo::TextIn_Change() {
  if (showing_) return;
  state_.field = controls_->Get<QLineEdit>("TextIn")->text().toStdString();
  controls_->Widget("CommandAdd")->setEnabled(ui::AddEnabled(state_));
}

void FrmEditCombo::List1_Click() {
  if (showing_) return;
  // OnClick runs this only for a row of 0 or more, so selected is never -1 here.
  state_.selected = controls_->Get<QListWidget>("List1")->currentRow();
  const ui::EditListButtons buttons = ui::ButtonsForSelection(state_);
  controls_->Widget("CommandDel")->setEnabled(buttons.remove);
  controls_->Widget("CommandUp")->setEnabled(buttons.up);
  controls_->Widget("CommandDown")->setEnabled(buttons.down);
}

void FrmEditCombo::CommandAdd_Click() {
  // The list is redrawn only when AddEntry changed the state; the enabled state of Add is
  // recomputed either way from the state AddEntry left.
  if (ui::AddEntry(state_)) ShowState();
  controls_->Widget("CommandAdd")->setEnabled(ui::AddEnabled(state_));
}

void FrmEditCombo::CommandDel_Click() {
  if (!ui::RemoveEntry(state_)) return;
  ShowState();
  // Del stays disabled until a click in the list enables it again through List1_Click.
  controls_->Widget("CommandDel")->setEnabled(false);
}

void FrmEditCombo::CommandUp_Click() {
  if (ui::MoveEntryUp(state_)) ShowState();
}

void FrmEditCombo::CommandDown_Click() {
  if (ui::MoveEntryDown(state_)) ShowState();
}

void FrmEditCombo::CommandOk_Click() {
  result_ = 1;
  // Typed text not yet added still passes through AddEntry, so OK takes it into the list as Add
  // would.
  ui::AddEntry(state_);
  resultEntries_ = state_.entries;
  accept();
}

void FrmEditCombo::CommandCncl_Click() {
  result_ = 0;
  reject();
}

ValueListEdit EditComboBox(QComboBox& combo, Parameter& param, const ValueListContext& context,
                           const std::function<void(FrmEditCombo&)>& run) {
  // Kept so the user's choice can be restored after the refill; it is -1 when nothing was chosen.
  const int remembered = combo.currentIndex();
  std::vector<std::string> entries;
  for (int i = 0; i < combo.count(); ++i) entries.push_back(combo.itemText(i).toStdString());

  FrmEditCombo dialog(context.owner);
  dialog.Fill(std::move(entries));
  run(dialog);
  // Cancel and the close box both leave the list, the combo and the file untouched.
  if (dialog.DialogResult() != 1) return ValueListEdit::Cancelled;

  // A parameter without a list gets an empty one, so that it can be compared with the result and
  // filled.
  if (!param.CmbxValList) param.CmbxValList = std::make_shared<ValueList>();
  const std::vector<std::string>& result = dialog.ResultEntries();
  if (!ui::ListDiffers(*param.CmbxValList, result)) return ValueListEdit::Unchanged;

  // The file first: a refused save leaves the list, the combo and Apply as they were.
  if (const auto type = ui::ElementTypeOfTag(context.nodeTag)) {
    // A missing defaults file counts as a refused save.
    if (!context.ini || !ui::SaveEditedList(*context.ini, *type, param, result)) {
      Messages().Show(LoadLocalization::Text(kTextCannotCreate), MsgButtons::OK,
                      MsgIcon::Exclamation);
      return ValueListEdit::SaveFailed;
    }
  }
  ui::ReplaceListEntries(*param.CmbxValList, result);
  {
    // The refill itself chooses nothing: only the restored position raises the combo's Click.
    const QSignalBlocker quiet(&combo);
    Utils::FillComboFromValueList(&combo, param.CmbxValList);
    // The combo is emptied quietly so that the restored position below is a real change. For
    // example, with a remembered 2 the index goes to -1 without a signal, then to 2 with Click.
    combo.setCurrentIndex(-1);
  }
  // A position past the new end is not restored. For example, 4 when 3 entries remain leaves the
  // combo with nothing chosen.
  if (remembered < combo.count()) combo.setCurrentIndex(remembered);
  // markChanged is optional; when it is given, it enables Apply.
  if (context.markChanged) context.markChanged();
  return ValueListEdit::Changed;
}

ValueListEdit ShowValueListEditor(QComboBox& combo, Parameter& param,
                                  const ValueListContext& context) {
  // The product's run: a modal exec that returns when OK, Cancel or the close box ends it.
  return EditComboBox(combo, param, context, [](FrmEditCombo& dialog) { dialog.exec(); });
}

}  // namespace sparvo
