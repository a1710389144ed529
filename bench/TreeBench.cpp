// Loading the electrode tree and writing it back, on generated assembly documents of 100, 1,000
// and 10,000 locations (10 per electrode, 10 electrodes per UCS), beside the stand-in host's own
// parse of the same document. The documents hold every catalogue attribute, as a set-up does
// after it was applied once.
//
//   tree_bench [--benchmark_filter=...]
//
// What to read: LoadHostTree and SaveItemsToHost grow linearly (BigO near N); LoadHostTree/10000
// stays below twice ParseDocument/10000.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "host/HostTree.h"
#include "host/WriteBack.h"
#include "platform/MessageService.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using namespace sparvo;

ordered_json Placement(double x, double y, double z, double degrees) {
  const double r = degrees * 3.14159265358979 / 180;
  return {{"origin", {x, y, z}},
          {"matrix", {{std::cos(r), std::sin(r), 0}, {-std::sin(r), std::cos(r), 0}, {0, 0, 1}}}};
}

ordered_json GenerateDocument(int locations) {
  ordered_json ucsList = ordered_json::array();
  int made = 0;
  for (int u = 0; made < locations; ++u) {
    ordered_json electrodes = ordered_json::array();
    for (int e = 0; e < 10 && made < locations; ++e) {
      const double ex = 20.0 * e;
      const double ey = 20.0 * u;
      ordered_json locs = ordered_json::array();
      for (int l = 0; l < 10 && made < locations; ++l, ++made) {
        const double z = 5.0 * l;
        locs.push_back({{"name", "L" + std::to_string(l + 1)},
                        {"attributes", ordered_json::object()},
                        {"position", Placement(ex, ey, z, 15.0 * l)},
                        {"burnPosition", Placement(ex, ey, z, 15.0 * l)},
                        {"motion",
                         {{"valid", true},
                          {"base", {ex, ey, z + 5}},
                          {"steps", {{{"offset", {0, 0, -5}}}, {{"angle", 45}}}}}}});
      }
      electrodes.push_back({{"name", "E" + std::to_string(u) + "-" + std::to_string(e)},
                            {"units", 1.0},
                            {"attributes", {{"RAVODAV::TOP_Z", 0.0}, {"RAVODAV::BOTTOM_Z", -12.0}}},
                            {"burnUcs", Placement(ex, ey, 0, 0)},
                            {"blankPosition", {ex, ey, 35}},
                            {"burnAreaPosition", {ex, ey, 0}},
                            {"locations", std::move(locs)}});
    }
    ucsList.push_back({{"name", "UCS" + std::to_string(u + 1)},
                       {"transform", Placement(0, 20.0 * u, 0, 0)},
                       {"electrodes", std::move(electrodes)}});
  }
  return {{"format", "torvelin-e-document"},
          {"version", 1},
          {"documentType", 2},
          {"dataFolder", "drawings"},
          {"tree",
           {{"name", "BENCH-" + std::to_string(locations)},
            {"units", 1.0},
            {"attributes", ordered_json::object()},
            {"ucs", std::move(ucsList)}}},
          {"geometry", ordered_json::object()}};
}

// The benchmark's own data folder: a machine hive naming the shipped catalogue, and the
// documents, each applied once so that it holds every catalogue attribute.
class Fixture {
 public:
  Fixture() : dir_(fs::temp_directory_path() / ("sparvo-tree-bench-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "machine.ini") << "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\nLocalDataDir="
                                        << (fs::path(SPARVO_SOURCE_DIR) / "data").string() << "\n";
    setenv("TORVELIN_REGISTRY_MACHINE", (dir_ / "machine.ini").c_str(), 1);
    SetMessageService(std::make_shared<ScriptedMessageService>());
  }
  ~Fixture() { fs::remove_all(dir_); }

  const fs::path& Document(int locations) {
    auto it = documents_.find(locations);
    if (it != documents_.end()) return it->second;
    const fs::path file = dir_ / ("bench-" + std::to_string(locations) + ".json");
    std::ofstream(file) << standin::SerializeDocument(GenerateDocument(locations));
    auto document = standin::Document::Load(file);
    standin::HostSession session(document);
    if (!Utils::LoadHostTree(session.TreeRoot()) || !Utils::SaveItemsToHost(false)) {
      throw std::runtime_error("the generated document does not load");
    }
    document->Save();
    return documents_.emplace(locations, file).first->second;
  }

 private:
  fs::path dir_;
  std::map<int, fs::path> documents_;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void ParseDocument(benchmark::State& state) {
  const fs::path& file = Shared().Document(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(standin::Document::Load(file));
  state.SetComplexityN(state.range(0));
}

void LoadHostTree(benchmark::State& state) {
  ResetTreeGlobals();  // an earlier benchmark's tree is not this one's to free
  standin::HostSession session(
      standin::Document::Load(Shared().Document(static_cast<int>(state.range(0)))));
  const auto root = session.TreeRoot();
  for (auto _ : state) {
    if (!Utils::LoadHostTree(root)) state.SkipWithError("the load failed");
  }
  state.SetComplexityN(state.range(0));
}

void SaveItemsToHost(benchmark::State& state) {
  ResetTreeGlobals();
  standin::HostSession session(
      standin::Document::Load(Shared().Document(static_cast<int>(state.range(0)))));
  if (!Utils::LoadHostTree(session.TreeRoot())) state.SkipWithError("the load failed");
  for (auto _ : state) {
    if (!Utils::SaveItemsToHost(false)) state.SkipWithError("the write-back failed");
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(ParseDocument)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(LoadHostTree)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(SaveItemsToHost)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
