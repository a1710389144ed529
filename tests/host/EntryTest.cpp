// The order of the host's edit and report calls, their release on failure, and the host
// connection, against a scripted host.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "host/Calculations.h"
#include "host/HostGlobals.h"
#include "host/JqReportImpl.h"
#include "model/Globals.h"
#include "util/LoadLocalization.h"

namespace sparvo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Texts the fixture's registry holds under 4503 to 4506. A shown message appears in Calls() as
// "message " followed by its text, so tests compare against these constants.
const char* const kText4503 = "Sparvo failed to load. Run TorvelinEReg.bat and Retry.";
const char* const kText4504 = "Cannot find Torvelin E. Close the application and Restart.";
const char* const kText4505 = "Load Sparvo from an Assembly document.";
// Told apart from 4505 here, so that the tests see which of the two was shown.
const char* const kText4506 = "Load Sparvo from an Assembly document (model).";

// The tree most tests build: UCS A holds E1 and E2, and UCS B holds E3.
const std::vector<UcsSpec> kTree = {{"A", {{"E1", 2}, {"E2", 0}}}, {"B", {{"E3", 1}}}};

// The creations and calls a full host connection makes, in order. The failure cases show that a
// failure at any step ends the log at that step.
const std::vector<std::string> kConnect = {
    "create ZorESuite.ZorAppAccess",     "GetApplication",
    "create ZorESuite.ZorSuiteDM",       "create ZorESuite.ZorSuiteSketcher",
    "create ZorESuite.ZorSuitePickTool", "create ZorESuite.ZorSuiteCommands"};

// Takes a by value, so the caller's vector is left as it was.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Connected needs all five globals set and Disconnected needs all five cleared, so a half-released
// connection fails both checks.
bool Connected() {
  return gHostApp && gSuiteDM && gSketcher && gPickTool && gCommands;
}
bool Disconnected() {
  return !gHostApp && !gSuiteDM && !gSketcher && !gPickTool && !gCommands;
}
// Texts count as loaded for as long as the resource library handle is held.
bool TextsLoaded() {
  return LoadLocalization::gResDllHandle != nullptr;
}

class EntryTest;

// A call that fails: how the scripted host is set up, whether the call throws, the calls made.
struct FailureCase {
  const char* name;
  // Adjusts the fixture before the entry object is built, for instance by replacing loader or
  // making a factory creation fail.
  std::function<void(EntryTest&)> script;
  bool throws;
  // The exact log expected, in order.
  std::vector<std::string> calls;
};

class EntryTest : public ::testing::Test {
 public:
  // Also called from inside looped tests, so it rebuilds factory and windows and clears every
  // global and the log. Without that, one case would see the previous case's connection, items or
  // texts.
  void SetUp() override {
    factory = std::make_shared<ScriptedFactory>();
    windows = std::make_shared<RecordingWindows>();
    ResetHostGlobals();
    ResetModelGlobals();
    LoadLocalization::FreeResourceLibrary();
    Calls().clear();
    // Shown messages go to this logging service, which is how the "message ..." entries reach
    // Calls().
    SetMessageService(std::make_shared<LoggingMessages>());
    // Every host object the code creates comes from the scripted factory, whose creations appear
    // in the log as "create <id>".
    gObjectFactory = factory;
  }
  // Clears everything again, because a successful edit leaves the connection, the items and the
  // texts held.
  void TearDown() override {
    ResetHostGlobals();
    ResetModelGlobals();
    LoadLocalization::FreeResourceLibrary();
    SetMessageService(nullptr);
  }

  // The tree load as the entry sees it: logs, checks that it got the root, then builds kTree
  // (or runs `tree`) and gives its result.
  JqReportImpl::TreeLoader Loader(
      bool result, std::function<void()> tree = [] { BuildItems(kTree); }) {
    // Captures this, so the loader must not outlive the fixture. It also checks that the root it
    // receives is the fixture's own.
    return [this, result, tree](const std::shared_ptr<IZorTreeRoot>& iRoot) {
      Calls().push_back("LoadHostTree");
      EXPECT_EQ(iRoot, root);
      // The tree is built only when the load reports success, so a false result leaves nothing
      // built.
      if (result) tree();
      return result;
    };
  }

