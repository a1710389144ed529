/*
 * Binds the component, electrode and location pages to item attributes through three PageBinding
 * tables: LoadPage fills the controls from an item, and SavePage writes them back into either
 * Value or DefaultVal, each row choosing by machine whether it takes part. The electrode page adds
 * per-stage rules on top of its table. The quantity locks or opens a stage's fields, the orbit
 * type decides whether orbit size is editable, and the offset is derived from spark gap and orbit
 * size. The location load runs in a fixed order: name and burn depth from the placement first,
 * then the table, then the End C box's shown text is written back into the item.
 */
#include "pages/CommonPages.h"

#include <cmath>
#include <string>

#include "model/Globals.h"
#include "pages/FieldRules.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

using enum Load;
using enum Save;
using enum Machines;

// Rows stay one per line so they read against the page's field list. Columns: control, index,
// attribute, load, save into Value, save into DefaultVal, machines it loads for, machines it
// saves for.
// clang-format off
constexpr PageBinding kComponentPage[] = {
    {"txtComp",          1,        "",                  ItemName,        NotSaved,           NotSaved,           All,     All},
    {"txtComp",          2,        "",                  ItemName,        NotSaved,           NotSaved,           All,     All},
    {"cmbxCompMaterial", kNoIndex, "RAVODAV::MATERIAL", FillChooseEntry, ChosenEntryTrimmed, ChosenEntryTrimmed, NotAgie, NotAgie},
    {"txtComp",          0,        "RAVODAV::NOTE",     AsText,          TextTrimmed,        TextTrimmed,        All,     All},
    // The Mitsubishi component page saves the version.
    {"cmbxMTBSWP_Ver",   kNoIndex, "SPV::MTSB_EPX_VER", ChooseEntry,     NotSaved,           NotSaved,           All,     All},
};

