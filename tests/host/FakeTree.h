/*
 * Gives the tree tests an in-memory host tree. FakeNode implements a host level interface from
 * plain public fields that a test sets before loading. AddUcs, AddElectrode and AddLocation build
 * the root, UCS, electrode and location levels, each with the placements the load reads. TreeTest
 * runs each test in order: it resets the tree globals, copies a catalogue into a temporary
 * directory for this test, points a registry variable at an ini that names that directory, loads a
 * numbered string table and installs a scripted message service; TearDown undoes all of these.
 * ItemOf and ValueOf read back what a load left in gItems.
 */
#pragma once

// A small in-memory electrode tree behind the host interfaces, and the set-up the tree tests
// share: a defaults file found through a registry of their own, numbered texts, a scripted
// message service and clean globals.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "host/HostInterfaces.h"
#include "host/HostTree.h"
#include "model/Globals.h"
#include "platform/MessageService.h"
#include "support/TestFiles.h"
#include "util/LoadLocalization.h"
#include "util/Vb.h"

namespace sparvo {

// Gtest finds this overload through the sparvo namespace and uses it to print a Variant in failure
// messages. kTypes is indexed by the numeric value of type(), so its order has to follow that
// enumeration. Empty and Null print their type only.
inline void PrintTo(const Variant& v, std::ostream* os) {
  static const char* const kTypes[] = {"Empty", "Null", "Text", "Int16", "Int32", "Double", "Bool"};
  *os << kTypes[static_cast<int>(v.type())];
  if (!v.isEmpty() && !v.isNull()) *os << " " << Vb::PrintItem(v);
}

}  // namespace sparvo

namespace sparvo::test {

// Every host query is answered from the public fields below, so a test shapes a node by assigning
// them before the load.
template <class Level>
class FakeNode : public Level {
 public:
  explicit FakeNode(std::string n) : name(std::move(n)) {}

  std::string name;
  // Returned by Units(). The unit tests set it on the root to choose the conversion factor.
  double units = 1.0;
  std::map<std::string, Variant> attrs;
  std::vector<std::shared_ptr<IZorTreeNode>> children;
  std::set<std::string> refused;  // SetNamedValue throws for these names
  // Counts only successful SetNamedValue calls: a refused name throws before the counter moves.
  int writes = 0;

  // Left unset, the matching getter throws HostError, which is how a node without that placement
  // is modelled.
  std::optional<HostPoint> burnUcsOrigin, blank, burnArea;  // electrode
  std::optional<HostPoint> origin;                          // location placement
  // Identity by default. Each placement copies it when created, so changing it later does not
  // alter positions already handed out.
  HostMatrix matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  struct Step {
    double angle = 0;
    HostPoint offset{};
  };
  // When hasMotion is false, GetMotion throws. Otherwise motionValid is what GetMotion returns,
  // with the steps still filled in.
  bool hasMotion = true;
  bool motionValid = true;
  HostPoint base{};
  std::vector<Step> steps;

  std::string GetName() override { return name; }
  std::int32_t GetCount() override { return static_cast<std::int32_t>(children.size()); }
  // Out-of-range indexes throw HostError. A null entry in children comes back as null, which is
  // how a child the host fails to deliver is modelled.
  std::shared_ptr<IZorTreeNode> GetItem(std::int32_t i) override {
    if (i < 0 || i >= GetCount()) throw HostError("no child");
    return children[static_cast<std::size_t>(i)];
  }
  bool IsMarked() override { return false; }
  // The refusal check comes first, so a refused name leaves attrs and writes untouched.
  void SetNamedValue(const std::string& n, const Variant& v) override {
    if (refused.count(n)) throw HostError("refused " + n);
    ++writes;
    attrs[n] = v;
  }
  std::string Name() override { return name; }
  // A name never set comes back as a default-constructed Variant.
  Variant GetNamedValue(const std::string& n) override {
    auto it = attrs.find(n);
    return it == attrs.end() ? Variant() : it->second;
  }
  Variant Selected() override { return false; }
  double Units() override { return units; }

  std::shared_ptr<IZorTreePosition> BurnUCS() override {
    if (!burnUcsOrigin) throw HostError("no burn UCS");
    return Placement(*burnUcsOrigin);
  }
  HostPoint BlankPosition() override {
    if (!blank) throw HostError("no blank position");
    return *blank;
  }
  HostPoint BurnAreaPosition() override {
    if (!burnArea) throw HostError("no burn area position");
    return *burnArea;
  }
  // Delegates so that both accessors share the same origin check and error.
  std::shared_ptr<IZorTreePosition> Position() override { return GetPosition(); }
  std::shared_ptr<IZorTreePosition> GetPosition() override {
    if (!origin) throw HostError("no position");
    return Placement(*origin);
  }
  // Appends to oSteps without clearing it. Each step is copied into a new FakeStep.
  bool GetMotion(std::vector<std::shared_ptr<IZorTreeMotionStep>>& oSteps,
                 HostPoint& oBase) override {
    if (!hasMotion) throw HostError("no motion");
    for (const Step& s : steps) oSteps.push_back(std::make_shared<FakeStep>(s));
    oBase = base;
    return motionValid;
  }

