/*
 * Implements the AGIE page rules as free functions that read and set controls through
 * PageControls, with fixed tables driving most of them. The space-track presets and shape box rows
 * are indexed by list or option position, and the field-check rows are found by control name and
 * index. The click handlers and ShowPoint call MarkChanged after touching controls. ValidateField
 * runs a row's steps in order: machine, attribute present, numeric text, integer clamp, bound,
 * then either reformats the text or restores it from the item. FamilyNameLoading reports a counter
 * that each ScopedFamilyNameLoad raises for its lifetime, so loads may nest.
 */
#include "pages/AgieFields.h"

#include <string>

#include "model/Globals.h"
#include "model/ValueLookup.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

// Open: enabled with the window colour; closed: disabled with the button-face colour.
void SetOpen(PageControls& controls, ControlRef box, bool open) {
  controls.SetEnabled(box, open);
  // The lock follows the opposite of open, and the tab order follows the lock.
  controls.SetLocked(box, !open, TabOrder::FollowLock);
}

// The value index of the combo's text in the list; -1 without a list or an equal name.
int ValueIndexOf(const PageControls& controls, ControlRef combo,
                 const std::shared_ptr<ValueList>& list) {
  // Without a list, k and j in the click handlers read -1, which counts as neither a known type
  // nor index 0.
  if (!list) return -1;
  return Utils::GetValueIndexByName(Variant(controls.Text(combo)), list);
}

// Chooses a list position when the list has it; a shorter list keeps its choice.
void ChoosePosition(PageControls& controls, ControlRef combo, int position) {
  // For example, position 4 on a combo with three entries leaves the combo's current selection as
  // it is.
  if (position < static_cast<int>(controls.Entries(combo).size())) {
    controls.SelectEntry(combo, position);
  }
}

constexpr ControlRef kSpaceTrack{"cmbxAGEl_SpaceTrk"};
constexpr ControlRef kOrbitType{"cmbxAGEl_OrbitTp"};
constexpr ControlRef kLowerShape{"cmbxAGEl_LowerShape"};
constexpr ControlRef kUpperShape{"cmbxAGEl_UpperShape"};
constexpr ControlRef kEscape{"cmbxAGEl_EscStrategy"};
constexpr ControlRef kWidening{"cmbxAGEl_WideningTp"};
constexpr ControlRef kShapeExecution{"cmbxAGEl_ShapeExeTp"};
constexpr std::string_view kOrbitBox = "txtAGEl_Orbit";
// Index 5 of the orbit boxes, the same index as the SPV::AGIE_ESCAPE_ANGLE check row;
// SpaceTrackTypeClick writes 45 into it for every preset.
constexpr int kEscapeAngleBox = 5;

// The list positions a space-track type k = 1 to 4 presets, in the order they are chosen.
struct SpaceTrackPreset {
  int orbitType, lowerShape, upperShape, escape, widening, shapeExecution;
};
// Row k - 1 for value index k; SpaceTrackTypeClick reads it only after checking that k lies in 1
// to 4.
constexpr SpaceTrackPreset kSpaceTrackPresets[] = {
    {0, 0, 4, 0, 0, 0},  // k = 1
    {0, 1, 4, 0, 0, 0},  // k = 2
    {1, 0, 4, 0, 1, 0},  // k = 3
    {2, 0, 4, 0, 1, 0},  // k = 4
};

// Which cross-section boxes each shape has, in the order of the shape options.
struct ShapeBoxes {
  bool minAngle, a, b, area, d, faceHeight, fps;
};
// Indexed directly by the shape option. ElectrodeShapeClick guards the range, so an option outside
// 0 to 4 changes no box.
constexpr ShapeBoxes kShapeBoxes[] = {
    {false, true, true, true, true, false, false},     // "Cylindric"
    {true, true, true, true, true, true, true},        // "Standard"
    {true, true, true, true, false, false, false},     // "Fin"
    {true, true, true, true, true, true, false},       // "Point"
    {false, false, false, false, false, false, true},  // "Stamp"
};

