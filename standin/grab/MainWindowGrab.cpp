// Renders the main window on a document into a PNG, offscreen: the picture of the README.
// main-window-grab DOC OUT.png. The host's registry must hold the install step's values
// (torvelin-e register); nothing is saved and no settings are written.

#include <QApplication>
#include <QPixmap>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "host/HostGlobals.h"
#include "host/JqReportImpl.h"
#include "platform/Services.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "ui/main/MainEDM.h"

namespace {

class GrabWindows : public sparvo::WindowHost {
 public:
  explicit GrabWindows(QString out) : out_(std::move(out)) {}
  void ShowMainWindow() override {
    sparvo::MainEDM window;
    window.Load();
    window.show();
    QApplication::processEvents();
    saved = window.grab().save(out_, "PNG");
    window.Unload();
  }
  bool saved = false;

 private:
  QString out_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: main-window-grab DOC OUT.png\n";
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // The stored machine and window size of the user stay untouched.
  sparvo::SetSettingsStore(std::make_shared<sparvo::MemorySettingsStore>());
  try {
    auto document = sparvo::standin::Document::Load(argv[1]);
    sparvo::standin::HostSession session(document);
    sparvo::gObjectFactory =
        std::shared_ptr<sparvo::IZorObjectFactory>(&session.Factory(), [](auto*) {});
    auto windows = std::make_shared<GrabWindows>(QString::fromLocal8Bit(argv[2]));
    sparvo::JqReportImpl(windows).EditSparvo(session.TreeRoot(), "");
    sparvo::gObjectFactory.reset();
    if (!windows->saved) {
      std::cerr << "main-window-grab: no picture written to " << argv[2] << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "main-window-grab: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
