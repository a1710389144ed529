#include "area/GetAreaFunc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>

#include "host/Calculations.h"
#include "host/HostError.h"
#include "host/HostGlobals.h"
#include "model/Globals.h"
#include "pages/MachineFamily.h"
#include "platform/MessageService.h"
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

constexpr std::size_t kNoEnd = static_cast<std::size_t>(-1);
constexpr std::size_t kNoLoop = static_cast<std::size_t>(-1);
// Curves this close point for point are one curve given twice.
constexpr double kSameCurve = 1e-6;

// End 2e is edge e's start, 2e + 1 its end.
const Point3& EndAt(const std::vector<EdgeHolder>& edges, std::size_t end) {
  const EdgeHolder& edge = edges[end / 2];
  return end % 2 == 0 ? edge.StartPoint : edge.EndPoint;
}

// Every point of the one lies this near a point of the other, both ways.
bool SameCurve(const EdgeHolder& a, const EdgeHolder& b) {
  const auto within = [](const EdgeHolder& from, const EdgeHolder& to) {
    for (std::size_t p = 0; p + 2 < from.Points.size(); p += 3) {
      bool near = false;
      for (std::size_t q = 0; !near && q + 2 < to.Points.size(); q += 3) {
        near = BMath::PointDistance(PointAt(from.Points, p), PointAt(to.Points, q)) < kSameCurve;
      }
      if (!near) return false;
    }
    return true;
  };
  return within(a, b) && within(b, a);
}

// The partner of each end of the edges taken: ends closer than the meet distance are joined,
// the closest pairs first, each end to one other at most (an edge's own two ends too, as a
// circle's); kNoEnd for an end left free.
std::vector<std::size_t> JoinMeetingEnds(const std::vector<EdgeHolder>& edges,
                                         const std::vector<bool>& taken) {
  NearIndex index;
  for (std::size_t e = 0; e < edges.size(); ++e) {
    if (!taken[e]) continue;
    index.Add(edges[e].StartPoint, 2 * e);
    index.Add(edges[e].EndPoint, 2 * e + 1);
  }
  struct Pair {
    double distance;
    std::size_t a, b;
  };
  std::vector<Pair> pairs;
  std::vector<std::size_t> near;
  for (std::size_t a = 0; a < 2 * edges.size(); ++a) {
    if (!taken[a / 2]) continue;
    near.clear();
    index.EdgesNear(EndAt(edges, a), near);
    for (const std::size_t b : near) {
      if (b <= a) continue;
      const double distance = BMath::PointDistance(EndAt(edges, a), EndAt(edges, b));
      if (distance < kMeetDistance) pairs.push_back({distance, a, b});
    }
  }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
    return std::tie(x.distance, x.a, x.b) < std::tie(y.distance, y.a, y.b);
  });
  std::vector<std::size_t> partner(2 * edges.size(), kNoEnd);
  for (const Pair& p : pairs) {
    if (partner[p.a] != kNoEnd || partner[p.b] != kNoEnd) continue;
    partner[p.a] = p.b;
    partner[p.b] = p.a;
  }
  return partner;
}