// The same eight boxes that WearStepChange handles. Each box is restored from its own attribute
// when its text is refused.
constexpr WearStepBox kWearStepBoxes[] = {
    {"txtAGEl_WearFrst1", "SPV::AGIE_WEAR_FRSTSTP_1"},
    {"txtAGEl_WearFrst2", "SPV::AGIE_WEAR_FRSTSTP_2"},
    {"txtAGEl_WearFrst3", "SPV::AGIE_WEAR_FRSTSTP_3"},
    {"txtAGEl_WearFrst4", "SPV::AGIE_WEAR_FRSTSTP_4"},
    {"txtAGEl_WearLast1", "SPV::AGIE_WEAR_LASTSTP_1"},
    {"txtAGEl_WearLast2", "SPV::AGIE_WEAR_LASTSTP_2"},
    {"txtAGEl_WearLast3", "SPV::AGIE_WEAR_LASTSTP_3"},
    {"txtAGEl_WearLast4", "SPV::AGIE_WEAR_LASTSTP_4"},
};

using enum EmptyText;
using enum Bound;
using enum GoodFormat;
using enum ActsFor;
// Aliases are needed because `using enum GoodFormat` above already brings the bare names Fixed4
// and Count into scope for the format column.
constexpr DisplayFormat kStored = DisplayFormat::AsStored;
constexpr DisplayFormat kFixed4 = DisplayFormat::Fixed4;
constexpr DisplayFormat kCount = DisplayFormat::Count;

