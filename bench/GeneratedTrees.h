#pragma once

// Generated assembly documents for the benchmarks: N locations, 10 per electrode (or as many as
// asked), 10 electrodes per UCS, each document applied once so that it holds every catalogue
// attribute, as a set-up does after it was applied once. The documents live in a folder of their
// own for the run.

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "host/HostTree.h"
#include "host/WriteBack.h"
#include "platform/MessageService.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"

namespace sparvo::bench {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

inline ordered_json Placement(double x, double y, double z, double degrees) {
  const double r = degrees * 3.14159265358979 / 180;
  return {{"origin", {x, y, z}},
          {"matrix", {{std::cos(r), std::sin(r), 0}, {-std::sin(r), std::cos(r), 0}, {0, 0, 1}}}};
}

inline ordered_json GenerateDocument(int locations, int perElectrode = 10) {
  ordered_json ucsList = ordered_json::array();
  int made = 0;
  for (int u = 0; made < locations; ++u) {
    ordered_json electrodes = ordered_json::array();
    for (int e = 0; e < 10 && made < locations; ++e) {
      const double ex = 20.0 * e;
      const double ey = 20.0 * u;
      ordered_json locs = ordered_json::array();
      for (int l = 0; l < perElectrode && made < locations; ++l, ++made) {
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
  Fixture() : dir_(fs::temp_directory_path() / ("sparvo-bench-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "machine.ini") << "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\nLocalDataDir="
                                        << (fs::path(SPARVO_SOURCE_DIR) / "data").string() << "\n";
    setenv("TORVELIN_REGISTRY_MACHINE", (dir_ / "machine.ini").c_str(), 1);
    SetMessageService(std::make_shared<ScriptedMessageService>());
  }
  ~Fixture() { fs::remove_all(dir_); }

  const fs::path& Document(int locations, int perElectrode = 10) {
    auto it = documents_.find({locations, perElectrode});
    if (it != documents_.end()) return it->second;
    const fs::path file = dir_ / ("bench-" + std::to_string(locations) + "-" +
                                  std::to_string(perElectrode) + ".json");
    std::ofstream(file) << standin::SerializeDocument(GenerateDocument(locations, perElectrode));
    auto document = standin::Document::Load(file);
    standin::HostSession session(document);
    if (!Utils::LoadHostTree(session.TreeRoot()) || !Utils::SaveItemsToHost(false)) {
      throw std::runtime_error("the generated document does not load");
    }
    document->Save();
    return documents_.emplace(std::pair{locations, perElectrode}, file).first->second;
  }

 private:
  fs::path dir_;
  std::map<std::pair<int, int>, fs::path> documents_;  // by locations and locations per electrode
};

inline Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// The stand-in host's own parse of the document of that many locations: what the tree read and
// the window's open are measured against. The freeing of the document is not timed.
inline void ParseDocument(benchmark::State& state) {
  const fs::path& file = Shared().Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto document = standin::Document::Load(file);
    benchmark::DoNotOptimize(document);
    state.PauseTiming();
    document.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace sparvo::bench
