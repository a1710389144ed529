#include "ui/main/MainWindowHost.h"

#include <QApplication>
#include <QPointer>

#include "platform/qt/QtServices.h"
#include "ui/localization/Localization.h"
#include "ui/main/MainEDM.h"
#include "ui/report/MainReport.h"

namespace sparvo {

namespace {

class MainWindowHost : public WindowHost {
 public:
  MainWindowHost() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) InstallQtServices();
  }
  ~MainWindowHost() override { delete window_; }

  void ShowMainWindow() override {
    MainEDM& window = Loaded();
    window.exec();
    Drop();
  }

  // The report's font step first loads the main window hidden and settles the host's face against
  // it; the report window takes that face when it is created. The report call unloads the main
  // window after the report.
  void ShowReportWindow() override {
    LocalizationFunction::ApplyExternalFont(Loaded());
    MainReport report;
    report.Load();
    report.exec();
  }

  // The report call ends here whatever the unload's question was answered: the collections
  // the window showed are released right after.
  void UnloadMainWindow() override {
    if (window_) window_->Unload();
    delete window_;
    window_ = nullptr;
  }

 private:
  MainEDM& Loaded() {
    if (!window_) window_ = new MainEDM();
    window_->Load();
    return *window_;
  }

  // A window whose unload ran is gone; one the user kept open stays for the next call.
  void Drop() {
    if (window_ && !window_->IsLoaded()) {
      delete window_;
      window_ = nullptr;
    }
  }

  QPointer<MainEDM> window_;
};

}  // namespace

std::shared_ptr<WindowHost> MakeMainWindowHost() {
  return std::make_shared<MainWindowHost>();
}

}  // namespace sparvo
