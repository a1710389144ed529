#include "area/GetAreaFunc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "host/Calculations.h"
#include "host/HostError.h"
#include "host/HostGlobals.h"
#include "model/Globals.h"
#include "platform/MessageService.h"
#include "ui/pages/MachineFamily.h"
#include "util/BMath.h"
#include "util/KeyedCollection.h"
#include "util/LoadLocalization.h"
#include "util/Vb.h"

namespace sparvo::GetAreaFunc {

namespace {

constexpr std::int32_t kTextNoIntersection = 4509;   // "Intersection Not Found. Retry?"
constexpr std::int32_t kTextCannotCalculate = 4703;  // "Cannot Calculate Area. Retry?"

// Host codes of the procedures and entity types the section uses.
constexpr std::int32_t kIntersect = 20;
constexpr std::int32_t kContour = 31;
constexpr std::int32_t kFaceOnFace = 42;
constexpr std::int32_t kBoundedFace = 45;
constexpr std::int32_t kTypeContour = 2;
constexpr std::int32_t kTypeFace = 3;
constexpr std::int32_t kTypeCurve = 4;
constexpr std::int32_t kTypeFilter = 3;
constexpr std::int32_t kFacetedText = 2;

constexpr double kSampleTolerance = 0.01;
constexpr double kMeetDistance = 0.01;  // ends closer than this already meet
constexpr double kNearDistance = 0.03;  // points closer than this are the same

// The entities of one type that a model or a procedure's result holds; nullptr when the query
// fails.
std::shared_ptr<IZorEntityList> Query(const std::shared_ptr<IZorObject>& holder,
                                      std::int32_t type) {
  try {
    const auto query = HostCast<IZorEntityQuery>(holder);
    const auto filter = HostCast<IZorTypeFilter>(query->CreateFilter(kTypeFilter));
    filter->AddType(type);
    query->SetFilter(filter);
    return query->GetEntities();
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::int32_t CountOf(const std::shared_ptr<IZorEntityList>& list) {
  if (!list) return 0;
  try {
    return list->GetCount();
  } catch (const std::exception&) {
    return 0;
  }
}

bool Executes(const std::shared_ptr<IZorProcedure>& procedure) {
  try {
    procedure->Execute();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

Point3 PointAt(std::span<const double> points, std::size_t first) {
  return {points[first], points[first + 1], points[first + 2]};
}

// Points by cells of the near distance: every point near a given one lies in the 27 cells
// around the given one's, so the edges near a point are found without scanning them all.
class NearIndex {
 public:
  void Add(const Point3& point, std::size_t edge) { cells_[CellOf(point)].push_back(edge); }
  // The edges holding a point in the cells around the point, each once, ascending.
  void EdgesNear(const Point3& point, std::vector<std::size_t>& out) const {
    const Cell at = CellOf(point);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const auto found = cells_.find({at[0] + dx, at[1] + dy, at[2] + dz});
          if (found != cells_.end())
            out.insert(out.end(), found->second.begin(), found->second.end());
        }
      }
    }
  }
  static void Sorted(std::vector<std::size_t>& edges) {
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  }

 private:
  using Cell = std::array<std::int64_t, 3>;
  struct CellHash {
    std::size_t operator()(const Cell& c) const {
      return static_cast<std::size_t>(c[0] * 73856093 ^ c[1] * 19349663 ^ c[2] * 83492791);
    }
  };
  static Cell CellOf(const Point3& p) {
    return {static_cast<std::int64_t>(std::floor(p[0] / kNearDistance)),
            static_cast<std::int64_t>(std::floor(p[1] / kNearDistance)),
            static_cast<std::int64_t>(std::floor(p[2] / kNearDistance))};
  }
  std::unordered_map<Cell, std::vector<std::size_t>, CellHash> cells_;
};

// A failure question's text: the computation ends with its answer.
struct Failure {
  std::int32_t text;
};

// The procedures a run executed, deleted again in the reverse order of their making.
struct Registered {
  std::shared_ptr<IZorProcedure> intersection, sketch, contour, boundedFace;
};

class Section {
 public:
  Section(const SectionInputs& inputs, IZorProcedureFactory& factory)
      : in_(inputs), factory_(factory) {}

  void Run() {
    const auto faces = Query(in_.model, kTypeFace);
    if (CountOf(faces) <= 0) throw Failure{kTextCannotCalculate};
    const auto curves = Intersect(faces);
    ReadPlaneAxes();
    const auto boundary = Boundary(curves);
    if (!boundary) throw Failure{kTextCannotCalculate};
    std::vector<EntityArea> areas = FaceAreas(boundary);
    in_.write(TotalArea(areas));
  }

  // Each deletion is tried; one the host refuses does not keep the others from going.
  void CleanUp() {
    for (const auto* procedure : {&registered_.boundedFace, &registered_.contour,
                                  &registered_.sketch, &registered_.intersection}) {
      if (!*procedure) continue;
      try {
        factory_.DeleteProcedure(*procedure);
      } catch (const std::exception&) {
      }
    }
    registered_ = {};
  }

 private:
  std::shared_ptr<IZorEntityList> Intersect(const std::shared_ptr<IZorEntityList>& faces) {
    auto planes = MakeHostList();
    planes->Add(in_.plane);
    const auto procedure = factory_.CreateProcedure(kIntersect);
    HostCast<IZorIntersectProcedure>(procedure)->SetFaces(faces);
    HostCast<IZorIntersectProcedure>(procedure)->SetPlanes(planes);
    if (!Executes(procedure)) throw Failure{kTextNoIntersection};
    registered_.intersection = procedure;
    const auto curves = Query(procedure, kTypeCurve);
    if (CountOf(curves) <= 0) throw Failure{kTextNoIntersection};
    return curves;
  }

  static std::shared_ptr<IZorEntityList> MakeHostList() {
    return CreateHostObject<IZorEntityList>(*gObjectFactory, kProgIdEntityList);
  }

  void ReadPlaneAxes() {
    const auto axes = HostCast<IZorDatumPlane>(in_.plane)->GetPlane()->GetAxes();
    matrix_.fill(0.0);
    std::copy(axes.begin(), axes.end(), matrix_.begin());
  }

  std::array<double, 2> Project(const Point3& point) const {
    std::array<double, 3> projected{};
    BMath::MatrixTimesVector(matrix_, point, projected);
    return {projected[0], projected[1]};
  }

  void MoveTo(const Point3& point) {
    const auto [u, v] = Project(point);
    gSketcher->MoveTo(u, v);
  }
  void LineTo(const Point3& point) {
    const auto [u, v] = Project(point);
    gSketcher->LineTo(u, v, true);
  }

  // The sketch of the curves, else the contour of them; nullptr when neither can be made.
  std::shared_ptr<IZorEntity> Boundary(const std::shared_ptr<IZorEntityList>& curves) {
    if (gSketcher && gSketcher->NewSketch(in_.plane)) {
      if (auto sketch = Sketch(curves)) return sketch;
    }
    const auto procedure = factory_.CreateProcedure(kContour);
    HostCast<IZorContourProcedure>(procedure)->SetCurves(curves);
    if (!Executes(procedure)) throw Failure{kTextCannotCalculate};
    registered_.contour = procedure;
    const auto contours = Query(procedure, kTypeContour);
    return CountOf(contours) > 0 ? contours->GetItem(1) : nullptr;
  }

  std::shared_ptr<IZorEntity> Sketch(const std::shared_ptr<IZorEntityList>& curves) {
    const std::int32_t count = curves->GetCount();
    std::vector<EdgeHolder> edges;
    edges.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i) {
      const auto geometry = HostCast<IZorCurveGeometry>(curves->GetItem(i)->GetGeometry());
      const auto range = geometry->GetRange();
      EdgeHolder edge;
      edge.Points = geometry->GetPoints(range[0], range[1], kSampleTolerance);
      if (edge.Points.size() < 3) throw HostError("a curve gave no sample point");
      edge.StartPoint = PointAt(edge.Points, 0);
      edge.EndPoint = PointAt(edge.Points, edge.Points.size() - 3);
      edges.push_back(std::move(edge));
    }
    MarkDuplicateEdges(edges);
    const std::vector<Bridge> bridges = FindBridges(edges, in_.bridgeMeetingEnds);
    auto bridge = bridges.begin();
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const EdgeHolder& edge = edges[i];
      if (edge.IsDuplicate) continue;
      for (std::size_t p = 0; p + 2 < edge.Points.size(); p += 3) {
        if (p == 0) {
          MoveTo(PointAt(edge.Points, p));
        } else {
          LineTo(PointAt(edge.Points, p));
        }
      }
      for (; bridge != bridges.end() && bridge->edge == i; ++bridge) {
        MoveTo(bridge->from);
        LineTo(bridge->to);
      }
    }
    std::shared_ptr<IZorEntity> sketch;
    try {
      sketch = gSketcher->CloseSketch();
    } catch (const HostError&) {
      sketch = nullptr;
    }
    if (!sketch) return nullptr;
    const auto creators = in_.model->GetCreators(sketch);
    if (!creators.empty()) registered_.sketch = creators.front();
    return sketch;
  }