// The four stages repeat one block of rows for indexes 1 to 4, while cmbxElMaterial index 0 is the
// electrode's own material. The quantity boxes store their text into Value but a 16-bit integer
// into DefaultVal.
constexpr PageBinding kElectrodePage[] = {
    {"txtElName",          kNoIndex, "",                       ItemName,     NotSaved,    NotSaved,    All,           All},
    {"cmbxElMaterial",     0,        "RAVODAV::MATERIAL",      ChooseEntry,  ChosenEntry, ChosenEntry, All,           All},
    // Stages 1-4. For "MITSUBISHI" the quantity boxes hold the holder numbers of its own page.
    {"txtElQuantity",      1,        "RAVODAV::QUANTITY_1",    AsText,       Text,        Integer16,   NotMitsubishi, NotMitsubishi},
    {"cmbxElOrbType",      1,        "RAVODAV::ORBIT_TYPE_1",  ChooseEntry,  ChosenEntry, ChosenEntry, All,           All},
    {"cmbxElMaterial",     1,        "RAVODAV::MATERIAL_1",    EntryOrTyped, TypedText,   TypedText,   All,           All},
    {"txtElOrbSize",       1,        "RAVODAV::ORBIT_VALUE_1", Fixed4,       Number,      Number,      All,           All},
    {"txtElSparkGap",      1,        "RAVODAV::SPARK_GAP_1",   Fixed4,       Number,      Number,      All,           All},
    {"txtElOffset",        1,        "RAVODAV::OFFSET_1",      Fixed4,       Number,      Number,      All,           All},
    {"txtElQuantity",      2,        "RAVODAV::QUANTITY_2",    AsText,       Text,        Integer16,   NotMitsubishi, NotMitsubishi},
    {"cmbxElOrbType",      2,        "RAVODAV::ORBIT_TYPE_2",  ChooseEntry,  ChosenEntry, ChosenEntry, All,           All},
    {"cmbxElMaterial",     2,        "RAVODAV::MATERIAL_2",    EntryOrTyped, TypedText,   TypedText,   All,           All},
    {"txtElOrbSize",       2,        "RAVODAV::ORBIT_VALUE_2", Fixed4,       Number,      Number,      All,           All},
    {"txtElSparkGap",      2,        "RAVODAV::SPARK_GAP_2",   Fixed4,       Number,      Number,      All,           All},
    {"txtElOffset",        2,        "RAVODAV::OFFSET_2",      Fixed4,       Number,      Number,      All,           All},
    {"txtElQuantity",      3,        "RAVODAV::QUANTITY_3",    AsText,       Text,        Integer16,   NotMitsubishi, NotMitsubishi},
    {"cmbxElOrbType",      3,        "RAVODAV::ORBIT_TYPE_3",  ChooseEntry,  ChosenEntry, ChosenEntry, All,           All},
    {"cmbxElMaterial",     3,        "RAVODAV::MATERIAL_3",    EntryOrTyped, TypedText,   TypedText,   All,           All},
    {"txtElOrbSize",       3,        "RAVODAV::ORBIT_VALUE_3", Fixed4,       Number,      Number,      All,           All},
    {"txtElSparkGap",      3,        "RAVODAV::SPARK_GAP_3",   Fixed4,       Number,      Number,      All,           All},
    {"txtElOffset",        3,        "RAVODAV::OFFSET_3",      Fixed4,       Number,      Number,      All,           All},
    {"txtElQuantity",      4,        "RAVODAV::QUANTITY_4",    AsText,       Text,        Integer16,   NotMitsubishi, NotMitsubishi},
    {"cmbxElOrbType",      4,        "RAVODAV::ORBIT_TYPE_4",  ChooseEntry,  ChosenEntry, ChosenEntry, All,           All},
    {"cmbxElMaterial",     4,        "RAVODAV::MATERIAL_4",    EntryOrTyped, TypedText,   TypedText,   All,           All},
    {"txtElOrbSize",       4,        "RAVODAV::ORBIT_VALUE_4", Fixed4,       Number,      Number,      All,           All},
    {"txtElSparkGap",      4,        "RAVODAV::SPARK_GAP_4",   Fixed4,       Number,      Number,      All,           All},
    {"txtElOffset",        4,        "RAVODAV::OFFSET_4",      Fixed4,       Number,      Number,      All,           All},
    {"txtElComment",       kNoIndex, "RAVODAV::EL_NOTE",       AsText,       TextTrimmed, TextTrimmed, All,           All},
    // The AGIE electrode page chooses the entry.
    {"cmbxAGEl_UnderSzTp", kNoIndex, "SPV::AGIE_UNDERSZ_TP",   FillOnly,     NotSaved,    NotSaved,    All,           All},
};

