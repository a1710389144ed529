// Reading the faceted text of a face against making it: the face of a sphere (bench/data/,
// read as a model from STEP) triangulated to about 10,000 and 100,000 facets, timed as OpenCASCADE
// meshes it afresh and as Calculations::ComputeFacetTextArea reads its faceted text.
//
//   geometry_bench [--benchmark_filter=...]
//
// What to read: ParseFacetText/100000 stays within 12 times ParseFacetText/10000, and each
// ParseFacetText stays within twice Triangulate of the same size. SectionOfSphere measures the
// section of that sphere (the electrode of the 100,000-facet mesh) through its centre, the whole
// way Get Area's OK goes through the host: under 0.5 s.
//
// SectionOfPrism/N is that whole way (the host's procedures and the add-in's section) for a
// prism over a regular N-gon cut half-way up; OcctSectionOfPrism/N beside it is OpenCASCADE's
// own BRepAlgoAPI_Section of the same faces and plane, nothing else. Each SectionOfPrism stays
// within 5 times its OcctSectionOfPrism: nothing but the section itself costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "area/GetAreaFunc.h"
#include "host/Calculations.h"
#include "host/HostGlobals.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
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

// A document whose electrode is a prism over a regular polygon of `sides` sides (about four
// facets a side once meshed), cut half-way up by the datum plane "MID".
std::filesystem::path PrismDocument(int sides) {
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (int i = 0; i < sides; ++i) {
    const double angle = 2 * std::acos(-1.0) * i / sides;
    points.push_back({50 * std::cos(angle), 50 * std::sin(angle), 0.0});
  }
  const nlohmann::ordered_json identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const nlohmann::ordered_json document = {
      {"format", "torvelin-e-document"},
      {"version", 1},
      {"tree", {{"name", "PRISM"}, {"model", "PRISM"}, {"units", 1.0}}},
      {"geometry",
       {{"models",
         {{"PRISM", {{"shape", {{"prism", {{"points", points}, {"extrusion", {0, 0, 20}}}}}}}}}},
        {"datumPlanes",
         {{{"name", "MID"}, {"placement", {{"origin", {0, 0, 10}}, {"matrix", identity}}}}}},
        {"faces", nlohmann::ordered_json::array()},
        {"points", nlohmann::ordered_json::array()}}}};
  const auto file =
      std::filesystem::temp_directory_path() / ("sparvo-prism-" + std::to_string(sides) + ".json");
  std::ofstream(file) << document.dump();
  return file;
}

// The whole way Get Area's OK measures: the host's procedures and the add-in's section.
void MeasureSectionOf(benchmark::State& state, const std::filesystem::path& file,
                      const std::string& plane) {
  const auto document = standin::Document::Load(file);
  standin::HostSession session(document);
  gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session.Factory(), [](auto*) {});
  Calculations::ConnectToHost();
  const auto assembly = Calculations::GetActiveAssembly();
  const auto instance = assembly->GetInstances().at(0);
  session.state().picks.push_back(plane);
  gPickTool->PickEntitiesByFilter(1, 7);
  std::shared_ptr<IZorEntityList> picked;
  std::int16_t count = 0;
  gPickTool->SelectedEntityList(picked, count);
  double area = 0;
  for (auto _ : state) {
    std::shared_ptr<IZorEntity> plane = picked->GetItem(1);
    std::int16_t answer = 0;
    const GetAreaFunc::SectionInputs inputs{instance->GetModel(), plane, instance, false,
                                            [&area](double total) { area = total; }};
    if (!GetAreaFunc::MeasureSection(inputs, answer)) state.SkipWithError("no section");
  }
  state.counters["area"] = area;
  Calculations::ReleaseHost();
  gObjectFactory.reset();
}

// The add-in's own part of a section with many curves: the section of the prism over a
// `sides`-gon (about 4 x sides facets), each side one straight curve sampled at its ends, every
// tenth curve given twice as the host can: the repeated curves marked and the bridges found.
void SketchPlanOfPolygon(benchmark::State& state) {
  const int sides = static_cast<int>(state.range(0));
  std::vector<GetAreaFunc::EdgeHolder> edges;
  const auto corner = [sides](int i) {
    const double angle = 2 * std::acos(-1.0) * (i % sides) / sides;
    // Wide enough that a side is longer than the near distance at 25,000 sides.
    return GetAreaFunc::Point3{500 * std::cos(angle), 500 * std::sin(angle), 10.0};
  };
  for (int i = 0; i < sides; ++i) {
    for (int copy = 0; copy < (i % 10 == 0 ? 2 : 1); ++copy) {
      GetAreaFunc::EdgeHolder edge;
      edge.StartPoint = corner(i);
      // A gap of 0.02 before the next corner, which a bridge closes.
      edge.EndPoint = corner(i + 1);
      edge.EndPoint[2] += 0.02;
      edge.Points = {edge.StartPoint[0], edge.StartPoint[1], edge.StartPoint[2],
                     edge.EndPoint[0],   edge.EndPoint[1],   edge.EndPoint[2]};
      edges.push_back(edge);
    }
  }
  std::size_t bridges = 0;
  for (auto _ : state) {
    auto marked = edges;
    GetAreaFunc::MarkDuplicateEdges(marked);
    bridges = GetAreaFunc::FindBridges(marked, false).size();
  }
  state.counters["curves"] = static_cast<double>(edges.size());
  state.counters["bridges"] = static_cast<double>(bridges);
}

void SectionOfSphere(benchmark::State& state) {
  MeasureSectionOf(
      state, std::filesystem::path(SPARVO_SOURCE_DIR) / "bench" / "data" / "sphere-section.json",
      "EQUATOR");
}

void SectionOfPrism(benchmark::State& state) {
  const int sides = static_cast<int>(state.range(0));
  MeasureSectionOf(state, PrismDocument(sides), "MID");
  state.counters["sides"] = sides;
}

// The same prism's faces cut by the same plane, by OpenCASCADE alone.
void OcctSectionOfPrism(benchmark::State& state) {
  const int sides = static_cast<int>(state.range(0));
  const auto document = standin::Document::Load(PrismDocument(sides));
  const auto& declared = document->geometry();
  standin::Placement identity;
  identity.matrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const auto solid = geometry::BuildModel(declared.models.at(0).description, "bench",
                                          document->path().parent_path(), identity);
  const standin::Placement plane = declared.datumPlanes.at(0).placement;
  std::size_t curves = 0;
  for (auto _ : state) curves = geometry::Section(solid, plane).size();
  state.counters["curves"] = static_cast<double>(curves);
  state.counters["sides"] = sides;
}

BENCHMARK(Triangulate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseFacetText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SectionOfSphere)->Unit(benchmark::kMillisecond);
// About 10,000 and 100,000 facets, side by side with OpenCASCADE's section alone.
BENCHMARK(SectionOfPrism)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(OcctSectionOfPrism)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);
// About 10,000 and 100,000 facets.
BENCHMARK(SketchPlanOfPolygon)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