  std::vector<EntityArea> FaceAreas(const std::shared_ptr<IZorEntity>& boundary) {
    const auto procedure = factory_.CreateProcedure(kBoundedFace);
    HostCast<IZorBoundedFaceProcedure>(procedure)->SetBoundary(boundary);
    if (!Executes(procedure)) throw Failure{kTextCannotCalculate};
    registered_.boundedFace = procedure;
    const auto faces = Query(procedure, kTypeFace);
    const std::int32_t count = CountOf(faces);
    if (count <= 0) throw Failure{kTextCannotCalculate};
    std::vector<EntityArea> areas;
    for (std::int32_t i = 1; i <= count; ++i) {
      const auto face = faces->GetItem(i);
      const double area =
          Calculations::ComputeFacetTextArea(HostCast<IZorEntityText>(face)->GetText(kFacetedText));
      if (!(area > 0.0)) throw Failure{kTextCannotCalculate};
      areas.push_back({area, face});
    }
    return areas;
  }

  // The largest face, then each smaller one added, or taken away when it lies inside an odd
  // number of larger faces.
  double TotalArea(std::vector<EntityArea>& areas) {
    if (areas.size() > 1) BubbleSortByArea(areas);
    double total = areas.front().Area;
    for (std::size_t i = 1; i < areas.size(); ++i) {
      int containing = 0;
      for (std::size_t k = i; k-- > 0;) {
        const auto procedure = factory_.CreateProcedure(kFaceOnFace);
        auto targets = MakeHostList();
        targets->Add(areas[k].Ent);
        HostCast<IZorFaceOnFaceProcedure>(procedure)->SetTargets(targets);
        HostCast<IZorFaceOnFaceProcedure>(procedure)->SetFace(areas[i].Ent);
        if (Executes(procedure)) {
          ++containing;
          factory_.DeleteProcedure(procedure);
        }
      }
      total += containing % 2 == 1 ? -areas[i].Area : areas[i].Area;
    }
    return total;
  }