// Name and burn depth come from the placement: LoadBurnDepth. The End row shows the end the tree
// load took from the host, so both windows show one End and storing it never reads as a move.
constexpr PageBinding kLocationPage[] = {
    {"txtStartPos",          0,        "SPARVO::StartX",          Fixed4OrDefaultCopied, Number,            Number,            All,           All},
    {"txtStartPos",          1,        "SPARVO::StartY",          Fixed4OrDefaultCopied, Number,            Number,            All,           All},
    // The Mitsubishi page shows its own Z values here unless its output is the NC program.
    {"txtStartPos",          2,        "SPARVO::StartZ",          Fixed4,                NumberOrEmpty,     NumberOrEmpty,     NotMitsubishi, NotMitsubishiUnlessNc},
    {"txtStartPos",          3,        "SPARVO::StartCAng",       Fixed4OrDefault,       NumberUnlessEmpty, NumberUnlessEmpty, All,           All},
    {"txtEndPos",            0,        "SPARVO::EndX",            Fixed4,                NumberUnlessEmpty, NumberUnlessEmpty, All,           All},
    {"txtEndPos",            1,        "SPARVO::EndY",            Fixed4,                NumberUnlessEmpty, NumberUnlessEmpty, All,           All},
    {"txtEndPos",            2,        "SPARVO::EndZ",            Fixed4,                NumberUnlessEmpty, NumberUnlessEmpty, All,           NotMitsubishiUnlessNc},
    {"txtEndPos",            3,        "SPARVO::EndCAng",         AsText,                Number,            Number,            All,           All},
    // The AGIE location page chooses the entries, for every machine.
    {"cmbxAGEl_SpaceTrk",    kNoIndex, "SPV::AGIE_SPACETRK",      FillOnly,              NotSaved,          NotSaved,          All,           All},
    {"cmbxAGEl_OrbitTp",     kNoIndex, "SPV::AGIE_ORBIT_TP",      FillOnly,              NotSaved,          NotSaved,          All,           All},
    {"cmbxAGEl_TrajTp",      kNoIndex, "SPV::AGIE_TRAJTYPE",      FillOnly,              NotSaved,          NotSaved,          All,           All},
    {"cmbxAGEl_LowerShape",  kNoIndex, "SPV::AGIE_LOWERSHAPE",    FillOnly,              NotSaved,          NotSaved,          All,           All},
    {"cmbxAGEl_UpperShape",  kNoIndex, "SPV::AGIE_UPPERSHAPE",    FillOnly,              NotSaved,          NotSaved,          All,           All},
    {"cmbxAGEl_EscStrategy", kNoIndex, "SPV::AGIE_ESCAPE",        FillOnly,              NotSaved,          NotSaved,          All,           All},
    {"cmbxAGEl_WideningTp",  kNoIndex, "SPV::AGIE_WIDENINGTYPE",  FillOnly,              NotSaved,          NotSaved,          All,           All},
    {"cmbxAGEl_ShapeExeTp",  kNoIndex, "SPV::AGIE_SHAPEEXE_TYPE", FillOnly,              NotSaved,          NotSaved,          All,           All},
    {"cmbxAGEl_SpcTrkTp",    kNoIndex, "SPV::AGIE_SPCTRACKTYPE",  FillOnly,              NotSaved,          NotSaved,          All,           All},
};
// clang-format on

constexpr int kStages = 4;

// Always four decimals through the "0.0000" pattern, so 1.5 shows as "1.5000" and 2 as "2.0000".
std::string FormatFixed4(double value) {
  return Vb::Format(value, "0.0000");
}

// Empty when the item lacks the attribute or its value is not a number, so callers can tell a
// missing level from a zero one.
std::optional<double> NumberParam(const SPVItem& item, std::string_view attribute) {
  const auto parameter = item.Params->Find(attribute);
  if (!parameter || !IsNumberValue(parameter->Value)) return std::nullopt;
  return Vb::CDbl(parameter->Value);
}

// Does nothing when the item lacks the attribute; no parameter is ever created here.
void SetValue(SPVItem& item, std::string_view attribute, const std::string& text) {
  if (auto parameter = item.Params->Find(attribute)) parameter->Value = Variant(text);
}

// Top Z, Bottom Z and their difference, from the electrode's levels moved by the location's
// height over the burn origin; the AGIE erosion vector's Z is minus that depth.
void LoadBurnDepth(PageControls& controls, SPVItem& location, const SPVItem& electrode,
                   const LocationPlacement& placement) {
  // The shift stays 0 unless both origins are known; then it is the location origin's Z less the
  // burn origin's Z. For example, 12 and 2 give dz = 10.
  double dz = 0;
  if (placement.burnOrigin && placement.locationOrigin) {
    dz = (*placement.locationOrigin)[2] - (*placement.burnOrigin)[2];
  }
  // A missing or non-number level shows an empty box. Otherwise the level is moved by dz and
  // divided by gUnitFactor: with dz = 10, factor 1 and TOP_Z = 5, the box shows "15.0000".
  const auto level = [&](std::string_view attribute) -> std::string {
    const auto value = NumberParam(electrode, attribute);
    return value ? FormatFixed4((*value + dz) / gUnitFactor) : "";
  };
  const std::string top = level("RAVODAV::TOP_Z");
  const std::string bottom = level("RAVODAV::BOTTOM_Z");
  controls.SetText({"txtTopZ"}, top);
  controls.SetText({"txtBottomZ"}, bottom);
  std::string delta;
  std::string erosionZ;
  // Depth and erosion Z are set only when both levels show. Otherwise txtDelta and the trajectory
  // Z box are cleared, and the stored AGIE_TRAJPOS_Z is left as it was.
  if (!top.empty() && !bottom.empty()) {
    // Read back from the shown texts, so the depth is the difference of what the fields show.
    const double depth = Vb::CDbl(Variant(top)) - Vb::CDbl(Variant(bottom));
    delta = FormatFixed4(depth);
    // The erosion Z is the negated delta text read back. So top "15.0000" and bottom "3.5000" give
    // delta "11.5000" and erosion Z "-11.5000", and that text is both stored and shown.
    erosionZ = FormatFixed4(-Vb::CDbl(Variant(delta)));
    SetValue(location, "SPV::AGIE_TRAJPOS_Z", erosionZ);
  }
  controls.SetText({"txtDelta", 0}, delta);
  controls.SetText({"txtAGEl_TrajPos", 2}, erosionZ);
}

