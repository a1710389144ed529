// The main window's side of Get Area: what the area guide needs of it, and the guide's start.

#include <QTimer>

#include "area/GetArea.h"
#include "pages/PageControls.h"
#include "platform/MessageService.h"
#include "ui/dialogs/GetAreaMsg.h"
#include "ui/main/MainEDM.h"

namespace sparvo {

void MainEDM::StartGetAreaGuide() {
  sparvo::StartGetAreaGuide(*this);
}

std::string MainEDM::ElectrodeName() {
  return pages_->Text({"txtElName"});
}

void MainEDM::ShowWindowModalReporting(const std::string& hostError) {
  QTimer::singleShot(
      0, this, [hostError] { Messages().Show(hostError, MsgButtons::OK, MsgIcon::Critical); });
  exec();
}

void MainEDM::ShowAreaMessage() {
  FrmGetAreaMsg message(this);
  message.exec();
}

std::shared_ptr<GetArea> MainEDM::NewGetArea() {
  getArea_ = std::make_shared<GetArea>(*this);
  return getArea_;
}

}  // namespace sparvo
