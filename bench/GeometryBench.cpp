// Reading the faceted text of a face against making it: the face of a sphere (bench/data/,
// read as a model from STEP) triangulated to about 10,000 and 100,000 facets, timed as OpenCASCADE
// meshes it afresh and as Calculations::ComputeFacetTextArea reads its faceted text.
//
//   geometry_bench [--benchmark_filter=...]
//
// What to read: ParseFacetText/100000 stays within 12 times ParseFacetText/10000, and each
// ParseFacetText stays within twice Triangulate of the same size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "host/Calculations.h"
#include "standin/geometry/Geometry.h"
#include "util/Vb.h"

namespace {

using namespace sparvo;
namespace geometry = sparvo::standin::geometry;

struct Mesh {
  geometry::Shape face;
  double deflection = 0;
  int facets = 0;
  std::string text;
};

// A curved face, so that the mesh grows inside the face and not only along its edges.
geometry::Shape SphereFace() {
  const nlohmann::ordered_json model = {{"step", "sphere.step"}};
  standin::Placement identity;
  identity.matrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const auto solid = geometry::BuildModel(
      model, "bench", std::filesystem::path(SPARVO_SOURCE_DIR) / "bench" / "data", identity);
  return geometry::Faces(solid).at(0);
}

// The deflection that meshes the face to about the number of facets: on a sphere the facets
// grow as the deflection shrinks, so a few proportional steps find it.
const Mesh& MeshOf(int facets) {
  static std::map<int, Mesh> meshes;
  auto it = meshes.find(facets);
  if (it != meshes.end()) return it->second;
  Mesh mesh;
  mesh.face = SphereFace();
  double deflection = 0.1;
  for (int step = 0; step < 12; ++step) {
    const int made = geometry::Triangulate(mesh.face, deflection, 0.5);
    if (std::abs(made - facets) < facets / 20) {
      mesh.deflection = deflection;
      break;
    }
    deflection *= std::clamp(static_cast<double>(made) / facets, 0.1, 10.0);
  }
  if (mesh.deflection == 0) throw std::runtime_error("no deflection gives the facets asked");
  mesh.facets = geometry::Triangulate(mesh.face, mesh.deflection, 0.5);
  mesh.text = geometry::FacetText(mesh.face, Vb::DecimalSeparator());
  return meshes.emplace(facets, std::move(mesh)).first->second;
}

void Triangulate(benchmark::State& state) {
  const Mesh& mesh = MeshOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(geometry::Triangulate(mesh.face, mesh.deflection, 0.5));
  }
  state.counters["facets"] = mesh.facets;
}

void ParseFacetText(benchmark::State& state) {
  const Mesh& mesh = MeshOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Calculations::ComputeFacetTextArea(mesh.text));
  }
  state.counters["facets"] = mesh.facets;
  state.counters["characters"] = static_cast<double>(mesh.text.size());
}

BENCHMARK(Triangulate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseFacetText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
