#pragma once

// The cross-section of the current electrode in a picked datum plane, built from the host's
// procedures: the faces cut by the plane, the curves sampled and drawn into a sketch (repeated
// curves left out, small gaps bridged), the sketch's bounded faces measured, and faces nested in
// an odd number of larger faces taken as holes. The area goes into the shown machine page's area
// box.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/HostInterfaces.h"
#include "pages/PageControls.h"

namespace sparvo {
class PickToolStage1;
class PickToolStage2;
}  // namespace sparvo

namespace sparvo::GetAreaFunc {

// What one run of the area guide holds; a single set, emptied by ReleaseGuideObjects.
inline std::shared_ptr<IZorSuite> gSuite;  // "ZorESuite.ZorSuite"
inline std::shared_ptr<PickToolStage1> gStage1;
inline std::shared_ptr<PickToolStage2> gStage2;
inline std::shared_ptr<IZorToolStack> gToolStack;     // the active document's
inline std::shared_ptr<IZorToolHelper> gToolHelper1;  // given to stage 1 when it was pushed
inline std::shared_ptr<IZorToolHelper> gToolHelper2;
inline std::shared_ptr<FeatureGuide> gGuide;
// What the area guide holds for a computation.
inline std::shared_ptr<IZorModel> gElectrodeModel;    // also its entity query and procedure factory
inline std::shared_ptr<IZorEntity> gDatumPlane;       // also an IZorDatumPlane
inline std::shared_ptr<IZorInstance> gSavedInstance;  // active when the guide started; kept
// Everything above empty, as when the add-in is loaded.
void ResetAreaGlobals();

// OK of the guide becomes pressable once a datum plane is held; nothing disables it again.
void EnableGuideOk();
// Makes the assembly's first instance whose model is named as the electrode (whole names, any
// letter case, neither trimmed) the active one and its model the electrode model. Without a match
// nothing changes: no model is measured until the user picks a face of the electrode.
void ActivateCurrentElectrode(const std::string& electrodeName);
// Drops what the run holds, in this order: gSuite, the stages, the tool stack, the helpers, the
// guide, the plane and the model; gSavedInstance stays.
void ReleaseGuideObjects();

// The answers a failure question hands back, as the message box codes them.
inline constexpr std::int16_t kAnswerYes = 6;
inline constexpr std::int16_t kAnswerNo = 7;

using Point3 = std::array<double, 3>;

// One bounded face of the section and its area in the model's units squared.
struct EntityArea {
  double Area = 0.0;
  std::shared_ptr<IZorEntity> Ent;
};

// One intersection curve as sample points.
struct EdgeHolder {
  bool IsDuplicate = false;
  Point3 EndPoint{};
  Point3 StartPoint{};
  std::vector<double> Points;  // x0, y0, z0, x1, ... from the curve's start to its end
};

// Largest area first; equal areas keep their order.
void BubbleSortByArea(std::vector<EntityArea>& iArray);
// 0.01 <= distance < 0.03: ends close enough to bridge, not so close that they already meet.
bool IsAlmostSamePoint(const Point3& iPoint1, const Point3& iPoint2);
// Every sample point of the short edge lies on the long one.
bool isEdgesOverlapping(const EdgeHolder& iShortEdge, const EdgeHolder& iLongEdge);
// Some sample point of the edge is closer than 0.03 to the point.
bool isPointOnEdge(const EdgeHolder& iEdge, const Point3& iPoint);

// What one measurement works on and where its area goes.
struct SectionInputs {
  std::shared_ptr<IZorModel> model;    // the electrode's part model
  std::shared_ptr<IZorEntity>& plane;  // the datum plane; the sketcher may hand back another
  std::shared_ptr<IZorInstance> savedInstance;  // made active again at the end
  bool bridgeMeetingEnds;  // ends closer than 0.01, down to ends that meet, are bridged too
  std::function<void(double total)> write;  // the area in the model's units squared
};
// The section of the model in the plane, handed to `write`; false after a failure, whose
// Yes/No answer is in oRes. The procedures it executed are deleted and the saved instance is
// made active on every path.
bool MeasureSection(const SectionInputs& inputs, std::int16_t& oRes);

// Ends closer than 0.01 meet: before anything else each end is joined to the nearest end that
// meets it, the closest pairs first, and the joined edges make loops. Marks, for each edge in
// order, the earlier edges it repeats and the edge itself when it repeats an earlier one (a
// mark stays); two edges that both lie on closed loops never repeat each other, unless they are
// the same curve.
void MarkDuplicateEdges(std::vector<EdgeHolder>& edges);
// A short line drawn after edge `edge` from an earlier edge's end (or its own) to one of its
// ends. Ends are numbered 2e for edge e's start and 2e + 1 for its end.
struct Bridge {
  std::size_t edge;
  Point3 from, to;
  std::size_t fromEnd, toEnd;
};
// The lines that close the gaps between the ends of the edges that are no duplicates, ordered
// by edge: first a join of each pair of ends that meet (closer than 0.01, the closest pairs
// first), then between ends left free one bridge to each earlier edge with a pair of ends close
// enough (0.01 to 0.03, or below 0.03 with meetingEnds), the first pair of start-start,
// start-end, end-start, end-end that is. An end takes one line at most.
std::vector<Bridge> FindBridges(const std::vector<EdgeHolder>& edges, bool meetingEnds);
// The loops that the edges that are no duplicates make with the lines, each as its points in
// order; nothing when one of those edges lies on no closed loop.
std::optional<std::vector<std::vector<Point3>>> ClosedLoops(const std::vector<EdgeHolder>& edges,
                                                            const std::vector<Bridge>& lines);
// The area of the loops in the plane whose first two axes are the first two rows of the
// matrix: each loop's area, taken away when it lies inside an odd number of larger loops.
double EvenOddArea(const std::vector<std::vector<Point3>>& loops,
                   const std::array<double, 9>& matrix);

// Measures the section of gElectrodeModel in gDatumPlane and writes it, formatted "0.0000", into
// the AGIE or the Ingersoll area box of the window by the chosen machine (the AGIE box in
// hundreds of the model's square units when the document is in millimetres); other machines get
// the area computed and written nowhere. False after a failure, whose Yes/No question's answer is
// in oRes (otherwise oRes is untouched). Every procedure it executed is deleted again and the
// saved instance made active, on every path; a host error outside the handled steps is a failure
// too.
bool ComputeSectionArea(ui::PageControls& window, std::int16_t& oRes);

}  // namespace sparvo::GetAreaFunc
