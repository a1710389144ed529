/*
 * The fakes all write into the one Calls() log, so a test can compare the whole sequence of host
 * calls with a single vector. ScriptedFactory is where the chain starts: by ProgID it creates a
 * FakeAccess around its own FakeApp, or a fresh FakeServices, and it logs each request before
 * deciding, so refused creations show too. From there FakeApp yields its document and FakeDocument
 * its model, each logging the query. BuildItems separately fills the model globals with a
 * component, UCS, electrode and location tree, and ToolOf reads a location's tool back.
 */
#pragma once

// A scripted host for the entry tests: fakes of the host objects that the entry calls touch,
// every call written to one log, and a temporary registry with a localization table.

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostInterfaces.h"
#include "host/WindowHost.h"
#include "model/Globals.h"
#include "model/ItemModel.h"
#include "platform/MessageService.h"
#include "support/TestFiles.h"

namespace sparvo::test {

// A function-local static is built on first use and shared by every fake and test in the process.
// Nothing in this header clears it, so a test comparing the sequence has to clear it first.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// ---------------------------------------------------------------------------------------------
// Host objects.

class EmptyRoot : public IZorTreeRoot {
 public:
  std::string GetName() override { return "INSERT-01"; }
  std::int32_t GetCount() override { return 0; }
  // GetCount reports zero, so any index is out of range and throws HostError.
  std::shared_ptr<IZorTreeNode> GetItem(std::int32_t) override { throw HostError("no child"); }
  bool IsMarked() override { return false; }
  void SetNamedValue(const std::string&, const Variant&) override {}
  std::string Name() override { return "INSERT-01"; }
  Variant GetNamedValue(const std::string&) override { return {}; }
  Variant Selected() override { return false; }
};

// The four service objects in one class; the entry calls only create them.
class FakeServices : public IZorSuiteDM,
                     public IZorSuiteSketcher,
                     public IZorSuitePickTool,
                     public IZorSuiteCommands {
 public:
  std::shared_ptr<IZorModel> GetActiveModel() override { return nullptr; }
  std::shared_ptr<IZorDocument> GetActiveDoc() override { return nullptr; }
  std::shared_ptr<IZorObject> SetModelContainer() override { return nullptr; }
  bool NewSketch(std::shared_ptr<IZorEntity>&) override { return false; }
  void MoveTo(double, double) override {}
  void LineTo(double, double, bool) override {}
  std::shared_ptr<IZorEntity> CloseSketch() override { return nullptr; }
  // Returns false and leaves the three out-parameters as the caller had them.
  bool PickPointByFilter(std::int32_t, double&, double&, double&) override { return false; }
  void PickEntitiesByFilter(std::int16_t, std::int32_t) override {}
  void SelectedEntityList(std::shared_ptr<IZorEntityList>&, std::int16_t&) override {}
  void ExecuteCommand(const std::string&, const std::string&) override {}
  void SetSelectionMode(std::int16_t) override {}
};

// A part model, which is no assembly.
class FakePartModel : public IZorModel {
 public:
  std::string GetName() override { return "PART"; }
  // Identity transform: a point comes back exactly as given.
  HostPoint TransformPoint(const HostPoint& iPoint) override { return iPoint; }
  std::vector<std::shared_ptr<IZorProcedure>> GetCreators(
      const std::shared_ptr<IZorEntity>&) override {
    return {};
  }
};

// Keeps the part model's name "PART", identity transform and empty creators. Every assembly method
// returns an empty list or null, or does nothing.
class FakeAssembly : public FakePartModel, public IZorAssembly {
 public:
  std::vector<std::shared_ptr<IZorInstance>> GetInstances() override { return {}; }
  std::shared_ptr<IZorInstance> GetActiveInstance() override { return nullptr; }
  void ActivateInstance(const std::shared_ptr<IZorInstance>&) override {}
  std::shared_ptr<IZorInstance> GetInstanceOf(const std::shared_ptr<IZorEntity>&) override {
    return nullptr;
  }
  std::shared_ptr<IZorInstance> GetRootInstance() override { return nullptr; }
  std::shared_ptr<IZorEntity> GetEntityInContext(const std::shared_ptr<IZorEntity>&,
                                                 const std::shared_ptr<IZorInstance>&) override {
    return nullptr;
  }
  std::shared_ptr<IZorMeasureService> GetMeasureService() override { return nullptr; }
  std::shared_ptr<IZorProcedure> CreateProcedure(std::int32_t) override { return nullptr; }
  void RemoveProcedure(const std::shared_ptr<IZorProcedure>&) override {}
};

class FakeDocument : public IZorDocument, public IZorDocumentModel {
 public:
  FakeDocument(std::int32_t iType, std::shared_ptr<IZorModel> iModel)
      : type(iType), model(std::move(iModel)) {}
  // Both the type and the model query are logged, but the path name is not.
  std::int32_t GetDocumentType() override {
    Calls().push_back("GetDocumentType");
    return type;
  }
  std::string GetPathName() override { return "/work/INSERT-01.tvd"; }
  std::shared_ptr<IZorModel> GetModel() override {
    Calls().push_back("GetModel");
    return model;
  }

  std::int32_t type;
  std::shared_ptr<IZorModel> model;
};

class FakeApp : public IZorApplication {
 public:
  // Logged whether or not a document is set. With none set, the caller gets null.
  std::shared_ptr<IZorDocument> GetActiveDocument() override {
    Calls().push_back("GetActiveDocument");
    return document;
  }
  std::shared_ptr<IZorDocumentFile> GetActiveDocumentFile() override { return nullptr; }

