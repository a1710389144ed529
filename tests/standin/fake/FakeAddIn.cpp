// A stand-in for libZorSparvo.so with the same C functions, so that the host's loading, calling
// and saving are tested without the add-in's windows:
// - EditSparvo writes "TEST::EDITED" (the number of UCSs) and "TEST::DOCUMENT" (the active
//   document's path, reached through the host's object factory) on the component;
// - CreateReport writes "TEST::REPORTED" = true, then fails;
// - GetElDrawingTable writes "<data folder>/<component>ElXYZ.csv" and returns its path;
// - GetAssyDrawingTable returns "".

#include <fstream>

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
  IZorObjectFactory* factory_;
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
