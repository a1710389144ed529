// Registering the add-in, loading it through the registration and calling it, with a fake add-in
// (tests/standin/fake/) that records its calls on the document.

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "HostProcess.h"
#include "host/ZorJqReporter.h"
#include "standin/CommandLine.h"
#include "util/Registry.h"

namespace sparvo::standin {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using test::ReadFile;

// Each test runs the host as its own process through SampleSetup's host, against a sample document
// in a scratch folder, and then reads back what that process left in its machine hive.
class Registration : public ::testing::Test, protected test::SampleSetup {
 protected:
  // A value of the machine hive the host wrote.
  std::string MachineValue(std::string_view key, std::string_view name) const {
    // The registry reader is pointed at the host's machine hive only while hive lives, so the
    // variable is unset again once the value is returned; a value that is not there reads as an
    // empty string.
    test::ScopedEnv hive("TORVELIN_REGISTRY_MACHINE", host.machineHive().string());
    return Registry::GetRegString(Registry::Hive::LocalMachine, key, name).value_or("");
  }
  // The library path the registration names, or an empty string when none is stored.
  std::string Registered() const { return MachineValue(kRegistrationKey, kRegistrationValue); }

  // ASSERT_EQ in a void helper returns only from the helper, so a failed registration is reported
  // here and the calling test goes on to its own checks.
  void RegisterFake() {
    const auto run = host.Run({"register", "--library", FAKE_ADDIN});
    ASSERT_EQ(run.status, kExitOk) << run.err;
  }
};

// Registering also installs the host's folders: with dataHome D, RootE is D/torvelin and
// LocalDataDir is D/torvelin/LocalData, and the LocalData and Resource/English folders exist
// afterwards.
TEST_F(Registration, RegisterWritesTheLibraryAndInstallsTheHostFolders) {
  const auto run = host.Run({"register", "--library", FAKE_ADDIN});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(Registered(), FAKE_ADDIN);

  const fs::path base = host.dataHome() / "torvelin";
  EXPECT_EQ(MachineValue(Registry::kHostKey, "RootE"), base.string());
  EXPECT_EQ(MachineValue(Registry::kHostKey, "LocalDataDir"), (base / "LocalData").string());
  EXPECT_TRUE(fs::is_directory(base / "Resource" / "English"));
  EXPECT_TRUE(fs::is_directory(base / "LocalData"));
  const fs::path data = fs::path(SPARVO_SOURCE_DIR) / "data";
  // The shipped files are compared only where the source tree has them, so a tree without them
  // still passes.
  if (fs::exists(data / "SPVIni.xml")) {
    EXPECT_EQ(ReadFile(base / "LocalData" / "SPVIni.xml"), ReadFile(data / "SPVIni.xml"));
  }
  if (fs::exists(data / "strings" / "ZorExternalRc.txt")) {
    EXPECT_EQ(ReadFile(base / "Resource" / "English" / "ZorExternalRc.txt"),
              ReadFile(data / "strings" / "ZorExternalRc.txt"));
  }
  EXPECT_NE(run.out.find("registered ZorSparvo.JqReportImpl = " + std::string(FAKE_ADDIN)),
            std::string::npos);
}

// The user's own SPVIni.xml, written between two registrations, is left as it is by the second
// one.
TEST_F(Registration, RegisteringAgainKeepsTheSavedDefaults) {
  RegisterFake();
  const fs::path defaults = host.dataHome() / "torvelin" / "LocalData" / "SPVIni.xml";
  test::WriteFile(defaults, "<saved by the user/>");
  RegisterFake();
  EXPECT_EQ(ReadFile(defaults), "<saved by the user/>");
}

// With no --library the host registers the add-in at SPARVO_ADDIN_FILE, stored in its lexically
// normal form.
TEST_F(Registration, TheDefaultLibraryIsTheAddInBuiltBesideTheHost) {
  const auto run = host.Run({"register"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(Registered(), fs::path(SPARVO_ADDIN_FILE).lexically_normal().string());
}

TEST_F(Registration, ALibraryThatCannotBeLoadedIsNotRegistered) {
  // A library that cannot be loaded fails with kExitFailed, the error names the file, and no
  // registration is left behind.
  const auto run = host.Run({"register", "--library", (scratch.path() / "none.so").string()});
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_NE(run.err.find("none.so"), std::string::npos) << run.err;
  EXPECT_EQ(Registered(), "");
}

TEST_F(Registration, WithoutARegistrationTheMessageNamesTheCommandThatFixesIt) {
  const std::string before = ReadFile(document);
  auto run = host.Run({"edit", document.string()});
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_NE(run.err.find("not registered. Run \"torvelin-e register\""), std::string::npos)
      << run.err;

  // A stale registration: the library it names is gone.
  const fs::path moved = scratch.path() / "libgone.so";
  // Copy, register, then delete the copy, so the registration names a file that is no longer
  // there.
  fs::copy_file(FAKE_ADDIN, moved);
  ASSERT_EQ(host.Run({"register", "--library", moved.string()}).status, kExitOk);
  fs::remove(moved);
  run = host.Run({"el-table", document.string()});
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_NE(run.err.find(moved.string()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Run \"torvelin-e register\""), std::string::npos) << run.err;
  // Neither failed command touched the document.
  EXPECT_EQ(ReadFile(document), before);

  // Unregistering a stale registration removes it.
  ASSERT_EQ(host.Run({"unregister"}).status, kExitOk);
  EXPECT_EQ(Registered(), "");
}

TEST_F(Registration, EditCallsTheRegisteredAddInAndSavesWhatItChanged) {
  RegisterFake();
  Json expected = Json::parse(ReadFile(document));
  auto run = host.Run({"edit", document.string()});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.out, "saved " + document.string() + "\n");
  // 2 is the sample's UCS count, which the fake reads from the tree root's GetCount.
  expected["tree"]["attributes"]["TEST::EDITED"] = 2;
  expected["tree"]["attributes"]["TEST::DOCUMENT"] = document.string();
  EXPECT_EQ(Json::parse(ReadFile(document)), expected);

  // The same values again change nothing: the file is not rewritten.
  struct stat before {
  }, after{};
  ::stat(document.c_str(), &before);
  // The second edit writes values the document already holds, so nothing is printed.
  run = host.Run({"edit", document.string()});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.out, "");
  ::stat(document.c_str(), &after);
  // The same inode shows the file was not replaced, and the same modification time shows it was
  // not rewritten in place.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

// The edit goes on in the add-in's windows after the call returned; what their events write is
// saved once the last one closed. (A call that leaves no window returns at once: the edit above.)
TEST_F(Registration, EditRunsTheEventLoopUntilTheLastWindowClosedAndSavesAfterIt) {
  RegisterFake();
  const Json original = Json::parse(ReadFile(document));
  const struct {
    const char* windows;
    Json written;
  } cases[] = {
      {"main", {{"TEST::MAIN", "closed"}}},
      // The main window stays hidden while the guide is shown, and is shown again just after the
      // guide closed.
      {"get-area", {{"TEST::GUIDE", false}, {"TEST::MAIN", "closed"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windows);
    Json expected = original;
    expected["tree"]["attributes"]["TEST::WINDOWS"] = c.windows;
    // The fake reads TEST::WINDOWS from the document to choose its windows, so each case writes it
    // first; the expected document then gains the edit's values and, through update, what the
    // window events wrote.
    test::WriteFile(document, expected.dump());
    expected["tree"]["attributes"]["TEST::EDITED"] = 2;
    expected["tree"]["attributes"]["TEST::DOCUMENT"] = document.string();
    expected["tree"]["attributes"].update(c.written);

    const auto run = host.Run({"edit", document.string()});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out, "saved " + document.string() + "\n");
    EXPECT_EQ(Json::parse(ReadFile(document)), expected);
  }
}

// With platform none, el-table succeeds because it needs no application object; assy-table fails
// because the fake writes no table, as DrawingTablesPrintThePathOrFail shows, not for want of a
// display.
TEST_F(Registration, OnlyTheCallsThatShowWindowsNeedADisplay) {
  // No such platform: making the application object fails.
  host.SetQtPlatform("none");
  RegisterFake();
  EXPECT_EQ(host.Run({"el-table", document.string()}).status, kExitOk);
  EXPECT_EQ(host.Run({"assy-table", document.string()}).status, kExitFailed);
  EXPECT_EQ(host.Run({"unregister"}).status, kExitOk);
  RegisterFake();
  // edit makes the application object, so it fails with Qt's own platform-plugin message; only
  // that the status is not kExitOk is checked.
  const auto run = host.Run({"edit", document.string()});
  EXPECT_NE(run.status, kExitOk);
  EXPECT_NE(run.err.find("Qt platform plugin"), std::string::npos) << run.err;
}

TEST_F(Registration, WithoutADisplayTheWindowCallsSaySoAndExit2) {
  RegisterFake();
  const std::string before = ReadFile(document);
  // On each of these platforms both window commands stop with kExitUsage and exactly the message
  // below.
  for (const std::string platform : {"", "xcb", "wayland"}) {
    host.SetQtPlatform(platform);
    for (const char* command : {"edit", "report"}) {
      SCOPED_TRACE(std::string(command) + " on \"" + platform + "\"");
      const auto run = host.Run({command, document.string()});
      EXPECT_EQ(run.status, kExitUsage);
      EXPECT_EQ(run.err, "torvelin-e: " + std::string(command) +
                             ": the windows need a display: set DISPLAY or WAYLAND_DISPLAY, or "
                             "QT_QPA_PLATFORM=offscreen\n");
    }
  }
  // report would have written TEST::REPORTED, so an unchanged document shows the add-in was never
  // called.
  EXPECT_EQ(ReadFile(document), before);
  // el-table, which shows no window, still runs on the last platform set.
  EXPECT_EQ(host.Run({"el-table", document.string()}).status, kExitOk);
}

TEST_F(Registration, AFailedCallIsReportedAndWhatItWroteIsSaved) {
  RegisterFake();
  // The fake writes TEST::REPORTED and then throws; the host reports the failed call and still
  // saves what was written before it.
  const auto run = host.Run({"report", document.string()});
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_NE(run.err.find("report: the add-in's call failed: the report failed on purpose"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Json::parse(ReadFile(document))["tree"]["attributes"]["TEST::REPORTED"], true);
}

TEST_F(Registration, DrawingTablesPrintThePathOrFail) {
  RegisterFake();
  const std::string before = ReadFile(document);
  // The units and digits reach the fake, which writes them as 25.4;2 into the data folder, here
  // the scratch folder's docs/drawings, under the component name INSERT-CORE-01.
  auto run = host.Run({"el-table", document.string(), "--dwg-units", "25.4", "--digits", "2"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const fs::path table = scratch.path() / "docs" / "drawings" / "INSERT-CORE-01ElXYZ.csv";
  EXPECT_EQ(run.out, table.string() + "\n");
  EXPECT_EQ(ReadFile(table), "25.4;2\n");

  run = host.Run({"assy-table", document.string()});
  EXPECT_EQ(run.status, kExitFailed);
  // The fake returns an empty path, which is printed as an empty line before the command fails.
  EXPECT_EQ(run.out, "\n");
  EXPECT_NE(run.err.find("assy-table: the add-in wrote no table"), std::string::npos);
  // Neither table call changed the document.
  EXPECT_EQ(ReadFile(document), before);
}

TEST_F(Registration, UnregisterRemovesTheRegistration) {
  RegisterFake();
  auto run = host.Run({"unregister"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(Registered(), "");
  // The install step's values stay: they belong to the host.
  EXPECT_NE(MachineValue(Registry::kHostKey, "RootE"), "");
  // With the registration gone, edit fails and names the register command.
  run = host.Run({"edit", document.string()});
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_NE(run.err.find("torvelin-e register"), std::string::npos);
  // Nothing registered is nothing to remove.
  EXPECT_EQ(host.Run({"unregister"}).status, kExitOk);
}

}  // namespace
}  // namespace sparvo::standin