  std::shared_ptr<IZorDocument> document;
};

class FakeAccess : public IZorAppAccess {
 public:
  explicit FakeAccess(std::shared_ptr<IZorApplication> iApp) : app(std::move(iApp)) {}
  std::shared_ptr<IZorApplication> GetApplication() override {
    Calls().push_back("GetApplication");
    return app;
  }
  std::shared_ptr<IZorApplication> app;
};

// Creates the access object and the service objects; a ProgID in `failing` cannot be created.
class ScriptedFactory : public IZorObjectFactory {
 public:
  // Logging comes first, then the refusal check, then the ProgID match, so a failing or unknown
  // ProgID still leaves "create <id>" in the log before the HostError.
  std::shared_ptr<IZorObject> CreateObject(std::string_view iProgId) override {
    const std::string id(iProgId);
    Calls().push_back("create " + id);
    if (failing.count(id)) throw HostError("cannot create " + id);
    // The access object gets a copy of the factory's app pointer at creation. Replacing `app`
    // afterwards only affects objects created later.
    if (iProgId == kProgIdAppAccess) return std::make_shared<FakeAccess>(app);
    // Each of the four service ProgIDs yields a new FakeServices instance per call.
    if (iProgId == kProgIdSuiteDM || iProgId == kProgIdSuiteSketcher ||
        iProgId == kProgIdSuitePickTool || iProgId == kProgIdSuiteCommands) {
      return std::make_shared<FakeServices>();
    }
    throw HostError("no class " + id);
  }

  std::shared_ptr<FakeApp> app = std::make_shared<FakeApp>();  // nullptr: the host does not run
  // ProgIDs listed here throw on creation even when they are known.
  std::set<std::string> failing;
};

// ---------------------------------------------------------------------------------------------
// Windows and messages.

class RecordingWindows : public WindowHost {
 public:
  void ShowMainWindow() override { Record("ShowMainWindow", onShowMain); }
  void ShowReportWindow() override { Record("ShowReportWindow", onShowReport); }
  void UnloadMainWindow() override { Record("UnloadMainWindow", onUnloadMain); }

  // Run when the window call is made; may check the state then, or throw.
  std::function<void()> onShowMain, onShowReport, onUnloadMain;

 private:
  // The name is logged before the hook runs, so a hook that throws still leaves the call in the
  // log.
  static void Record(const char* name, const std::function<void()>& hook) {
    Calls().push_back(name);
    if (hook) hook();
  }
};

class LoggingMessages : public MessageService {
 public:
  // Logs the text and marks the test failed, without stopping it, unless the buttons are OK and no
  // icon is given. The answer is always Ok, and the fourth argument is ignored.
  MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                 const std::string& = "") override {
    Calls().push_back("message " + text);
    EXPECT_EQ(buttons, MsgButtons::OK);
    EXPECT_EQ(icon, MsgIcon::None);
    return MsgAnswer::Ok;
  }
};

// ---------------------------------------------------------------------------------------------
// Items as the tree load leaves them.

struct ElectrodeSpec {
  std::string name;
  // Count of locations L1..Ln to create. Zero gives an electrode with no children.
  int locations = 0;
};
struct UcsSpec {
  std::string name;
  std::vector<ElectrodeSpec> electrodes;
};

// Matches the name EmptyRoot reports for the tree root.
inline constexpr const char* kComponent = "INSERT-01";

// gItems and gRootName for the tree: every location carries "SPV::MTSB_TOOL" = "5" unless its key
// is in `withoutTool`. Locations are named L1, L2, ... under their electrode.
inline void BuildItems(const std::vector<UcsSpec>& iTree,
                       const std::set<std::string>& withoutTool = {}) {
  // Replaces the global collection, so items from an earlier call are gone.
  gItems = std::make_shared<SPVItems>();
  gRootName = kComponent;
  // Keys the new item by its name and records its parent, returning the entry that gItems->add
  // gives back.
  auto addItem = [](const std::string& key, const std::string& parent) {
    SPVItem item;
    item.ItemName = key;
    item.ParentName = parent;
    return gItems->add(item, key);
  };
  const auto component = addItem(kComponent, "");
  for (std::size_t u = 0; u < iTree.size(); ++u) {
    const auto& ucs = iTree[u];
    const auto ucsItem = addItem(ucs.name, kComponent);
    // Each parent lists its children by position in spec order, cast to a 16-bit index.
    component->Relations->add(static_cast<std::int16_t>(u), ucs.name);
    for (std::size_t e = 0; e < ucs.electrodes.size(); ++e) {
      const auto& electrode = ucs.electrodes[e];
      const auto electrodeItem = addItem(electrode.name, ucs.name);
      ucsItem->Relations->add(static_cast<std::int16_t>(e), electrode.name);
      for (int l = 0; l < electrode.locations; ++l) {
        // Keys join the electrode name and the location number, e.g. "E1:L2" for the second
        // location of E1.
        const std::string key = electrode.name + ":L" + std::to_string(l + 1);
        const auto location = addItem(key, electrode.name);
        if (!withoutTool.count(key)) {
          location->Params->add("SPV::MTSB_TOOL", "TOOL", Variant("5"), Variant("0"), nullptr,
                                false, "SPV::MTSB_TOOL");
        }
        electrodeItem->Relations->add(static_cast<std::int16_t>(l), key);
      }
    }
  }
}

// Expects both the location item and its tool parameter to exist.
inline Variant ToolOf(const std::string& locationKey) {
  return gItems->Item(Variant(locationKey))->Params->Item("SPV::MTSB_TOOL")->Value;
}

}  // namespace sparvo::test
