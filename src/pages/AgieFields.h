#pragma once

// The field rules of the "AGIE (WINSTAT)" pages as plain functions over the page controls: the
// options that open and close their dependent boxes, the space-track presets, the orbit and
// erosion-vector frames, the wear step boxes, the family name that names the locations'
// machinings, the picked points and the validators. The window joins them to the events.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "model/ItemModel.h"
#include "pages/FieldRules.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

// The two bath frames: the workpiece page's and the location page's.
enum class Bath { Workpiece, Location };

// A bath liquid option chosen: the origin options and the level box are open with liquid
// (option 1) and closed without (option 0).
void PoolLiquidClick(PageControls& controls, Bath bath, int option);

// An electrode shape option chosen (0 "Cylindric" to 4 "Stamp"): its picture and the cross-section
// boxes that the shape has.
void ElectrodeShapeClick(PageControls& controls, int option);

// A wear partition's (1-4) option chosen: "Active: first n" opens its first-n box, "Active: last
// n" its last-n box; the other box, and both for any other option, are closed.
void WearOptionClick(PageControls& controls, int partition);

// The wear step boxes txtAGEl_WearFrst1-4 and txtAGEl_WearLast1-4 and their attributes.
struct WearStepBox {
  std::string_view box;
  std::string_view attribute;
};
std::span<const WearStepBox> WearStepBoxes();
// A wear step box changed: a number (or nothing) is held to plus or minus 32000; any other text
// shows text 4501 and gives way to the electrode's stored value.
void WearStepChange(PageControls& controls, const WearStepBox& box, const SPVItem& electrode);

// The space-track type chosen: the space track, the advanced combos and orbit boxes by its
// value index k in the list, and for k = 1 to 4 the presets.
void SpaceTrackTypeClick(PageControls& controls, const std::shared_ptr<ValueList>& types);
// The orbit type chosen: the circle orbit for value index 0, the rectangle for 1, neither else.
void OrbitTypeClick(PageControls& controls, const std::shared_ptr<ValueList>& types);
// The erosion vector is open for the trajectory type "Linear" only.
void TrajectoryTypeClick(PageControls& controls);

// The family name typed: every location of the electrode, in its order, gets the machining
// name of the family name, "_" and its running number from 1.
void RenameMachiningNames(const SPVItem& electrode, std::string_view familyName);
// True while an electrode page loads: the family name it shows renames nothing.
bool FamilyNameLoading();
class ScopedFamilyNameLoad {
 public:
  ScopedFamilyNameLoad();
  ~ScopedFamilyNameLoad();
  ScopedFamilyNameLoad(const ScopedFamilyNameLoad&) = delete;
  ScopedFamilyNameLoad& operator=(const ScopedFamilyNameLoad&) = delete;
};

// A point picked in the model, in the host's units; nothing when the pick ended without one.
using PickedPoint = std::optional<std::array<double, 3>>;
// The front lower left corner: the point divided by the unit factor; empty boxes without one.
void ShowPickedCorner(PageControls& controls, const PickedPoint& point, double unitFactor);
// The distance from the measuring point to the origin point: minus the point.
void ShowPickedMeasuringPoint(PageControls& controls, const PickedPoint& point, double unitFactor);

// The validators: one row per box.
enum class EmptyText { Allowed, Refused };
enum class Bound {
  None,
  NotBelowZero,       // text 4520 below 0
  AboveZero,          // text 4521 at 0 or below
  WholeNotBelowZero,  // the integer clamp first, then text 4520 when its 16-bit form is below 0
  FreeStarPoints,     // text 4787 outside 3 to 10
};
enum class GoodFormat { Fixed4, Count, Integer32 };
enum class ActsFor { AnyMachine, AgieOnly };
struct FieldCheck {
  std::string_view control;
  int index;
  std::string_view attribute;
  EmptyText empty;
  Bound bound;
  GoodFormat format;
  DisplayFormat restore;
  ActsFor actsFor;
};
std::span<const FieldCheck> AgieFieldChecks();
// The row of the box; nullptr for one without a check.
const FieldCheck* FindFieldCheck(std::string_view control, int index);
// Runs the check on its box: a refusal shows its message(s) and puts the stored value of the
// item back, in the row's restore format. True when the Validate event is to be cancelled.
bool ValidateField(PageControls& controls, const FieldCheck& check, const SPVItem& item);

}  // namespace sparvo::ui
