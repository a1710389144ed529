/*
 * Loads the add-in shared library with dlopen, looks up its four entry points and creates
 * reporters that are destroyed through the library's own destroy function. The registration in the
 * local-machine registry names the library's path. LoadRegisteredAddIn reads that path, requires
 * it to be absolute and opens it, and turns any failure into a message that names the register
 * command. RegisterAddIn opens a library by its absolute, normalized path and lets that library
 * write its own registration. UnregisterAddIn lets the registered library remove the registration,
 * or deletes the key itself when that library cannot be opened.
 */
#include "host/AddInLoader.h"

#include <dlfcn.h>

#include <string>
#include <utility>

#include "util/Registry.h"

namespace sparvo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRegisterCommand = "torvelin-e register";

std::string LastDlError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

template <class Fn>
Fn Lookup(void* handle, const char* name) {
  return reinterpret_cast<Fn>(dlsym(handle, name));
}

std::string StaleMessage(const fs::path& path, const std::string& reason) {
  return "The registered add-in library " + path.string() + " cannot be used: " + reason +
         ". Run \"" + kRegisterCommand + "\" to register the add-in again.";
}

}  // namespace

std::unique_ptr<AddInLibrary> AddInLibrary::Open(const fs::path& iPath) {
  std::unique_ptr<AddInLibrary> library(new AddInLibrary());
  library->path_ = iPath;
  // Clears any earlier dl error so that LastDlError reports the one left by this dlopen.
  dlerror();
  // Kept mapped after the close: the add-in brings the window toolkit, whose libraries keep
  // state of their own and are not made to be unloaded again.
  library->handle_ = dlopen(iPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  // On this throw the unique_ptr frees the object; handle_ is null, so the destructor calls no
  // dlclose.
  if (!library->handle_) throw AddInError(LastDlError());
  void* handle = library->handle_;
  library->create_ = Lookup<CreateReporterFn>(handle, kCreateReporterSymbol);
  library->destroy_ = Lookup<DestroyReporterFn>(handle, kDestroyReporterSymbol);
  library->register_ = Lookup<RegisterServerFn>(handle, kRegisterServerSymbol);
  library->unregister_ = Lookup<UnregisterServerFn>(handle, kUnregisterServerSymbol);
  // A throw here still runs the destructor's dlclose, but RTLD_NODELETE keeps the library mapped.
  if (!library->create_ || !library->destroy_ || !library->register_ || !library->unregister_) {
    throw AddInError(iPath.string() + " is not the Sparvo add-in library");
  }
  return library;
}

AddInLibrary::~AddInLibrary() {
  if (handle_) dlclose(handle_);
}

ReporterPtr AddInLibrary::CreateReporter(IZorObjectFactory& iFactory) const {
  // The deleter holds destroy_, a function inside the library, so the library must outlive the
  // reporter. When create_ gives null, the deleter does nothing.
  ReporterPtr reporter(create_(&iFactory), ReporterDeleter{destroy_});
  if (!reporter) throw AddInError(path_.string() + " could not create the reporter");
  return reporter;
}

std::optional<fs::path> RegisteredAddInPath() {
  const auto path =
      Registry::GetRegString(Registry::Hive::LocalMachine, kRegistrationKey, kRegistrationValue);
  if (!path || path->empty()) return std::nullopt;
  return fs::path(*path);
}

std::unique_ptr<AddInLibrary> LoadRegisteredAddIn() {
  const auto path = RegisteredAddInPath();
  if (!path) {
    throw AddInError("The add-in " + std::string(kReporterProgId) + " is not registered. Run \"" +
                     kRegisterCommand + "\" to register it.");
  }
  // A relative path would be searched for along the library path: never what was registered.
  if (!path->is_absolute()) throw AddInError(StaleMessage(*path, "the path is not absolute"));
  try {
    return AddInLibrary::Open(*path);
  } catch (const AddInError& error) {
    throw AddInError(StaleMessage(*path, error.what()));
  }
}

void RegisterAddIn(const fs::path& iLibraryPath) {
  // For example, "./lib/../addin.so" with "/work" as the current folder becomes "/work/addin.so",
  // the path the library then registers.
  const fs::path path = fs::absolute(iLibraryPath).lexically_normal();
  std::unique_ptr<AddInLibrary> library;
  try {
    library = AddInLibrary::Open(path);
  } catch (const AddInError& error) {
    throw AddInError("Cannot load the add-in library " + path.string() + ": " + error.what());
  }
  // The library's register function reports success as 0; any other value is taken as failure.
  if (library->RegisterServer(path.string()) != 0) {
    throw AddInError("Cannot write the registration into " +
                     Registry::HivePath(Registry::Hive::LocalMachine).string());
  }
}

void UnregisterAddIn() {
  int result = 0;
  std::unique_ptr<AddInLibrary> library;
  // This applies the same absolute-path rule as LoadRegisteredAddIn, so a relative registration is
  // never opened here.
  if (const auto path = RegisteredAddInPath(); path && path->is_absolute()) {
    try {
      library = AddInLibrary::Open(*path);
    } catch (const AddInError&) {
      // A stale registration: its library cannot remove it.
    }
  }
  if (library) {
    result = library->UnregisterServer();
  } else {
    // The key is deleted directly: DeleteRegKey's true maps to 0 and false to 1, the same
    // convention as UnregisterServer.
    result = Registry::DeleteRegKey(Registry::Hive::LocalMachine, kRegistrationKey) ? 0 : 1;
  }
  if (result != 0) {
    throw AddInError("Cannot remove the registration from " +
                     Registry::HivePath(Registry::Hive::LocalMachine).string());
  }
}

}  // namespace sparvo
