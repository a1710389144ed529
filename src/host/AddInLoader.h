#pragma once

// How the host finds and loads the add-in library through its registration (host/ZorJqReporter.h).

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/ZorJqReporter.h"

namespace sparvo {

// The library or its registration cannot be used; the message says what to run to fix it.
class AddInError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deletes a reporter through the library that made it.
struct ReporterDeleter {
  DestroyReporterFn destroy = nullptr;
  void operator()(ZorJqReporter* iReporter) const {
    if (destroy && iReporter) destroy(iReporter);
  }
};
using ReporterPtr = std::unique_ptr<ZorJqReporter, ReporterDeleter>;

// One loaded add-in library; unloads it when destroyed, so it must outlive its reporters.
class AddInLibrary {
 public:
  // Loads the library and finds its four functions; throws AddInError when it cannot.
  static std::unique_ptr<AddInLibrary> Open(const std::filesystem::path& iPath);
  ~AddInLibrary();
  AddInLibrary(const AddInLibrary&) = delete;
  AddInLibrary& operator=(const AddInLibrary&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // A new reporter that creates host objects through iFactory, which must stay alive until the
  // library is unloaded. Throws AddInError when the library makes none.
  ReporterPtr CreateReporter(IZorObjectFactory& iFactory) const;
  int RegisterServer(const std::string& iLibraryPath) const {
    return register_(iLibraryPath.c_str());
  }
  int UnregisterServer() const { return unregister_(); }

 private:
  AddInLibrary() = default;

  std::filesystem::path path_;
  void* handle_ = nullptr;
  CreateReporterFn create_ = nullptr;
  DestroyReporterFn destroy_ = nullptr;
  RegisterServerFn register_ = nullptr;
  UnregisterServerFn unregister_ = nullptr;
};

// The library path the registration names; nothing when the add-in is not registered.
std::optional<std::filesystem::path> RegisteredAddInPath();

// Loads the registered library. Throws AddInError naming "torvelin-e register" when the add-in is
// not registered or the registered library cannot be loaded (a stale registration).
std::unique_ptr<AddInLibrary> LoadRegisteredAddIn();

// Loads the library at the path and lets it register itself under its absolute path; throws
// AddInError when it cannot be loaded or the registry cannot be written.
void RegisterAddIn(const std::filesystem::path& iLibraryPath);

// Lets the registered library remove its registration. A registration whose library cannot be
// loaded is removed here; no registration is no error. Throws AddInError when the registry
// cannot be written.
void UnregisterAddIn();

}  // namespace sparvo