// Columns: control, index, attribute restored from, empty text, bound, format when good,
// restore format, machines it acts for.
// clang-format off
constexpr FieldCheck kFieldChecks[] = {
    // Workpiece page
    {"txtAGWP_DistRot",         kNoIndex, "SPV::AGIE_DIST_MEASURE_C",    Allowed, None,              Fixed4,    kFixed4, AnyMachine},
    {"txtAGWP_PoolLvl",         kNoIndex, "SPV::AGIE_BATH_HGT_Z",        Refused, NotBelowZero,      Fixed4,    kFixed4, AnyMachine},
    {"txtAGWP_RetLvlZ",         kNoIndex, "SPV::AGIE_RET_LEV_Z",         Refused, NotBelowZero,      Fixed4,    kFixed4, AnyMachine},
    {"txtAGWP_WrkPcsNum",       kNoIndex, "SPV::AGIE_NO_WRK_PIECE",      Refused, AboveZero,         Count,     kCount,  AnyMachine},
    // Electrode page
    {"txtAGEl_CrossSecMinAngl", kNoIndex, "SPV::AGIE_MIN_ANG",           Allowed, None,              Fixed4,    kFixed4, AnyMachine},
    {"txtAGEl_CrossSecA",       kNoIndex, "SPV::AGIE_SEC_A",             Allowed, None,              Fixed4,    kFixed4, AnyMachine},
    {"txtAGEl_CrossSecB",       kNoIndex, "SPV::AGIE_SEC_B",             Allowed, None,              Fixed4,    kFixed4, AnyMachine},
    {"txtAGEl_CrossSecD",       kNoIndex, "SPV::AGIE_DIAM",              Allowed, None,              Fixed4,    kFixed4, AnyMachine},
    {"txtAGEl_CrossSecHgt",     kNoIndex, "SPV::AGIE_FACE_HGT",          Refused, NotBelowZero,      Fixed4,    kFixed4, AnyMachine},
    {"txtAGEl_CrossSecFps",     kNoIndex, "SPV::AGIE_FPS",               Refused, NotBelowZero,      Fixed4,    kFixed4, AnyMachine},
    // Location page; box 6 of the orbit boxes, the machining name, is free text
    {"txtAGEl_TrajPos",         0,        "SPV::AGIE_TRAJPOS_X",         Allowed, None,              Fixed4,    kFixed4, AnyMachine},
    {"txtAGEl_TrajPos",         1,        "SPV::AGIE_TRAJPOS_Y",         Allowed, None,              Fixed4,    kFixed4, AnyMachine},
    {"txtAGEl_TrajPos",         2,        "SPV::AGIE_TRAJPOS_Z",         Allowed, None,              Fixed4,    kFixed4, AnyMachine},
    {"txtAGEl_DelZUp",          kNoIndex, "SPV::AGIE_DEL_Z_UP",          Refused, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_PoolLvl",         kNoIndex, "SPV::AGIE_BATH_HGT_Z",        Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_Priority",        kNoIndex, "SPV::AGIE_PRIORITY",          Refused, WholeNotBelowZero, Integer32, kCount,  AgieOnly},
    {"txtAGEl_Orbit",           0,        "SPV::AGIE_ORBIT_RAD_START",   Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_Orbit",           1,        "SPV::AGIE_ORBIT_RAD_END",     Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_Orbit",           2,        "SPV::AGIE_ORBIT_ANGLE_START", Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_Orbit",           3,        "SPV::AGIE_ORBIT_ANGLE_END",   Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_Orbit",           4,        "SPV::AGIE_MACRO_TYPE",        Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_Orbit",           5,        "SPV::AGIE_ESCAPE_ANGLE",      Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_Orbit",           7,        "SPV::AGIE_ORBIT_A0",          Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_Orbit",           8,        "SPV::AGIE_ORBIT_A",           Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_Orbit",           9,        "SPV::AGIE_ORBIT_B",           Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    {"txtAGEl_Orbit",           10,       "SPV::AGIE_FREE_STAR_ANGLE",   Allowed, None,              Fixed4,    kFixed4, AgieOnly},
    // An empty count is taken, like the empty boxes beside it.
    {"txtAGEl_Orbit",           11,       "SPV::AGIE_FREE_STAR_PTS",     Allowed, FreeStarPoints,    Fixed4,    kStored, AgieOnly},
};
// clang-format on

int gFamilyNameLoads = 0;

std::string FormatFixed4(double value) {
  return Vb::Format(value, "0.0000");
}

// Fills the three boxes {boxes, 0..2} with x, y and z divided by factor. Without a point, all
// three boxes are emptied.
void ShowPoint(PageControls& controls, std::string_view boxes, const PickedPoint& point,
               double factor) {
  for (int axis = 0; axis < 3; ++axis) {
    std::string text;
    if (point) {
      double value = (*point)[static_cast<std::size_t>(axis)] / factor;
      // Dividing 0 by a negative factor gives -0.0, which would be formatted with a minus sign.
      if (value == 0) value = 0;  // no "-0.0000"
      text = FormatFixed4(value);
    }
    controls.SetText({boxes, axis}, text);
  }
  MarkChanged(controls);
}

std::string GoodText(const std::string& text, GoodFormat format) {
  switch (format) {
    case GoodFormat::Fixed4:
      return Vb::Format(Variant(text), "0.0000");
    case GoodFormat::Count:
      return Vb::Format(Variant(text), "#");
    case GoodFormat::Integer32:
      // Converted to a whole number through CLng, then back to text.
      return Vb::CStr(Variant(Vb::CLng(Variant(text))));
  }
  // Reached only for a value outside the three enumerators; the text is then kept unchanged.
  return text;
}

// The bound's message, or 0 when the text keeps it.
std::int32_t BoundMessage(Bound bound, const std::string& text) {
  // Text that is not a number in the current locale reads as 0. An empty text therefore fails
  // AboveZero, which is why FreeStarPoints tests for empty text itself.
  const double value = IsLocaleNumber(text) ? Vb::CDbl(Variant(text)) : 0.0;
  switch (bound) {
    case Bound::None:
      return 0;
    case Bound::NotBelowZero:
      return value < 0 ? kTextNotBelowZero : 0;
    case Bound::AboveZero:
      return value <= 0 ? kTextAboveZero : 0;
    case Bound::WholeNotBelowZero:
      // Judged on the CInt form of the text rather than on value.
      return Vb::CInt(Variant(text)) < 0 ? kTextNotBelowZero : 0;
    case Bound::FreeStarPoints:
      // "2" and "11" get text 4787, while "" and "7" pass.
      return !text.empty() && (value < 3 || value > 10) ? kTextFreeStarPoints : 0;
  }
  return 0;
}

}  // namespace