// End C shows unformatted and is stored as the text shown.
void LoadEndAngle(PageControls& controls, SPVItem& location) {
  // Runs after LoadPage, so it reads the End C box as the table loaded it (AsText) and stores
  // exactly that text as the item's value.
  SetValue(location, "SPARVO::EndCAng", controls.Text({"txtEndPos", 3}));
}

}  // namespace

std::span<const PageBinding> ComponentPage() {
  return kComponentPage;
}
std::span<const PageBinding> ElectrodePage() {
  return kElectrodePage;
}
std::span<const PageBinding> LocationPage() {
  return kLocationPage;
}

// The Init and Save functions always return true; their work is done by LoadPage and SavePage with
// this page's table.
bool InitCompFrame(PageControls& controls, SPVItem& component) {
  LoadPage(kComponentPage, controls, component, ContextOf(controls));
  return true;
}

bool SaveCompData(const PageControls& controls, SPVItem& component) {
  SavePage(kComponentPage, controls, component, ContextOf(controls), SaveInto::Value);
  return true;
}

bool SaveCompDefaults(const PageControls& controls, SPVItem& component) {
  SavePage(kComponentPage, controls, component, ContextOf(controls), SaveInto::DefaultVal);
  return true;
}

bool InitElecFrame(PageControls& controls, SPVItem& electrode) {
  LoadPage(kElectrodePage, controls, electrode, ContextOf(controls));
  // After the load, each stage's offset is recomputed from the spark gap and orbit size just
  // loaded, for stages 1 to kStages.
  for (int stage = 1; stage <= kStages; ++stage) UpdateElecOffset(controls, stage);
  return true;
}

bool SaveElecData(const PageControls& controls, SPVItem& electrode) {
  SavePage(kElectrodePage, controls, electrode, ContextOf(controls), SaveInto::Value);
  return true;
}

bool SaveElecDefaults(const PageControls& controls, SPVItem& electrode) {
  SavePage(kElectrodePage, controls, electrode, ContextOf(controls), SaveInto::DefaultVal);
  return true;
}

// Returns false only when a Mitsubishi holder number is refused. Text that is not a locale number
// leaves the stage open and is accepted unchanged.
bool ApplyElecQuantity(PageControls& controls, int stage) {
  const ControlRef quantityBox{"txtElQuantity", stage};
  const std::string text = controls.Text(quantityBox);
  bool accepted = true;
  bool open = true;
  if (IsLocaleNumber(text)) {
    // Rounded to the nearest whole number first, so 12.4 becomes 12, and the range check and the
    // message use the rounded value. A refused holder number shows the message, returns the focus
    // to the box and counts as 0. The check applies only while the box is visible.
    double quantity = std::nearbyint(Vb::CDbl(Variant(text)));
    // A Mitsubishi holder number is 0 (no holder) or 10-99.
    if (ChosenMachine(controls) == "MITSUBISHI" && quantity != 0 &&
        (quantity < 10 || quantity > 99) && controls.Visible(quantityBox)) {
      controls.Message(LoadLocalization::Text(kTextInvalidValue) + Vb::Format(quantity, "0"));
      controls.SetFocus(quantityBox);
      quantity = 0;
      accepted = false;
    }
    // Zero or a negative quantity closes the stage, including a refused Mitsubishi value, which
    // was reset to 0 above.
    open = quantity > 0;
  }
  const bool locked = !open;
  // A closed stage shows "0" in its quantity box and locks spark gap, orbit size and orbit type.
  // The material combo is locked with TabOrder::Keep rather than FollowLock.
  if (locked) controls.SetText(quantityBox, "0");
  controls.SetLocked({"txtElSparkGap", stage}, locked, TabOrder::FollowLock);
  // Orbit size is only locked here, never unlocked: when the stage opens, SetOrbitSizeState
  // decides it from the orbit type instead.
  if (locked) controls.SetLocked({"txtElOrbSize", stage}, true, TabOrder::FollowLock);
  controls.SetLocked({"cmbxElOrbType", stage}, locked, TabOrder::FollowLock);
  controls.SetLocked({"cmbxElMaterial", stage}, locked, TabOrder::Keep);
  controls.SetEnabled({"cmdOrbtTypEd", stage}, open);
  if (open) SetOrbitSizeState(controls, stage);
  return accepted;
}