  // Runs the entry call on a fresh host and checks that it left nothing held.
  void RunFailure(const FailureCase& c,
                  void (ZorJqReporter::*call)(const std::shared_ptr<IZorTreeRoot>&,
                                              const std::string&)) {
    SCOPED_TRACE(c.name);
    // Starts from a clean host, with a loader that succeeds, before the case's script can override
    // either.
    SetUp();
    loader = Loader(true);
    c.script(*this);
    // Built after the script, so it uses whichever loader the script chose.
    JqReportImpl impl(windows, loader);
    if (c.throws) {
      // Only whether an exception escapes is checked, not its type.
      EXPECT_ANY_THROW((impl.*call)(root, ""));
    } else {
      EXPECT_NO_THROW((impl.*call)(root, ""));
    }
    EXPECT_THAT(Calls(), ElementsAreArray(c.calls));
    // Whatever the failure, the connection, both item collections and the texts must all be gone.
    EXPECT_TRUE(Disconnected());
    EXPECT_EQ(gItems, nullptr);
    EXPECT_EQ(gReportItems, nullptr);
    EXPECT_FALSE(TextsLoaded());
  }

  TempRegistry registry{
      {{4503, kText4503}, {4504, kText4504}, {4505, kText4505}, {4506, kText4506}}};
  std::shared_ptr<ScriptedFactory> factory;
  std::shared_ptr<RecordingWindows> windows;
  // An empty root; only its identity matters, and the loader checks it.
  std::shared_ptr<IZorTreeRoot> root = std::make_shared<EmptyRoot>();
  JqReportImpl::TreeLoader loader;
};

// ---------------------------------------------------------------------------------------------
// EditSparvo

TEST_F(EntryTest, EditLoadsConnectsLoadsTheTreeNumbersAndShowsTheMainWindow) {
  windows->onShowMain = [] {
    EXPECT_TRUE(TextsLoaded());
    EXPECT_TRUE(Connected());
    EXPECT_FALSE(gReportMode);
    // Tools are numbered before the window shows: E1:L1 gets 11, stored as a 16-bit integer.
    EXPECT_EQ(ToolOf("E1:L1"), Variant(std::int16_t{11}));
  };
  JqReportImpl(windows, Loader(true)).EditSparvo(root, "ignored.spv");

  // The texts load first without a log entry, followed by the connection, the tree and the window.
  EXPECT_THAT(Calls(), ElementsAreArray(Concat(kConnect, {"LoadHostTree", "ShowMainWindow"})));
  // The main window's unload releases them, also after the window was only hidden.
  EXPECT_TRUE(TextsLoaded());
  EXPECT_TRUE(Connected());
  EXPECT_NE(gItems, nullptr);
}