void PoolLiquidClick(PageControls& controls, Bath bath, int option) {
  const bool workpiece = bath == Bath::Workpiece;
  const std::string_view origins = workpiece ? "optAGWP_PoolFrom" : "optAGEl_PoolFrom";
  const bool liquid = option != 0;
  // The three origin options are indexed 0 to 2 under one name.
  for (int origin = 0; origin < 3; ++origin) controls.SetEnabled({origins, origin}, liquid);
  controls.SetEnabled({workpiece ? "txtAGWP_PoolLvl" : "txtAGEl_PoolLvl"}, liquid);
  MarkChanged(controls);
}

void ElectrodeShapeClick(PageControls& controls, int option) {
  // The picture list is 1-based, so option 0 shows picture 1; the picture is set even for an
  // option with no row in kShapeBoxes.
  controls.ShowPicture({"imgCrossSec"}, "ImgLstCrossSec", option + 1);
  if (option >= 0 && option < static_cast<int>(std::size(kShapeBoxes))) {
    const ShapeBoxes& shape = kShapeBoxes[option];
    controls.SetEnabled({"txtAGEl_CrossSecMinAngl"}, shape.minAngle);
    controls.SetEnabled({"txtAGEl_CrossSecA"}, shape.a);
    controls.SetEnabled({"txtAGEl_CrossSecB"}, shape.b);
    controls.SetEnabled({"txtAGEl_CrossSecArea"}, shape.area);
    controls.SetEnabled({"txtAGEl_CrossSecD"}, shape.d);
    controls.SetEnabled({"txtAGEl_CrossSecHgt"}, shape.faceHeight);
    controls.SetEnabled({"txtAGEl_CrossSecFps"}, shape.fps);
  }
  MarkChanged(controls);
}

void WearOptionClick(PageControls& controls, int partition) {
  const std::string number = std::to_string(partition);
  const std::string options = "optAGEl_Wear" + number;
  const std::string first = "txtAGEl_WearFrst" + number;
  const std::string last = "txtAGEl_WearLast" + number;
  // Option position 2 opens only the first-n box and 3 only the last-n box; any other position
  // closes both boxes.
  const int chosen = controls.SelectedOption(options);
  SetOpen(controls, {first}, chosen == 2);
  SetOpen(controls, {last}, chosen == 3);
  MarkChanged(controls);
}

std::span<const WearStepBox> WearStepBoxes() {
  return kWearStepBoxes;
}

void WearStepChange(PageControls& controls, const WearStepBox& box, const SPVItem& electrode) {
  const ControlRef control{box.box};
  // Empty text is accepted. Accepted text is then clamped, and the box is rewritten only when the
  // clamp changed it.
  if (ValidateNumericBox(controls, control, true)) {
    const std::string text = controls.Text(control);
    const std::string clamped = SetStrToInt(text);
    if (clamped != text) controls.SetText(control, clamped);
    return;
  }
  // Refused text gives way to the electrode's stored value, shown as stored.
  controls.SetText(control, RestoreText(electrode, box.attribute, DisplayFormat::AsStored));
}

