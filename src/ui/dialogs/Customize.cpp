/*
 * Runs the dialog that switches the spare parameter slots of one item on or off and names them.
 * The constructor wires the option buttons and commands, then LoadSlots fills the slot boxes from
 * the item's parameters. Option1 and Option2 close or open a slot's boxes. CommandOk gathers every
 * slot with Slots, checks the names, applies the definition, and only then refreshes the calling
 * page and accepts. CustomizeSpareParams owns the dialog for one run and reports whether it ended
 * accepted.
 */
#include "ui/dialogs/Customize.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "model/Globals.h"
#include "pages/FieldRules.h"
#include "pages/SpareFields.h"
#include "pages/inventory/DialogInventories.h"
#include "platform/MessageService.h"
#include "ui/dialogs/DialogFrame.h"
#include "ui/localization/Localization.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"

namespace sparvo {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// These are the fixed names of the slots' caption labels, indexed in LoadSlots by slot number
// minus one.
constexpr std::string_view kNameLabels[] = {"Label10", "Label13", "Label15", "Label17", "Label19"};
constexpr std::string_view kValueLabels[] = {"Label9", "Label14", "Label16", "Label18", "Label20"};

// Copies the applied definition onto the calling page's spare controls; a switched-off slot is
// locked and hidden, label and box alike. A tag without spare controls leaves the page untouched.
void ShowOnPage(const ui::Controls& page, std::string_view tag,
                const std::array<ui::SparePageSlot, ui::kSpareSlots>& definition) {
  const auto level = ui::SpareControlsOf(tag);
  if (!level) return;
  for (int n = 1; n <= ui::kSpareSlots; ++n) {
    const ui::SparePageSlot& slot = definition[static_cast<std::size_t>(n - 1)];
    auto* label = page.Get<QLabel>(level->label, n);
    auto* box = page.Get<QLineEdit>(level->box, n);
    label->setText(Q(slot.caption));
    box->setText(Q(slot.text));
    ui::SetLocked(box, !slot.on);
    label->setVisible(slot.on);
    box->setVisible(slot.on);
  }
}

}  // namespace

// Picks the item key whose spares the list shows, depending on whether the node's tag has spare
// controls.
std::string SpareListKey(std::string_view tag, std::string_view nodeText,
                         std::string_view parentText, std::string_view firstNodeText) {
  // A Ucs node has no spares of its own: the component's are shown.
  if (!ui::SpareControlsOf(tag)) return std::string(firstNodeText);
  return ui::ShownItemKey(tag, nodeText, parentText);
}

FrmCustomize::FrmCustomize(SpareContext context)
    : QDialog(context.owner), context_(std::move(context)) {
  LocalizationFunction::SetUpWindowFont(*this);
  // The controls must exist before the icons, handlers and LoadSlots below, which all look up
  // widgets through them.
  controls_ = std::make_unique<ui::Controls>(
      *this, std::initializer_list<ui::Inventory>{ui::CustomizeControls()});
  LocalizationFunction::HoldExcludedFonts(*controls_, i18n::FontWindow::Customize);
  ui::SetFixedDialog(*this, context_.owner, ui::kCustomizeWidth, ui::kCustomizeHeight);
  controls_->Get<QToolButton>("CommandOk")
      ->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  controls_->Get<QToolButton>("CommandCncl")
      ->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  controls_->OnClick("Option1", [this](int n) { Option1_Click(n); });
  controls_->OnClick("Option2", [this](int n) { Option2_Click(n); });
  controls_->OnClick("CommandOk", [this](int) { CommandOk_Click(); });
  controls_->OnClick("CommandCncl", [this](int) { reject(); });
  LoadSlots();
}

FrmCustomize::~FrmCustomize() = default;