TEST_F(EntryTest, EditGoesOnWithoutAHostConnection) {
  struct Case {
    const char* name;
    std::function<void(ScriptedFactory&)> script;
    std::vector<std::string> calls;
  };
  // A missing access object shows the 4503 text, and a host that returns no application shows the
  // 4504 text. Either way the edit still loads the tree and shows the window, with gHostApp left
  // empty.
  const Case cases[] = {
      {"no access object",
       [](ScriptedFactory& f) { f.failing = {"ZorESuite.ZorAppAccess"}; },
       {"create ZorESuite.ZorAppAccess", std::string("message ") + kText4503, "LoadHostTree",
        "ShowMainWindow"}},
      {"no running host",
       [](ScriptedFactory& f) { f.app = nullptr; },
       {"create ZorESuite.ZorAppAccess", "GetApplication", std::string("message ") + kText4504,
        "LoadHostTree", "ShowMainWindow"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.script(*factory);
    JqReportImpl(windows, Loader(true)).EditSparvo(root, "");
    EXPECT_THAT(Calls(), ElementsAreArray(c.calls));
    EXPECT_EQ(gHostApp, nullptr);
    // Tool numbering does not need the host: E3:L1 still gets 13.
    EXPECT_EQ(ToolOf("E3:L1"), Variant(std::int16_t{13}));
  }
}

TEST_F(EntryTest, EditGoesOnWhenTheTextsCannotBeLoaded) {
  // Removing the Resource directory makes the text library fail to load. That failure is shown as
  // the first message, and the edit continues as usual.
  std::filesystem::remove_all(registry.dir() / "Resource");
  JqReportImpl(windows, Loader(true)).EditSparvo(root, "");

  ASSERT_FALSE(Calls().empty());
  EXPECT_THAT(Calls()[0], ::testing::StartsWith("message Failed to load the specified library"));
  EXPECT_THAT(std::vector<std::string>(Calls().begin() + 1, Calls().end()),
              ElementsAreArray(Concat(kConnect, {"LoadHostTree", "ShowMainWindow"})));
}

// Every way an edit call can fail leaves nothing held: no connection, no items, no texts.
TEST_F(EntryTest, AFailedEditReleasesWhatItAcquired) {
  // Only a tree load that returns false ends without an exception; every other failure throws. In
  // each case the log stops at the failing step.
  const FailureCase cases[] = {
      {"the tree does not load", [](EntryTest& t) { t.loader = t.Loader(false); }, false,
       Concat(kConnect, {"LoadHostTree"})},
      {"a service object cannot be created",
       [](EntryTest& t) { t.factory->failing = {"ZorESuite.ZorSuiteSketcher"}; },
       true,
       {"create ZorESuite.ZorAppAccess", "GetApplication", "create ZorESuite.ZorSuiteDM",
        "create ZorESuite.ZorSuiteSketcher"}},
      {"the tree load fails",
       [](EntryTest& t) { t.loader = t.Loader(true, [] { throw HostError("no name"); }); }, true,
       Concat(kConnect, {"LoadHostTree"})},
      {"a relation names no item",
       [](EntryTest& t) {
         t.loader = t.Loader(true, [] {
           BuildItems(kTree);
           // A relation that points at a key with no item makes the tree-building step throw.
           gItems->Item(Variant("A"))->Relations->add(2, "GONE");
         });
       },
       true, Concat(kConnect, {"LoadHostTree"})},
      {"the main window fails to load",
       [](EntryTest& t) { t.windows->onShowMain = [] { throw HostError("load failed"); }; }, true,
       Concat(kConnect, {"LoadHostTree", "ShowMainWindow"})},
      {"more electrodes than tool numbers",
       [](EntryTest& t) {
         t.loader = t.Loader(true, [] {
           BuildItems(kTree);
           auto& electrodes = *gItems->Item(Variant("B"))->Relations;
           // Adds 32767 more E3 entries under B, more than a 16-bit tool number can count, so
           // numbering throws.
           for (int i = 0; i < 32767; ++i) electrodes.add(1, "E3");
         });
       },
       true, Concat(kConnect, {"LoadHostTree"})},
  };
  for (const auto& c : cases) RunFailure(c, &ZorJqReporter::EditSparvo);
}

TEST_F(EntryTest, EveryEditNumbersTheToolsAfresh) {
  // A loader that keeps the items of the first call, so that the second edit sees the number
  // edited in between.
  auto keepItems = [](const std::shared_ptr<IZorTreeRoot>&) {
    // Builds the items only on the first call. The second edit therefore sees the 99 written in
    // between.
    if (!gItems) BuildItems(kTree);
    return true;
  };
  JqReportImpl impl(windows, keepItems);
  impl.EditSparvo(root, "");
  gItems->Item(Variant("E1:L1"))->Params->Item("SPV::MTSB_TOOL")->Value = Variant("99");
  impl.EditSparvo(root, "");
  // The second edit renumbers E1:L1 to 11 rather than keeping 99.
  EXPECT_EQ(ToolOf("E1:L1"), Variant(std::int16_t{11}));
}

TEST_F(EntryTest, AnEditAfterAReportIsNoReport) {
  JqReportImpl impl(windows, Loader(true));
  impl.CreateReport(root, "");
  ASSERT_TRUE(gReportMode);
  // gReportMode is still set from the report; the edit must clear it before showing the main
  // window.
  windows->onShowMain = [] { EXPECT_FALSE(gReportMode); };
  impl.EditSparvo(root, "");
}

// ---------------------------------------------------------------------------------------------
// CreateReport

TEST_F(EntryTest, ReportShowsTheReportWindowThenReleasesInOrder) {
  windows->onShowReport = [] {
    EXPECT_TRUE(gReportMode);
    EXPECT_TRUE(TextsLoaded());
    EXPECT_TRUE(Connected());
    EXPECT_EQ(ToolOf("E1:L1"), Variant("5"));  // a report numbers no tools
  };
  // The main window's unload step comes after the connection is dropped and before the items
  // and the texts are.
  windows->onUnloadMain = [] {
    EXPECT_TRUE(Disconnected());
    EXPECT_NE(gItems, nullptr);
    EXPECT_TRUE(TextsLoaded());
  };
  // The file name argument is not used, as in the edit test.
  JqReportImpl(windows, Loader(true)).CreateReport(root, "ignored.spv");

  EXPECT_THAT(Calls(), ElementsAreArray(Concat(
                           kConnect, {"LoadHostTree", "ShowReportWindow", "UnloadMainWindow"})));
  EXPECT_TRUE(Disconnected());
  EXPECT_EQ(gItems, nullptr);
  EXPECT_FALSE(TextsLoaded());
  // gReportMode stays set after the report ends; only a later edit clears it.
  EXPECT_TRUE(gReportMode);
}

TEST_F(EntryTest, AFailedReportStillReleasesEverything) {
  // Every report failure still ends with UnloadMainWindow, even when the connection failed and no
  // tree was loaded.
  const FailureCase cases[] = {
      {"the tree does not load", [](EntryTest& t) { t.loader = t.Loader(false); }, false,
       Concat(kConnect, {"LoadHostTree", "UnloadMainWindow"})},
      {"a service object cannot be created",
       [](EntryTest& t) { t.factory->failing = {"ZorESuite.ZorSuiteCommands"}; }, true,
       Concat(kConnect, {"UnloadMainWindow"})},
      {"the tree load fails after building the collections",
       [](EntryTest& t) {
         t.loader = t.Loader(true, [] {
           BuildItems(kTree);
           // Both collections are built before the throw, so the release must clear gReportItems
           // as well as gItems.
           gReportItems = std::make_shared<SPVItems>();
           throw HostError("no name");
         });
       },
       true, Concat(kConnect, {"LoadHostTree", "UnloadMainWindow"})},
      {"the report window fails",
       [](EntryTest& t) { t.windows->onShowReport = [] { throw HostError("grid failed"); }; }, true,
       Concat(kConnect, {"LoadHostTree", "ShowReportWindow", "UnloadMainWindow"})},
      {"the main window's unload fails",
       [](EntryTest& t) { t.windows->onUnloadMain = [] { throw HostError("unload failed"); }; },
       true, Concat(kConnect, {"LoadHostTree", "ShowReportWindow", "UnloadMainWindow"})},
  };
  for (const auto& c : cases) RunFailure(c, &ZorJqReporter::CreateReport);
}

// ---------------------------------------------------------------------------------------------
// The connection

TEST_F(EntryTest, AConnectionReplacesTheObjectsHeldAndAFailedOneKeepsThem) {
  ASSERT_TRUE(Calculations::ConnectToHost());
  const auto app = gHostApp;
  const auto sketcher = gSketcher;

  // A failed reconnect keeps the objects already held instead of clearing them.
  factory->failing = {"ZorESuite.ZorAppAccess"};
  EXPECT_FALSE(Calculations::ConnectToHost());
  EXPECT_EQ(gHostApp, app);
  EXPECT_EQ(gSketcher, sketcher);

  factory->failing.clear();
  // With a new app, a successful connection replaces the held objects, compared here by identity.
  factory->app = std::make_shared<FakeApp>();
  ASSERT_TRUE(Calculations::ConnectToHost());
  EXPECT_NE(gHostApp, app);
  EXPECT_NE(gSketcher, sketcher);

  Calculations::ReleaseHost();
  EXPECT_TRUE(Disconnected());
  // Releasing a second time, with nothing held, still leaves everything cleared and does not
  // throw.
  Calculations::ReleaseHost();
  EXPECT_TRUE(Disconnected());
}

TEST_F(EntryTest, GetActiveAssemblyAcceptsOnlyAnAssemblyDocument) {
  struct Case {
    const char* name;
    std::shared_ptr<IZorDocument> document;
    const char* message;  // nullptr: the assembly is returned
  };
  const auto assembly = std::make_shared<FakeAssembly>();
  // A missing document, or a document not of the assembly type, gives the 4505 text. An assembly
  // document whose model is missing or is a part model gives the 4506 text.
  const Case cases[] = {
      {"assembly", std::make_shared<FakeDocument>(2, assembly), nullptr},
      {"part document", std::make_shared<FakeDocument>(1, std::make_shared<FakeAssembly>()),
       kText4505},
      {"no active document", nullptr, kText4505},
      {"assembly document without a model", std::make_shared<FakeDocument>(2, nullptr), kText4506},
      {"assembly document with a part model",
       std::make_shared<FakeDocument>(2, std::make_shared<FakePartModel>()), kText4506},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case connects on a clean host with the texts loaded, then clears the log so that only
    // GetActiveAssembly's calls remain.
    SetUp();
    factory->app->document = c.document;
    LoadLocalization::LoadResourceLibrary();
    ASSERT_TRUE(Calculations::ConnectToHost());
    Calls().clear();

    const auto result = Calculations::GetActiveAssembly();
    if (c.message) {
      EXPECT_EQ(result, nullptr);
      // A rejection shows its message as the last logged call.
      EXPECT_EQ(Calls().back(), std::string("message ") + c.message);
      // A rejected document also drops the whole connection.
      EXPECT_TRUE(Disconnected());
    } else {
      EXPECT_EQ(result, assembly);
      EXPECT_THAT(Calls(), ElementsAre("GetActiveDocument", "GetDocumentType", "GetModel"));
      EXPECT_TRUE(Connected());
    }
  }
}

TEST_F(EntryTest, GetActiveAssemblyWithoutAConnectionFails) {
  // Without a connection it throws before making any host call.
  EXPECT_THROW(Calculations::GetActiveAssembly(), HostError);
  EXPECT_THAT(Calls(), IsEmpty());
}

}  // namespace
}  // namespace sparvo::test
