// Registering libZorSparvo.so, loading it through its registration, and calling it.

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptedHost.h"
#include "host/AddInLoader.h"
#include "util/Registry.h"

namespace sparvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Path of the built add-in, fixed at build time; tests register this file and compare registered
// paths against it.
const fs::path kLibrary = SPARVO_ADDIN_FILE;

// Turns a load attempt into a string: the AddInError message on failure, or "loaded" on success,
// so tests can match substrings. Exceptions of any other type pass through to the test.
std::string LoadError() {
  try {
    LoadRegisteredAddIn();
  } catch (const AddInError& error) {
    return error.what();
  }
  return "loaded";
}

// Writes a raw path straight into the registration value without going through RegisterAddIn. This
// lets tests plant paths that RegisterAddIn rejects, such as missing files. ASSERT_TRUE in a void
// helper returns only from this helper.
void RegisterPath(const std::string& path) {
  ASSERT_TRUE(Registry::SetRegString(Registry::Hive::LocalMachine, kRegistrationKey,
                                     kRegistrationValue, path));
}

class AddInTest : public ::testing::Test {
 protected:
  // Calls() is one log shared across tests; clearing it keeps earlier entries out of this test's
  // expectations.
  void SetUp() override { Calls().clear(); }

  // Each test gets its own registry holding message text 4503; registry.dir() also serves as the
  // scratch directory for stale paths.
  TempRegistry registry{{{4503, "Sparvo failed to load."}}};
};

// With no registration at all, the error must name the missing registration and the register
// command.
TEST_F(AddInTest, WithoutARegistrationLoadingNamesTheCommandThatRegisters) {
  const std::string error = LoadError();
  EXPECT_THAT(error, HasSubstr("ZorSparvo.JqReportImpl is not registered"));
  EXPECT_THAT(error, HasSubstr("torvelin-e register"));
}

TEST_F(AddInTest, TheRegisteredLibraryLoadsAndUsesTheHostsFactory) {
  // Registered through a relative path, found through the absolute one.
  RegisterAddIn(fs::relative(kLibrary));
  // The relative path given to RegisterAddIn is stored as an absolute one that points at the same
  // file.
  const auto registered = RegisteredAddInPath();
  ASSERT_TRUE(registered);
  EXPECT_TRUE(registered->is_absolute());
  EXPECT_TRUE(fs::equivalent(*registered, kLibrary));

  const auto library = LoadRegisteredAddIn();
  ScriptedFactory factory;
  // Making the second creation fail ends the call early, so the log shows the add-in used the
  // factory passed in rather than one of its own.
  factory.failing = {"ZorESuite.ZorSuiteDM"};
  const auto reporter = library->CreateReporter(factory);
  ASSERT_TRUE(reporter);

  // The add-in connects through the host's factory; the host's error comes back out of the call.
  EXPECT_THROW(reporter->EditSparvo(std::make_shared<EmptyRoot>(), ""), HostError);
  EXPECT_THAT(Calls(), ElementsAre("create ZorESuite.ZorAppAccess", "GetApplication",
                                   "create ZorESuite.ZorSuiteDM"));

  // Nothing but the C functions is exported.
  void* handle = dlopen(registered->c_str(), RTLD_NOW | RTLD_NOLOAD);
  // RTLD_NOLOAD gives a handle only for a library that is already mapped, so a non-null handle
  // shows LoadRegisteredAddIn left it loaded.
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(dlsym(handle, "ZorSparvo_CreateReporter"), nullptr);
  // The mangled C++ names must not resolve; only the C entry point is visible.
  EXPECT_EQ(dlsym(handle, "_ZN6sparvo12Calculations13ConnectToHostEv"), nullptr);
  EXPECT_EQ(dlsym(handle, "_ZN6sparvo10gHostAppE"), nullptr);
  dlclose(handle);
}

TEST_F(AddInTest, AStaleRegistrationNamesTheLibraryAndTheCommandThatRegistersAgain) {
  const fs::path notALibrary = registry.dir() / "libZorSparvo.so";
  std::ofstream(notALibrary) << "not a library\n";
  // Three stale forms: a path inside a directory that does not exist, a file that exists but is
  // not a library, and a bare file name. Each error must quote the path exactly as registered.
  const std::string cases[] = {(registry.dir() / "gone" / "libZorSparvo.so").string(),
                               notALibrary.string(), "libZorSparvo.so"};
  for (const auto& path : cases) {
    SCOPED_TRACE(path);
    RegisterPath(path);
    const std::string error = LoadError();
    EXPECT_THAT(error, HasSubstr(path));
    EXPECT_THAT(error, HasSubstr("torvelin-e register"));
  }
}

TEST_F(AddInTest, RegisteringALibraryThatDoesNotLoadWritesNothing) {
  // A path that does not load is rejected before anything is written, so no registration is left
  // behind.
  EXPECT_THROW(RegisterAddIn(registry.dir() / "missing.so"), AddInError);
  EXPECT_FALSE(RegisteredAddInPath());
}

TEST_F(AddInTest, UnregisteringRemovesTheRegistrationAlsoAStaleOne) {
  RegisterAddIn(kLibrary);
  UnregisterAddIn();
  EXPECT_FALSE(RegisteredAddInPath());
  EXPECT_FALSE(Registry::OpenRegKey(Registry::Hive::LocalMachine, kRegistrationKey));
  EXPECT_THAT(LoadError(), HasSubstr("is not registered"));

  // Unregistering when nothing is registered does not throw.
  EXPECT_NO_THROW(UnregisterAddIn());

  RegisterPath((registry.dir() / "gone.so").string());
  UnregisterAddIn();
  EXPECT_FALSE(RegisteredAddInPath());
}

// Unregistering deletes the add-in's key but must leave values under the host's key, such as
// RootE, untouched.
TEST_F(AddInTest, RegistrationKeepsTheHostsOtherValues) {
  RegisterAddIn(kLibrary);
  UnregisterAddIn();
  EXPECT_EQ(Registry::GetRegString(Registry::Hive::LocalMachine, Registry::kHostKey, "RootE"),
            registry.dir().string());
}

}  // namespace
}  // namespace sparvo::test