// Orbit size is locked while the orbit type combo is locked or its selected entry is 0.
void SetOrbitSizeState(PageControls& controls, int stage) {
  const ControlRef orbitType{"cmbxElOrbType", stage};
  const bool locked = controls.Locked(orbitType) || controls.SelectedEntry(orbitType) == 0;
  controls.SetLocked({"txtElOrbSize", stage}, locked, TabOrder::FollowLock);
}

// Leaves the offset untouched when the spark gap fails ValidateNumericBox or is locked.
void UpdateElecOffset(PageControls& controls, int stage) {
  const ControlRef sparkGap{"txtElSparkGap", stage};
  const ControlRef orbitSize{"txtElOrbSize", stage};
  if (!ValidateNumericBox(controls, sparkGap, true) || controls.Locked(sparkGap)) return;
  const std::string gap = controls.Text(sparkGap);

  const ControlRef offset{"txtElOffset", stage};
  const std::string orbit = controls.Text(orbitSize);
  // An empty gap copies the orbit text as is. An empty or locked orbit size copies the gap.
  // Otherwise the two are added, so gap "0.1" and orbit "0.25" give "0.35". An orbit text that
  // TextBoxToDouble cannot read leaves the offset unchanged.
  if (gap.empty()) {
    controls.SetText(offset, orbit);
  } else if (Vb::Trim(orbit).empty() || controls.Locked(orbitSize)) {
    controls.SetText(offset, gap);
  } else if (const auto orbitValue = TextBoxToDouble(Vb::Trim(orbit))) {
    controls.SetText(offset, Vb::GeneralNumber(Vb::CDbl(Variant(gap)) + *orbitValue));
  }
}

bool InitLocData(PageControls& controls, SPVItem& location, const LocationPlacement& placement) {
  // The electrode is looked up by the location's parent name, and the name box shows
  // "parent:location".
  const SPVItem& electrode = ItemOf(location.ParentName);
  controls.SetText({"txtLocName"}, location.ParentName + ":" + location.ItemName);
  // Burn depth comes before LoadPage so that its AGIE trajectory Z is stored before the table
  // loads. LoadEndAngle comes after LoadPage because it reads the box the table fills.
  LoadBurnDepth(controls, location, electrode, placement);
  LoadPage(kLocationPage, controls, location, ContextOf(controls));
  LoadEndAngle(controls, location);
  return true;
}

// mitsubishiNc goes into the save context, where it decides the NotMitsubishiUnlessNc rows: StartZ
// and EndZ are saved for Mitsubishi only when its output is the NC program.
bool SaveLocData(const PageControls& controls, SPVItem& location, bool mitsubishiNc) {
  SavePage(kLocationPage, controls, location, ContextOf(controls, mitsubishiNc), SaveInto::Value);
  return true;
}

bool SaveLocDefaults(const PageControls& controls, SPVItem& location, bool mitsubishiNc) {
  SavePage(kLocationPage, controls, location, ContextOf(controls, mitsubishiNc),
           SaveInto::DefaultVal);
  return true;
}

}  // namespace sparvo::ui