// The closed loop each edge lies on, numbered from 0: the edge's ends and those it is joined
// to, round and back; kNoLoop for an edge on an open chain. Duplicates lie on none.
std::vector<std::size_t> LoopOf(const std::vector<EdgeHolder>& edges,
                                const std::vector<std::size_t>& partner) {
  std::vector<std::size_t> loop(edges.size(), kNoLoop);
  std::vector<bool> seen(edges.size());
  std::vector<std::size_t> walk;
  std::size_t loops = 0;
  for (std::size_t e = 0; e < edges.size(); ++e) {
    if (seen[e] || edges[e].IsDuplicate) continue;
    walk.clear();
    bool closed = false;
    for (std::size_t in = 2 * e;;) {
      walk.push_back(in / 2);
      seen[in / 2] = true;
      const std::size_t next = partner[in ^ 1];
      if (next == kNoEnd) break;
      if (next == 2 * e) {
        closed = true;
        break;
      }
      // A chain met again from its other side is open.
      if (seen[next / 2]) break;
      in = next;
    }
    // The start's own partner closes nothing when the chain is open: that side is open too.
    if (closed) {
      for (const std::size_t w : walk) loop[w] = loops;
      ++loops;
    }
  }
  return loop;
}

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
    const Plan plan = PlanSketch(curves);
    const auto boundary = Boundary(curves, plan);
    if (!boundary) throw Failure{kTextCannotCalculate};
    std::vector<EntityArea> areas = FaceAreas(boundary);
    const double total = TotalArea(areas);
    // The host's faces must give what the loops drawn give, within the curves' sampling: a
    // loop it could not close, or closed another way, would otherwise go unnoticed.
    if (!(std::abs(total - plan.area) <= plan.tolerance)) throw Failure{kTextCannotCalculate};
    in_.write(total);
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

  // The curves sampled, repeats marked, gaps joined and bridged, and the area their loops
  // enclose. A drawn curve on no closed loop would be left out of the section: that fails.
  struct Plan {
    std::vector<EdgeHolder> edges;
    std::vector<Bridge> lines;
    double area = 0;
    double tolerance = 0;
  };
  Plan PlanSketch(const std::shared_ptr<IZorEntityList>& curves) {
    const std::int32_t count = curves->GetCount();
    Plan plan;
    plan.edges.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i) {
      const auto geometry = HostCast<IZorCurveGeometry>(curves->GetItem(i)->GetGeometry());
      const auto range = geometry->GetRange();
      EdgeHolder edge;
      edge.Points = geometry->GetPoints(range[0], range[1], kSampleTolerance);
      if (edge.Points.size() < 3) throw HostError("a curve gave no sample point");
      edge.StartPoint = PointAt(edge.Points, 0);
      edge.EndPoint = PointAt(edge.Points, edge.Points.size() - 3);
      plan.edges.push_back(std::move(edge));
    }
    MarkDuplicateEdges(plan.edges);
    plan.lines = FindBridges(plan.edges, in_.bridgeMeetingEnds);
    const auto loops = ClosedLoops(plan.edges, plan.lines);
    if (!loops) throw Failure{kTextCannotCalculate};
    plan.area = EvenOddArea(*loops, matrix_);
    // A chord strays at most the sampling tolerance from its curve.
    double length = 0;
    for (const auto& loop : *loops) {
      for (std::size_t n = 0; n < loop.size(); ++n)
        length += BMath::PointDistance(loop[n], loop[(n + 1) % loop.size()]);
    }
    plan.tolerance = kSampleTolerance * length + 1e-9 * plan.area;
    return plan;
  }

  // The sketch of the plan, else the contour of the curves; nullptr when neither can be made.
  std::shared_ptr<IZorEntity> Boundary(const std::shared_ptr<IZorEntityList>& curves,
                                       const Plan& plan) {
    if (gSketcher && gSketcher->NewSketch(in_.plane)) {
      if (auto sketch = Sketch(plan)) return sketch;
    }
    const auto procedure = factory_.CreateProcedure(kContour);
    HostCast<IZorContourProcedure>(procedure)->SetCurves(curves);
    if (!Executes(procedure)) throw Failure{kTextCannotCalculate};
    registered_.contour = procedure;
    const auto contours = Query(procedure, kTypeContour);
    return CountOf(contours) > 0 ? contours->GetItem(1) : nullptr;
  }

  std::shared_ptr<IZorEntity> Sketch(const Plan& plan) {
    auto line = plan.lines.begin();
    for (std::size_t i = 0; i < plan.edges.size(); ++i) {
      const EdgeHolder& edge = plan.edges[i];
      if (edge.IsDuplicate) continue;
      for (std::size_t p = 0; p + 2 < edge.Points.size(); p += 3) {
        if (p == 0) {
          MoveTo(PointAt(edge.Points, p));
        } else {
          LineTo(PointAt(edge.Points, p));
        }
      }
      for (; line != plan.lines.end() && line->edge == i; ++line) {
        if (line->from == line->to) continue;  // ends that coincide need no line
        MoveTo(line->from);
        LineTo(line->to);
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
  const std::vector<std::size_t> loops =
      LoopOf(edges, JoinMeetingEnds(edges, std::vector<bool>(edges.size(), true)));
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
      // A curve of a closed loop is drawn, however near another: the sides of a slot, the
      // outlines of two features a hair apart, the short sides of a fine polygon. Only the
      // same curve given twice is a repeat there.
      const bool closed = loops[k] != kNoLoop && loops[i] != kNoLoop;
      if (closed && !SameCurve(earlier, edge)) continue;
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
  std::vector<bool> drawn(edges.size());
  for (std::size_t e = 0; e < edges.size(); ++e) drawn[e] = !edges[e].IsDuplicate;
  std::vector<std::size_t> partner = JoinMeetingEnds(edges, drawn);
  std::vector<Bridge> lines;
  const auto line = [&edges, &lines](std::size_t a, std::size_t b) {
    // Drawn after the later edge, from the earlier edge's end.
    if (a / 2 > b / 2 || (a / 2 == b / 2 && a > b)) std::swap(a, b);
    lines.push_back({b / 2, EndAt(edges, a), EndAt(edges, b), a, b});
  };
  for (std::size_t end = 0; end < partner.size(); ++end) {
    if (partner[end] != kNoEnd && end < partner[end]) line(end, partner[end]);
  }
  const auto bridged = [meetingEnds](const Point3& from, const Point3& to) {
    return meetingEnds ? BMath::PointDistance(from, to) < kNearDistance
                       : IsAlmostSamePoint(from, to);
  };
  NearIndex ends;
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (!drawn[i]) continue;
    // Only an earlier edge with a free end near one of this edge's free ends can be bridged to
    // it.
    candidates.clear();
    ends.EdgesNear(edges[i].StartPoint, candidates);
    ends.EdgesNear(edges[i].EndPoint, candidates);
    NearIndex::Sorted(candidates);
    for (const std::size_t k : candidates) {
      for (const auto& [from, to] :
           {std::pair{2 * k, 2 * i}, std::pair{2 * k, 2 * i + 1}, std::pair{2 * k + 1, 2 * i},
            std::pair{2 * k + 1, 2 * i + 1}}) {
        if (partner[from] != kNoEnd || partner[to] != kNoEnd) continue;
        if (!bridged(EndAt(edges, from), EndAt(edges, to))) continue;
        partner[from] = to;
        partner[to] = from;
        line(from, to);
        break;
      }
    }
    ends.Add(edges[i].StartPoint, i);
    ends.Add(edges[i].EndPoint, i);
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Bridge& a, const Bridge& b) { return a.edge < b.edge; });
  return lines;
}

