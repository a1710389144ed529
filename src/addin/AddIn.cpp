// The functions libZorSparvo.so exports; everything else in the library stays hidden.

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/HostGlobals.h"
#include "host/JqReportImpl.h"
#include "host/ZorJqReporter.h"
#include "ui/main/MainWindowHost.h"
#include "util/Registry.h"

namespace {

// This library's own file, as the loader found it.
std::string OwnLibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ZorSparvo_RegisterServer), &info) == 0 || !info.dli_fname) {
    return {};
  }
  return info.dli_fname;
}

}  // namespace

sparvo::ZorJqReporter* ZorSparvo_CreateReporter(sparvo::IZorObjectFactory* iFactory) {
  try {
    // The host owns its factory and keeps it while the library is loaded.
    sparvo::gObjectFactory =
        iFactory ? std::shared_ptr<sparvo::IZorObjectFactory>(iFactory, [](auto*) {}) : nullptr;
    return new sparvo::JqReportImpl(sparvo::MakeMainWindowHost());
  } catch (...) {
    return nullptr;
  }
}

void ZorSparvo_DestroyReporter(sparvo::ZorJqReporter* iReporter) {
  delete iReporter;
}

int ZorSparvo_RegisterServer(const char* iLibraryPath) {
  try {
    std::string path = iLibraryPath && *iLibraryPath ? iLibraryPath : OwnLibraryPath();
    if (path.empty()) return 1;
    path = std::filesystem::absolute(path).lexically_normal().string();
    return sparvo::Registry::SetRegString(sparvo::Registry::Hive::LocalMachine,
                                          sparvo::kRegistrationKey, sparvo::kRegistrationValue,
                                          path)
               ? 0
               : 1;
  } catch (...) {
    return 1;
  }
}

int ZorSparvo_UnregisterServer(void) {
  try {
    return sparvo::Registry::DeleteRegKey(sparvo::Registry::Hive::LocalMachine,
                                          sparvo::kRegistrationKey)
               ? 0
               : 1;
  } catch (...) {
    return 1;
  }
}
