/*
 * Shows the instructions before the area guide, with localized texts and an underlined heading.
 * Its one button records the "don't show" tick in the global gNoAreaMsg and closes the dialog as
 * accepted.
 */
#include "ui/dialogs/GetAreaMsg.h"

#include <QCheckBox>

#include <cstdint>
#include <string_view>

#include "model/Globals.h"
#include "pages/inventory/DialogInventories.h"
#include "ui/dialogs/DialogFrame.h"
#include "ui/localization/Localization.h"
#include "util/LoadLocalization.h"

namespace sparvo {

FrmGetAreaMsg::FrmGetAreaMsg(QWidget* owner) : QDialog(owner) {
  LocalizationFunction::SetUpWindowFont(*this);
  controls_ = std::make_unique<ui::Controls>(
      *this, std::initializer_list<ui::Inventory>{ui::GetAreaMsgControls()});
  ui::SetFixedDialog(*this, owner, ui::kGetAreaMsgWidth, ui::kGetAreaMsgHeight);
  QWidget* heading = controls_->Widget("Label5");
  // The font is copied from the heading, so only underlining is added to what it already had.
  QFont underlined = heading->font();
  underlined.setUnderline(true);
  heading->setFont(underlined);
  setWindowTitle(QString::fromStdString(LoadLocalization::Text(4196)));  // "Get Area"
  const struct {
    std::string_view control;
    std::int32_t text;
  } texts[] = {
      {"Label5", 4282}, {"Label7", 4284}, {"Label8", 4285}, {"Command1", 4286}, {"Check1", 4727}};
  // Each control named in the table gets its localized text through its text property.
  for (const auto& t : texts) {
    controls_->Widget(t.control)->setProperty(
        "text", QString::fromStdString(LoadLocalization::Text(t.text)));
  }
  controls_->OnClick("Command1", [this](int) { Command1_Click(); });
}

FrmGetAreaMsg::~FrmGetAreaMsg() = default;

void FrmGetAreaMsg::Command1_Click() {
  // The tick is stored only by Command1; closing the dialog with its close box leaves gNoAreaMsg
  // as it was.
  gNoAreaMsg = controls_->Get<QCheckBox>("Check1")->isChecked();
  accept();
}

}  // namespace sparvo