 private:
  struct FakePosition : IZorTreePosition {
    HostPoint o;
    HostMatrix m;
    HostPoint GetOrigin() override { return o; }
    HostMatrix GetMatrix() override { return m; }
  };
  struct FakeStep : IZorTreeMotionStep {
    explicit FakeStep(Step s) : step(s) {}
    Step step;
    double GetAngle() override { return step.angle; }
    HostPoint GetOffset() override { return step.offset; }
  };
  // Builds a new position object on every call, from the given origin and the node's current
  // matrix.
  std::shared_ptr<IZorTreePosition> Placement(const HostPoint& o) {
    auto p = std::make_shared<FakePosition>();
    p->o = o;
    p->m = matrix;
    return p;
  }
};

using FakeRoot = FakeNode<IZorTreeRoot>;
using FakeUcs = FakeNode<IZorTreeUcs>;
using FakeElectrode = FakeNode<IZorTreeElectrode>;
using FakeLocation = FakeNode<IZorTreeLocation>;

// Returns the child with its concrete type, so callers can keep setting its fields after it is
// attached.
template <class Parent, class Child>
std::shared_ptr<Child> AddChild(Parent& parent, std::shared_ptr<Child> child) {
  parent.children.push_back(child);
  return child;
}

inline std::shared_ptr<FakeUcs> AddUcs(FakeRoot& root, const std::string& name) {
  return AddChild(root, std::make_shared<FakeUcs>(name));
}
inline std::shared_ptr<FakeElectrode> AddElectrode(FakeUcs& ucs, const std::string& name) {
  auto electrode = AddChild(ucs, std::make_shared<FakeElectrode>(name));
  // Starts the burn UCS at the origin, so BurnUCS does not throw unless a test clears it.
  electrode->burnUcsOrigin = HostPoint{0, 0, 0};
  return electrode;
}
inline std::shared_ptr<FakeLocation> AddLocation(FakeElectrode& electrode, const std::string& name,
                                                 double z = 0) {
  auto location = AddChild(electrode, std::make_shared<FakeLocation>(name));
  // The placement origin and the motion base share the z given, so locations at different heights
  // stay apart.
  location->origin = HostPoint{0, 0, z};
  location->base = HostPoint{0, 0, z};
  return location;
}

// The loaded item under the key; fails the test when there is none.
inline SPVItem& ItemOf(std::string_view key) {
  // gItems is null before any load and after one that fails, so it is checked before Find.
  auto item = gItems ? gItems->Find(key) : nullptr;
  // Throwing inside a test body makes gtest report that test as failed.
  if (!item) throw std::runtime_error("no item " + std::string(key));
  return *item;
}

inline Variant ValueOf(std::string_view key, std::string_view param) {
  return ItemOf(key).Params->Item(param)->Value;
}

// Every tree test starts from clean globals, finds the defaults file `catalogue` under
// tests/data/tree through a machine hive of its own, reads texts "T<number>" and records
// messages.
class TreeTest : public ::testing::Test {
 protected:
  // Every test starts from the default catalogue. A test may call UseCatalogue again to switch.
  void SetUp() override { UseCatalogue("SPVIni.xml"); }

  void UseCatalogue(const std::string& catalogue) {
    // Resetting first lets a second call within one test start clean, as the missing-level test
    // relies on.
    ResetTreeGlobals();
    namespace fs = std::filesystem;
    // Naming the directory after the test keeps tests apart. remove_all then clears anything left
    // from an earlier run.
    dir_ = fs::path(::testing::TempDir()) /
           ("tree-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // Whatever its source name, the catalogue is stored as SPVIni.xml, the one name the load looks
    // for.
    fs::copy_file(fs::path(SPARVO_TEST_DATA) / "tree" / catalogue, dir_ / "data" / "SPVIni.xml");
    std::ofstream(dir_ / "machine.ini")
        << "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\nLocalDataDir=" << (dir_ / "data").string()
        << "\n";
    // emplace destroys any earlier guard before setting the variable again, so calling this twice
    // leaves one guard active.
    registry_.emplace("TORVELIN_REGISTRY_MACHINE", (dir_ / "machine.ini").string());
    std::string texts;
    // Each id maps to "T" plus the id, tab-separated, so a shown message reads as its own number;
    // 4524 shows as "T4524".
    for (int n : {4524, 4525, 4526, 4527, 4529, 4531}) {
      texts += std::to_string(n) + "\tT" + std::to_string(n) + "\n";
    }
    LoadLocalization::gResDllHandle =
        std::make_unique<const StringTable>(StringTable::Parse(texts));
    // A fresh service on each call means Shown() holds only messages from loads since the last
    // UseCatalogue.
    messages_ = std::make_shared<ScriptedMessageService>();
    SetMessageService(messages_);
  }

  void TearDown() override {
    // Detaching the message service first stops anything shown during cleanup from reaching a
    // service that the fixture is about to drop.
    SetMessageService(nullptr);
    LoadLocalization::gResDllHandle.reset();
    registry_.reset();
    std::filesystem::remove_all(dir_);
    ResetTreeGlobals();
  }

  // The texts of the messages shown so far.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& m : messages_->shown()) texts.push_back(m.text);
    return texts;
  }

  std::filesystem::path dir_;
  std::optional<ScopedEnv> registry_;
  std::shared_ptr<ScriptedMessageService> messages_;
  // Dot is the default separator for every tree test. Tests that need a comma nest their own
  // guard, which overrides this one while it lives.
  Vb::ScopedDecimalSeparator point_{'.'};
};

}  // namespace sparvo::test