  const SectionInputs& in_;
  IZorProcedureFactory& factory_;
  std::array<double, 9> matrix_{};
  Registered registered_;
};

std::int16_t Ask(std::int32_t text) {
  const MsgAnswer answer =
      Messages().Show(LoadLocalization::Text(text), MsgButtons::YesNo, MsgIcon::None);
  return answer == MsgAnswer::Yes ? kAnswerYes : kAnswerNo;
}

void ActivateSavedInstance(const std::shared_ptr<IZorInstance>& saved) {
  try {
    if (const auto assembly = Calculations::GetActiveAssembly()) {
      assembly->ActivateInstance(saved);
    }
  } catch (const std::exception&) {
    // The section is measured; the active part stays as the host left it.
  }
}

// The area in the box of the chosen machine's page, in square document units; the AGIE page
// takes square centimetres from a millimetre document. Other machines get no box.
void WriteAreaBox(ui::PageControls& window, double total) {
  total /= gUnitFactor * gUnitFactor;
  const auto family = ui::FindMachineFamily(ui::ChosenMachine(window));
  if (family == ui::MachineFamily::Agie) {
    if (gUnitFactor == 1.0) total /= 100.0;
    window.SetText({"txtAGEl_CrossSecArea"}, Vb::Format(total, "0.0000"));
  } else if (family == ui::MachineFamily::Ingersoll) {
    window.SetText({"txtINGR_CrossSecArea"}, Vb::Format(total, "0.0000"));
  }
}

}  // namespace

void ResetAreaGlobals() {
  ReleaseGuideObjects();
  gSavedInstance.reset();
}

void ReleaseGuideObjects() {
  gSuite.reset();
  gStage1.reset();
  gStage2.reset();
  gToolStack.reset();
  gToolHelper1.reset();
  gToolHelper2.reset();
  gGuide.reset();
  gDatumPlane.reset();
  gElectrodeModel.reset();
}

void EnableGuideOk() {
  if (!gDatumPlane) return;
  if (!gGuide) throw HostError("EnableGuideOk: no guide is running");
  gGuide->EnableButton(1, true);  // the guide's OK
}

void ActivateCurrentElectrode(const std::string& electrodeName) {
  const auto assembly = Calculations::GetActiveAssembly();
  if (!assembly) throw HostError("the active document is not an assembly");
  for (const auto& instance : assembly->GetInstances()) {
    const auto model = instance ? instance->GetModel() : nullptr;
    if (!model || !EqualsNoCase(model->GetName(), electrodeName)) continue;
    assembly->ActivateInstance(instance);
    gElectrodeModel = model;
    return;
  }
}

void BubbleSortByArea(std::vector<EntityArea>& iArray) {
  for (std::size_t end = iArray.size(); end >= 2; --end) {
    for (std::size_t j = 1; j < end; ++j) {
      if (iArray[j - 1].Area < iArray[j].Area) std::swap(iArray[j - 1], iArray[j]);
    }
  }
}

