// A stand-in for libZorSparvo.so with the same C functions, so that the host's loading, calling,
// saving and event loop are tested without the add-in's own windows:
// - EditSparvo writes "TEST::EDITED" (the number of UCSs) and "TEST::DOCUMENT" (the active
//   document's path, reached through the host's object factory) on the component; then, as the
//   component's "TEST::WINDOWS" asks, it returns with windows whose events go on editing:
//   "main": a main window, which writes "TEST::MAIN" = "closed" and closes itself;
//   "get-area": the main window hidden and a guide shown; the guide writes "TEST::GUIDE" = whether
//   the main window is shown, closes itself and shows the main window again, which then does as
//   with "main";
// - CreateReport writes "TEST::REPORTED" = true, then fails;
// - GetElDrawingTable writes "<data folder>/<component>ElXYZ.csv" and returns its path;
// - GetAssyDrawingTable returns "".

#include <QTimer>
#include <QWidget>

#include <fstream>
#include <memory>

#include "host/ZorJqReporter.h"
#include "util/Registry.h"

namespace {

using namespace sparvo;

class FakeReporter final : public ZorJqReporter {
 public:
  explicit FakeReporter(IZorObjectFactory* factory) : factory_(factory) {}

  void CreateReport(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot, const std::string&) override {
    iJqTreeRoot->SetNamedValue("TEST::REPORTED", Variant(true));
    throw HostError("the report failed on purpose");
  }

  void EditSparvo(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot, const std::string&) override {
    iJqTreeRoot->SetNamedValue("TEST::EDITED", Variant(iJqTreeRoot->GetCount()));
    auto access = CreateHostObject<IZorAppAccess>(*factory_, kProgIdAppAccess);
    iJqTreeRoot->SetNamedValue(
        "TEST::DOCUMENT", Variant(access->GetApplication()->GetActiveDocument()->GetPathName()));
    const Variant windows = iJqTreeRoot->GetNamedValue("TEST::WINDOWS");
    if (windows == Variant("main")) ShowMain(iJqTreeRoot);
    if (windows == Variant("get-area")) {
      main_ = std::make_unique<QWidget>();
      main_->show();
      main_->hide();
      guide_ = std::make_unique<QWidget>();
      guide_->show();
      QTimer::singleShot(0, guide_.get(), [this, iJqTreeRoot] {
        iJqTreeRoot->SetNamedValue("TEST::GUIDE", Variant(main_->isVisible()));
        guide_->close();
        ShowMain(iJqTreeRoot);
      });
    }
  }

  std::string GetElDrawingTable(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                                const std::string&, double iDwgUnits,
                                std::int32_t iNumDigits) override {
    auto folder = CreateHostObject<IZorDataFolder>(*factory_, kProgIdDataFolder);
    const std::string path = folder->GetFolder() + "/" + iJqTreeRoot->GetName() + "ElXYZ.csv";
    std::ofstream table(path);
    table << iDwgUnits << ";" << iNumDigits << "\n";
    return table ? path : "";
  }

  std::string GetAssyDrawingTable(const std::shared_ptr<IZorTreeRoot>&, const std::string&, double,
                                  std::int32_t) override {
    return "";
  }

 private:
  // Shows the main window, which writes and closes itself once the host's event loop runs.
  void ShowMain(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot) {
    if (!main_) main_ = std::make_unique<QWidget>();
    main_->show();
    QTimer::singleShot(0, main_.get(), [this, iJqTreeRoot] {
      iJqTreeRoot->SetNamedValue("TEST::MAIN", Variant("closed"));
      main_->close();
    });
  }

  IZorObjectFactory* factory_;
  std::unique_ptr<QWidget> main_;
  std::unique_ptr<QWidget> guide_;
};

}  // namespace

ZORSPARVO_EXPORT sparvo::ZorJqReporter* ZorSparvo_CreateReporter(
    sparvo::IZorObjectFactory* iFactory) {
  return new FakeReporter(iFactory);
}

ZORSPARVO_EXPORT void ZorSparvo_DestroyReporter(sparvo::ZorJqReporter* iReporter) {
  delete iReporter;
}

ZORSPARVO_EXPORT int ZorSparvo_RegisterServer(const char* iLibraryPath) {
  if (!iLibraryPath || !*iLibraryPath) return 1;
  return Registry::SetRegString(Registry::Hive::LocalMachine, kRegistrationKey, kRegistrationValue,
                                iLibraryPath)
             ? 0
             : 1;
}

ZORSPARVO_EXPORT int ZorSparvo_UnregisterServer(void) {
  return Registry::DeleteRegKey(Registry::Hive::LocalMachine, kRegistrationKey) ? 0 : 1;
}