std::optional<std::vector<std::vector<Point3>>> ClosedLoops(const std::vector<EdgeHolder>& edges,
                                                            const std::vector<Bridge>& lines) {
  std::vector<std::size_t> partner(2 * edges.size(), kNoEnd);
  for (const Bridge& b : lines) {
    partner[b.fromEnd] = b.toEnd;
    partner[b.toEnd] = b.fromEnd;
  }
  const std::vector<std::size_t> loops = LoopOf(edges, partner);
  std::vector<std::vector<Point3>> points;
  std::vector<bool> walked(edges.size());
  for (std::size_t e = 0; e < edges.size(); ++e) {
    if (edges[e].IsDuplicate || walked[e]) continue;
    if (loops[e] == kNoLoop) return std::nullopt;
    // Around the loop: out of each edge at its far end, into the next at the end joined to it.
    std::vector<Point3>& loop = points.emplace_back();
    std::size_t in = 2 * e;
    do {
      const EdgeHolder& edge = edges[in / 2];
      walked[in / 2] = true;
      const std::size_t count = edge.Points.size() / 3;
      for (std::size_t n = 0; n < count; ++n) {
        loop.push_back(PointAt(edge.Points, 3 * (in % 2 == 0 ? n : count - 1 - n)));
      }
      in = partner[in ^ 1];
    } while (in != 2 * e);
  }
  return points;
}

double EvenOddArea(const std::vector<std::vector<Point3>>& loops,
                   const std::array<double, 9>& matrix) {
  struct Flat {
    std::vector<std::array<double, 2>> points;
    double area = 0;
    std::array<double, 4> box{};  // low u, low v, high u, high v
  };
  std::vector<Flat> flat;
  for (const auto& loop : loops) {
    Flat f;
    for (const Point3& p : loop) {
      std::array<double, 3> uv{};
      BMath::MatrixTimesVector(matrix, p, uv);
      f.points.push_back({uv[0], uv[1]});
    }
    if (f.points.empty()) continue;
    f.box = {f.points[0][0], f.points[0][1], f.points[0][0], f.points[0][1]};
    for (std::size_t n = 0; n < f.points.size(); ++n) {
      const auto& a = f.points[n];
      const auto& b = f.points[(n + 1) % f.points.size()];
      f.area += a[0] * b[1] - b[0] * a[1];
      f.box = {std::min(f.box[0], a[0]), std::min(f.box[1], a[1]), std::max(f.box[2], a[0]),
               std::max(f.box[3], a[1])};
    }
    f.area = std::abs(f.area) / 2;
    flat.push_back(std::move(f));
  }
  // Whether the point lies inside the loop, by the crossings of a ray towards growing u.
  const auto inside = [](const Flat& loop, const std::array<double, 2>& p) {
    if (p[0] < loop.box[0] || p[0] > loop.box[2] || p[1] < loop.box[1] || p[1] > loop.box[3])
      return false;
    bool in = false;
    for (std::size_t n = 0, m = loop.points.size() - 1; n < loop.points.size(); m = n++) {
      const auto& a = loop.points[n];
      const auto& b = loop.points[m];
      if ((a[1] > p[1]) != (b[1] > p[1]) &&
          p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0]) {
        in = !in;
      }
    }
    return in;
  };
  double total = 0;
  for (std::size_t i = 0; i < flat.size(); ++i) {
    int containing = 0;
    for (std::size_t k = 0; k < flat.size(); ++k) {
      if (k != i && flat[k].area > flat[i].area && inside(flat[k], flat[i].points[0])) ++containing;
    }
    total += containing % 2 == 1 ? -flat[i].area : flat[i].area;
  }
  return total;
}

bool ComputeSectionArea(ui::PageControls& window, std::int16_t& oRes) {
  const SectionInputs inputs{gElectrodeModel, gDatumPlane, gSavedInstance, false,
                             [&window](double total) { WriteAreaBox(window, total); }};
  return MeasureSection(inputs, oRes);
}

}  // namespace sparvo::GetAreaFunc