void FrmCustomize::LoadSlots() {
  // While loading_ is set, Option2_Click does not move the focus, so checking buttons during the
  // load does not take the caret.
  loading_ = true;
  setWindowTitle(Q(LoadLocalization::Text(kTextCustomizeParameters)));
  for (int n = 1; n <= ui::kSpareSlots; ++n) {
    controls_->Get<QAbstractButton>("Option2", n)->setText(Q(LoadLocalization::Text(kTextEnable)));
    controls_->Get<QAbstractButton>("Option1", n)->setText(Q(LoadLocalization::Text(kTextDisable)));
    const auto i = static_cast<std::size_t>(n - 1);
    controls_->Get<QLabel>(kNameLabels[i])->setText(Q(LoadLocalization::Text(kTextOutputName)));
    controls_->Get<QLabel>(kValueLabels[i])->setText(Q(LoadLocalization::Text(kTextDefaultValue)));
  }

  const auto item = gItems ? gItems->Find(Variant(context_.itemKey)) : nullptr;
  // A missing item gives a null parameter set. When no definition comes back, every slot is forced
  // to Disable and its Enable button is greyed out.
  const auto definition = ui::LoadSpareSlots(item ? item->Params : nullptr);
  if (!definition) {
    Messages().Show(LoadLocalization::Text(kTextIniNotCompatible), MsgButtons::OK,
                    MsgIcon::Exclamation);
    for (int n = 1; n <= ui::kSpareSlots; ++n) {
      controls_->Get<QAbstractButton>("Option1", n)->setChecked(true);
      controls_->Widget("Option2", n)->setEnabled(false);
    }
    return;
  }
  for (int n = 1; n <= ui::kSpareSlots; ++n) {
    const ui::SpareSlot& slot = (*definition)[static_cast<std::size_t>(n - 1)];
    // Only enabled slots receive their stored name and value.
    if (slot.enabled) {
      controls_->Get<QLineEdit>("txtFldName", n)->setText(Q(slot.name));
      controls_->Get<QLineEdit>("txtFldVal", n)->setText(Q(slot.value));
    }
    controls_->Get<QAbstractButton>(slot.enabled ? "Option2" : "Option1", n)->setChecked(true);
    // SetSlotOpen is called directly, so the boxes' state matches the checked button whether or
    // not setChecked triggers the click handler.
    SetSlotOpen(n, slot.enabled);
  }
  loading_ = false;
}

// Enables or disables both boxes of slot n together, along with their background colour.
void FrmCustomize::SetSlotOpen(int n, bool open) {
  for (std::string_view name : {"txtFldName", "txtFldVal"}) {
    QWidget* box = controls_->Widget(name, n);
    box->setEnabled(open);
    // Open boxes take the window background; closed ones the light grey of the design.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, open ? QPalette().color(QPalette::Base) : QColor(0xC0C0C0));
    box->setPalette(palette);
  }
}

void FrmCustomize::Option1_Click(int n) {
  SetSlotOpen(n, false);
}

void FrmCustomize::Option2_Click(int n) {
  SetSlotOpen(n, true);
  if (!loading_) controls_->Widget("txtFldName", n)->setFocus();
}

ui::SpareSlots FrmCustomize::Slots() const {
  ui::SpareSlots definition;
  for (int n = 1; n <= ui::kSpareSlots; ++n) {
    ui::SpareSlot& slot = definition[static_cast<std::size_t>(n - 1)];
    // The texts are read for every slot, enabled or not; the enabled flag tells which ones count.
    slot.enabled = controls_->Get<QAbstractButton>("Option2", n)->isChecked();
    slot.name = controls_->Get<QLineEdit>("txtFldName", n)->text().toStdString();
    slot.value = controls_->Get<QLineEdit>("txtFldVal", n)->text().toStdString();
  }
  return definition;
}

void FrmCustomize::CommandOk_Click() {
  const ui::SpareSlots definition = Slots();
  // Zero means no unnamed slot was found; any other value is a slot number and is shown after the
  // message text.
  if (const int unnamed = ui::FirstUnnamedSlot(definition)) {
    Messages().Show(LoadLocalization::Text(kTextEnterOutputName) + " " + std::to_string(unnamed),
                    MsgButtons::OK, MsgIcon::None);
    return;
  }
  const ui::SpareResult result =
      ui::ApplySpareDefinition(context_.nodeTag, context_.itemKey, definition, context_.ini);
  if (result.outcome == ui::SpareOutcome::SaveFailed) {
    // Nothing was applied: the user may cancel, or retry once the file can be written.
    Messages().Show(LoadLocalization::Text(kTextCannotCreate), MsgButtons::OK,
                    MsgIcon::Exclamation);
    return;
  }
  // The page and the change callback are optional; each is skipped when the context leaves it
  // empty.
  if (context_.page) ShowOnPage(*context_.page, context_.nodeTag, result.page);
  if (context_.markChanged) context_.markChanged();
  accept();
}

bool CustomizeSpareParams(const SpareContext& context,
                          const std::function<void(FrmCustomize&)>& run) {
  FrmCustomize dialog(context);
  // The callback drives the dialog, as exec does in ShowSpareParamDialog. The result is Accepted
  // only when CommandOk reached accept().
  run(dialog);
  return dialog.result() == QDialog::Accepted;
}

bool ShowSpareParamDialog(const SpareContext& context) {
  return CustomizeSpareParams(context, [](FrmCustomize& dialog) { dialog.exec(); });
}

}  // namespace sparvo