bool IsAlmostSamePoint(const Point3& iPoint1, const Point3& iPoint2) {
  const double distance = BMath::PointDistance(iPoint1, iPoint2);
  return distance >= kMeetDistance && distance < kNearDistance;
}

bool isPointOnEdge(const EdgeHolder& iEdge, const Point3& iPoint) {
  for (std::size_t p = 0; p + 2 < iEdge.Points.size(); p += 3) {
    if (BMath::PointDistance(PointAt(iEdge.Points, p), iPoint) < kNearDistance) return true;
  }
  return false;
}

bool isEdgesOverlapping(const EdgeHolder& iShortEdge, const EdgeHolder& iLongEdge) {
  for (std::size_t p = 0; p + 2 < iShortEdge.Points.size(); p += 3) {
    if (!isPointOnEdge(iLongEdge, PointAt(iShortEdge.Points, p))) return false;
  }
  return true;
}

bool MeasureSection(const SectionInputs& inputs, std::int16_t& oRes) {
  if (!inputs.model || !inputs.plane) {
    oRes = Ask(kTextCannotCalculate);
    return false;
  }
  bool computed = false;
  std::optional<Section> section;
  try {
    section.emplace(inputs, *HostCast<IZorProcedureFactory>(inputs.model));
    section->Run();
    computed = true;
  } catch (const Failure& failure) {
    oRes = Ask(failure.text);
  } catch (const std::exception&) {
    // A host error where none is expected: the run ends as any failure does.
    oRes = Ask(kTextCannotCalculate);
  }
  if (section) section->CleanUp();
  ActivateSavedInstance(inputs.savedInstance);
  return computed;
}

void MarkDuplicateEdges(std::vector<EdgeHolder>& edges) {
  // Edge i can repeat an earlier edge k, or k repeat i, only when i's first point lies near a
  // point of k, or k's first point near a point of i: those are the only k worth testing, in
  // ascending order as the full comparison goes.
  NearIndex points, firsts;
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    EdgeHolder& edge = edges[i];
    candidates.clear();
    points.EdgesNear(edge.StartPoint, candidates);
    for (std::size_t p = 0; p + 2 < edge.Points.size(); p += 3) {
      firsts.EdgesNear(PointAt(edge.Points, p), candidates);
    }
    NearIndex::Sorted(candidates);
    for (const std::size_t k : candidates) {
      EdgeHolder& earlier = edges[k];
      if (isEdgesOverlapping(earlier, edge)) {
        earlier.IsDuplicate = true;
      } else if (isEdgesOverlapping(edge, earlier)) {
        edge.IsDuplicate = true;
      }
    }
    for (std::size_t p = 0; p + 2 < edge.Points.size(); p += 3) {
      points.Add(PointAt(edge.Points, p), i);
    }
    firsts.Add(edge.StartPoint, i);
  }
}

std::vector<Bridge> FindBridges(const std::vector<EdgeHolder>& edges, bool meetingEnds) {
  const auto bridged = [meetingEnds](const Point3& from, const Point3& to) {
    return meetingEnds ? BMath::PointDistance(from, to) < kNearDistance
                       : IsAlmostSamePoint(from, to);
  };
  std::vector<Bridge> bridges;
  NearIndex ends;
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const EdgeHolder& edge = edges[i];
    if (edge.IsDuplicate) continue;
    // Only an earlier edge with an end near one of this edge's ends can be bridged to it.
    candidates.clear();
    ends.EdgesNear(edge.StartPoint, candidates);
    ends.EdgesNear(edge.EndPoint, candidates);
    NearIndex::Sorted(candidates);
    for (const std::size_t k : candidates) {
      const EdgeHolder& earlier = edges[k];
      for (const auto& [from, to] : {std::pair{&earlier.StartPoint, &edge.StartPoint},
                                     std::pair{&earlier.StartPoint, &edge.EndPoint},
                                     std::pair{&earlier.EndPoint, &edge.StartPoint},
                                     std::pair{&earlier.EndPoint, &edge.EndPoint}}) {
        if (!bridged(*from, *to)) continue;
        bridges.push_back({i, *from, *to});
        break;
      }
    }
    ends.Add(edge.StartPoint, i);
    ends.Add(edge.EndPoint, i);
  }
  return bridges;
}

bool ComputeSectionArea(ui::PageControls& window, std::int16_t& oRes) {
  const SectionInputs inputs{gElectrodeModel, gDatumPlane, gSavedInstance, false,
                             [&window](double total) { WriteAreaBox(window, total); }};
  return MeasureSection(inputs, oRes);
}

}  // namespace sparvo::GetAreaFunc