void SpaceTrackTypeClick(PageControls& controls, const std::shared_ptr<ValueList>& types) {
  MarkChanged(controls);
  // k is the value index of the type's text in the list. It is -1 when the text matches no name,
  // and that counts as active below.
  const int k = ValueIndexOf(controls, {"cmbxAGEl_SpcTrkTp"}, types);
  ChoosePosition(controls, kSpaceTrack, k == 0 ? 0 : 1);
  const bool active = k != 0;
  for (ControlRef combo :
       {kOrbitType, kLowerShape, kUpperShape, kEscape, kWidening, kShapeExecution}) {
    controls.SetEnabled(combo, active);
  }
  // Orbit boxes 4 and 6 are not touched here; box 6 holds the free-text machining name.
  for (int box : {0, 1, 2, 3, 5, 7, 8, 9}) controls.SetEnabled({kOrbitBox, box}, active);
  // Boxes 10 and 11 are the free-star angle and point count, which only type 4 opens.
  for (int box : {10, 11}) controls.SetEnabled({kOrbitBox, box}, k == 4);
  // For k = 0 or -1 the combos keep their choices, and no preset or escape angle is written.
  if (k < 1 || k > 4) return;
  const SpaceTrackPreset& preset = kSpaceTrackPresets[k - 1];
  ChoosePosition(controls, kOrbitType, preset.orbitType);
  ChoosePosition(controls, kLowerShape, preset.lowerShape);
  ChoosePosition(controls, kUpperShape, preset.upperShape);
  ChoosePosition(controls, kEscape, preset.escape);
  ChoosePosition(controls, kWidening, preset.widening);
  ChoosePosition(controls, kShapeExecution, preset.shapeExecution);
  controls.SetText({kOrbitBox, kEscapeAngleBox}, FormatFixed4(45));
}

void OrbitTypeClick(PageControls& controls, const std::shared_ptr<ValueList>& types) {
  // Only the lock colour of the orbit boxes changes here, so this works together with
  // SpaceTrackTypeClick, which sets whether the boxes are enabled.
  const int j = ValueIndexOf(controls, kOrbitType, types);
  const ControlRef circle{"frmOrbitType", 0};
  const ControlRef rectangle{"frmOrbitType", 1};
  // Box colours only: whether a box takes input is the space-track type's.
  const auto colour = [&](std::initializer_list<int> boxes, bool open) {
    for (int box : boxes) controls.SetLocked({kOrbitBox, box}, !open, TabOrder::FollowLock);
  };
  // j = 0 gives the circle and its boxes 0 to 3; j = 1 gives the rectangle and boxes 7 to 9. Any
  // other j, including -1, takes the else branch.
  if (j == 0) {
    controls.SetEnabled(circle, true);
    controls.SetVisible(circle, true);
    colour({0, 1, 2, 3}, true);
    controls.SetVisible(rectangle, false);
  } else if (j == 1) {
    controls.SetVisible(circle, false);
    controls.SetEnabled(rectangle, true);
    controls.SetVisible(rectangle, true);
    colour({7, 8, 9}, true);
  } else {
    // The two frames share one place: the circle frame stands for a type that is neither, so
    // they are never drawn over each other.
    controls.SetEnabled(circle, false);
    controls.SetVisible(circle, true);
    controls.SetEnabled(rectangle, false);
    controls.SetVisible(rectangle, false);
    colour({0, 1, 2, 3, 7, 8, 9}, false);
  }
  MarkChanged(controls);
}

void TrajectoryTypeClick(PageControls& controls) {
  // An exact text compare, so any other spelling of the type counts as not linear.
  const bool linear = controls.Text({"cmbxAGEl_TrajTp"}) == "Linear";
  controls.SetEnabled({"frmTrajType"}, linear);
  for (int axis = 0; axis < 3; ++axis) {
    controls.SetLocked({"txtAGEl_TrajPos", axis}, !linear, TabOrder::FollowLock);
  }
  MarkChanged(controls);
}

