/*
 * Checks how Calculations builds a workpiece box procedure inside the active assembly, using
 * hand-written fakes that record each host call in the shared Calls() log. The fixture builds an
 * assembly whose only instance holds a part with three faces. The assembly cannot resolve one of
 * those faces in context. The expected log shows the sequence: the part's instance is activated,
 * its faces are filtered and listed, and the previously active instance is activated again. A box
 * procedure is then configured and executed on the faces that remain. The fixture installs its
 * fakes into the host globals directly and clears those globals both before and after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "host/Calculations.h"
#include "host/HostGlobals.h"

namespace sparvo::test {
namespace {

using ::testing::ElementsAre;

class Face : public IZorEntity {
 public:
  // inAssembly decides whether Assembly::GetEntityInContext accepts this face or throws.
  Face(std::string iName, bool iInAssembly) : name(std::move(iName)), inAssembly(iInAssembly) {}
  std::shared_ptr<IZorObject> GetGeometry() override { return nullptr; }
  std::shared_ptr<IZorModel> GetModel() override { return nullptr; }
  std::string name;
  bool inAssembly;
};

class List : public IZorEntityList {
 public:
  std::int32_t GetCount() override { return static_cast<std::int32_t>(items.size()); }
  // Indices are 1-based: GetItem(1) is the first item, and at() throws for 0 or past the end.
  std::shared_ptr<IZorEntity> GetItem(std::int32_t i) override { return items.at(i - 1); }
  void Add(const std::shared_ptr<IZorEntity>& e) override { items.push_back(e); }
  std::vector<std::shared_ptr<IZorEntity>> items;
};

// Only logs the type it was given and filters nothing; GetEntities returns every face regardless.
class Filter : public IZorTypeFilter {
 public:
  void AddType(std::int32_t iType) override {
    Calls().push_back("AddType " + std::to_string(iType));
  }
};

class Ucs : public IZorObject {};

// A single object acts as the part model, its entity query and its procedure factory.
class Part : public FakePartModel, public IZorEntityQuery, public IZorProcedureFactory {
 public:
  std::shared_ptr<IZorEntityFilter> CreateFilter(std::int32_t iKind) override {
    Calls().push_back("CreateFilter " + std::to_string(iKind));
    return std::make_shared<Filter>();
  }
  void SetFilter(const std::shared_ptr<IZorEntityFilter>&) override {
    Calls().push_back("SetFilter");
  }
  std::shared_ptr<IZorEntityList> GetEntities() override {
    Calls().push_back("GetEntities");
    auto list = std::make_shared<List>();
    for (const auto& f : faces) list->Add(f);
    return list;
  }
  // The part never supplies procedures; the expected log shows the box coming from the assembly's
  // CreateProcedure.
  std::shared_ptr<IZorProcedure> CreateProcedure(std::int32_t) override { return nullptr; }
  void DeleteProcedure(const std::shared_ptr<IZorProcedure>&) override {}
  std::shared_ptr<IZorObject> GetModelUcs() override { return ucs; }

  std::vector<std::shared_ptr<Face>> faces;
  // Box compares the UCS it receives against this object by identity, to log whether the procedure
  // got the part's own UCS.
  std::shared_ptr<IZorObject> ucs = std::make_shared<Ucs>();
};

class Instance : public IZorInstance {
 public:
  explicit Instance(std::shared_ptr<IZorModel> iModel) : model(std::move(iModel)) {}
  std::shared_ptr<IZorModel> GetModel() override { return model; }
  std::shared_ptr<IZorModel> model;
};

class Box : public IZorProcedure, public IZorBoxProcedure {
 public:
  explicit Box(std::shared_ptr<IZorObject> iUcs) : expectedUcs(std::move(iUcs)) {}
  void Execute() override { Calls().push_back("Execute"); }
  void SetOption(std::int32_t o) override { Calls().push_back("SetOption " + std::to_string(o)); }
  void SetSwitch(bool s) override { Calls().push_back(s ? "SetSwitch true" : "SetSwitch false"); }
  void SetUcs(const std::shared_ptr<IZorObject>& u) override {
    Calls().push_back(u == expectedUcs ? "SetUcs model" : "SetUcs other");
  }
  // Logs the face names in list order, so the expectation shows exactly which faces reached the
  // procedure. The cast assumes every item is a Face.
  void SetEntities(const std::shared_ptr<IZorEntityList>& list) override {
    std::string names = "SetEntities";
    for (std::int32_t i = 1; i <= list->GetCount(); ++i) {
      names += " " + std::static_pointer_cast<Face>(list->GetItem(i))->name;
    }
    Calls().push_back(names);
  }
  std::shared_ptr<IZorObject> expectedUcs;
};

class Assembly : public FakeAssembly {
 public:
  std::vector<std::shared_ptr<IZorInstance>> GetInstances() override { return instances; }
  std::shared_ptr<IZorInstance> GetActiveInstance() override { return active; }
  void ActivateInstance(const std::shared_ptr<IZorInstance>& i) override {
    // Logs whether the given instance was already active, then switches. The fixture's start state
    // makes both activations in the test log as "another".
    Calls().push_back(i == active ? "Activate the same" : "Activate another");
    active = i;
  }
  std::shared_ptr<IZorEntity> GetEntityInContext(const std::shared_ptr<IZorEntity>& e,
                                                 const std::shared_ptr<IZorInstance>&) override {
    // A face flagged as outside the assembly throws here. The expected log shows such a face is
    // dropped from SetEntities without ending the feature.
    if (!std::static_pointer_cast<Face>(e)->inAssembly) throw HostError("not in the assembly");
    return e;
  }
  std::shared_ptr<IZorProcedure> CreateProcedure(std::int32_t iKind) override {
    Calls().push_back("CreateProcedure " + std::to_string(iKind));
    // Always returns the same Box, so the test can compare the returned procedure with it by
    // identity.
    return box;
  }

  std::vector<std::shared_ptr<IZorInstance>> instances;
  std::shared_ptr<IZorInstance> active;
  std::shared_ptr<Box> box;
};

class ListFactory : public IZorObjectFactory {
 public:
  // The entity list is the only class this factory creates; any other id throws HostError.
  std::shared_ptr<IZorObject> CreateObject(std::string_view id) override {
    if (id == kProgIdEntityList) return std::make_shared<List>();
    throw HostError("no class");
  }
};

class BoxFeature : public ::testing::Test {
 protected:
  BoxFeature() {
    // Clears globals left by an earlier test before the fakes are installed; the destructor clears
    // them again.
    ResetHostGlobals();
    Calls().clear();
    part->faces = {std::make_shared<Face>("top", true), std::make_shared<Face>("hidden", false),
                   std::make_shared<Face>("side", true)};
    assembly->instances = {std::make_shared<Instance>(part)};
    // The active instance starts as an unrelated instance with no model. Activating the part's
    // instance, and later restoring this one, therefore both log as "Activate another".
    assembly->active = std::make_shared<Instance>(nullptr);
    assembly->box = std::make_shared<Box>(part->ucs);
    auto app = std::make_shared<FakeApp>();
    app->document = std::make_shared<FakeDocument>(kDocumentTypeAssembly, assembly);
    // These are the globals the code under test reads; setting them here skips ConnectToHost.
    gHostApp = app;
    gObjectFactory = std::make_shared<ListFactory>();
  }
  ~BoxFeature() override { ResetHostGlobals(); }
  std::shared_ptr<Part> part = std::make_shared<Part>();
  std::shared_ptr<Assembly> assembly = std::make_shared<Assembly>();
};

TEST_F(BoxFeature, TheFeatureLeavesOutFacesTheAssemblyCannotShow) {
  // Kept so the test can check that the original active instance is restored once the feature is
  // built.
  const auto saved = assembly->active;
  const auto procedure = Calculations::CreateWorkpieceBoxFeature();
  // The feature is returned as the very Box the assembly handed out.
  EXPECT_EQ(procedure, assembly->box);
  EXPECT_THAT(Calls(),
              ElementsAre("GetActiveDocument", "GetDocumentType", "GetModel", "Activate another",
                          "CreateFilter 3", "AddType 3", "SetFilter", "GetEntities",
                          "Activate another", "CreateProcedure 5", "SetOption 1", "SetSwitch true",
                          "SetUcs model", "SetEntities top side", "Execute"));
  EXPECT_EQ(assembly->active, saved);
}

TEST_F(BoxFeature, AnAssemblyWithoutInstancesGivesNothing) {
  // With no instances there is nothing to measure. GetWorkpieceBox returns false and leaves the
  // caller's array holding its sentinel values 1 to 6, and no feature is created.
  assembly->instances.clear();
  std::array<double, 6> box{1, 2, 3, 4, 5, 6};
  EXPECT_FALSE(Calculations::GetWorkpieceBox(box));
  EXPECT_EQ(box, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Calculations::CreateWorkpieceBoxFeature(), nullptr);
}

}  // namespace
}  // namespace sparvo::test