void RenameMachiningNames(const SPVItem& electrode, std::string_view familyName) {
  // The number advances for each relation, even one whose item is missing or lacks
  // SPV::AGIE_MACH_NAME. With relations A, a missing item, and C under family "F", A becomes "F_1"
  // and C becomes "F_3".
  int number = 0;
  for (const auto& child : *electrode.Relations) {
    ++number;
    const auto location = gItems->Find(child->ItemName);
    if (!location) continue;
    if (const auto name = location->Params->Find("SPV::AGIE_MACH_NAME")) {
      name->Value = Variant(std::string(familyName) + "_" + std::to_string(number));
    }
  }
}

bool FamilyNameLoading() {
  // True while at least one ScopedFamilyNameLoad is alive; nested scopes keep it true until the
  // outermost one ends.
  return gFamilyNameLoads > 0;
}

ScopedFamilyNameLoad::ScopedFamilyNameLoad() {
  // Paired with the decrement in the destructor, so the count returns to its old value when the
  // scope exits, even by an exception.
  ++gFamilyNameLoads;
}

ScopedFamilyNameLoad::~ScopedFamilyNameLoad() {
  --gFamilyNameLoads;
}

void ShowPickedCorner(PageControls& controls, const PickedPoint& point, double unitFactor) {
  ShowPoint(controls, "txtAGWP_Corner", point, unitFactor);
}

void ShowPickedMeasuringPoint(PageControls& controls, const PickedPoint& point, double unitFactor) {
  // The boxes hold the way from the measuring point to the origin: minus the point.
  ShowPoint(controls, "txtAGWP_Dist", point, -unitFactor);
}

std::span<const FieldCheck> AgieFieldChecks() {
  return kFieldChecks;
}

const FieldCheck* FindFieldCheck(std::string_view control, int index) {
  for (const FieldCheck& check : kFieldChecks) {
    // Single boxes match through kNoIndex, and box arrays through their index. The first matching
    // row is returned.
    if (check.control == control && check.index == index) return &check;
  }
  return nullptr;
}

bool ValidateField(PageControls& controls, const FieldCheck& check, const SPVItem& item) {
  // A check that acts for AGIE only does not run under another machine: it neither cancels nor
  // reformats.
  if (check.actsFor == ActsFor::AgieOnly && ChosenMachine(controls) != "AGIE (WINSTAT)") {
    return false;
  }
  // A field the node has no attribute for stores nothing: there is nothing to check it against
  // nor to restore it from.
  if (!item.Params->Find(check.attribute)) return false;
  const ControlRef box{check.control, check.index};
  // cancel becomes true when the box holds no number, or holds empty text that the row refuses.
  bool cancel = !ValidateNumericBox(controls, box, check.empty == EmptyText::Allowed);
  // What was typed, trimmed: a count that is no number is out of its range as well.
  const std::string typed = controls.Text(box);
  if (!cancel && check.bound == Bound::WholeNotBelowZero) {
    // The clamp runs only on accepted text, and text is then read back so the bound sees the
    // clamped form.
    controls.SetText(box, SetStrToInt(typed));
  }
  const std::string text = controls.Text(box);
  // FreeStarPoints is checked even after a refusal, on the typed text. A non-empty non-number
  // reads as 0, below 3, so it also gets text 4787.
  if (check.bound == Bound::FreeStarPoints || !cancel) {
    if (const std::int32_t message = BoundMessage(check.bound, cancel ? typed : text)) {
      controls.Message(LoadLocalization::Text(message));
      cancel = true;
    }
  }
  if (!cancel) {
    // For example, "1.5" in a Fixed4 row becomes "1.5000". The box is rewritten only when the
    // formatted text differs.
    const std::string good = GoodText(text, check.format);
    if (good != text) controls.SetText(box, good);
    return false;
  }
  // On any refusal, the stored attribute value replaces the text in the row's restore format, and
  // true tells the caller to cancel the Validate event.
  controls.SetText(box, RestoreText(item, check.attribute, check.restore));
  return true;
}

}  // namespace sparvo::ui
