/*
 * Binds the AGIE workpiece, electrode and advanced location pages to their item attributes through
 * three PageBinding tables that LoadPage and SavePage run, and adds the steps the tables cannot
 * express. Each Init function loads its table and then re-runs the option and list rules that a
 * load sets without raising their events. Each Save function runs the same table into either Value
 * or DefaultVal. The workpiece page keeps one measured box in file-level state and reuses it while
 * the same component parameter list is alive. The location page loads in two parts around the
 * space-track type rule and fills its bath options from the location, else from the component.
 */
#include "pages/AgiePages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/Globals.h"
#include "pages/AgieFields.h"
#include "pages/FieldRules.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

using enum Load;
using enum Save;
using enum Machines;

// Rows stay one per line so they read against the page's field list. Columns: control, index
// (an option group's: its number of options), attribute, load, save into Value, save into
// DefaultVal, machines it loads for, machines it saves for.
// clang-format off
constexpr PageBinding kAgieCompPage[] = {
    {"cmbxCompMaterial",  kNoIndex, "SPV::AGIE_MATERIAL",        FillChooseEntryReported, ChosenEntryTrimmed, ChosenEntryTrimmed, All, All},
    {"cmbxAGWP_QltyTrgt", kNoIndex, "SPV::AGIE_QLT_TRG",         ChooseEntry,             ChosenEntryTrimmed, ChosenEntryTrimmed, All, All},
    {"txtAGWP_Dist",      0,        "SPV::AGIE_DIST_MEASURE_X",  AsText,                  Fixed4Text,         Fixed4Text,         All, All},
    {"txtAGWP_Dist",      1,        "SPV::AGIE_DIST_MEASURE_Y",  AsText,                  Fixed4Text,         Fixed4Text,         All, All},
    {"txtAGWP_Dist",      2,        "SPV::AGIE_DIST_MEASURE_Z",  AsText,                  Fixed4Text,         Fixed4Text,         All, All},
    {"txtAGWP_DistRot",   kNoIndex, "SPV::AGIE_DIST_MEASURE_C",  AsText,                  Fixed4Text,         Fixed4Text,         All, All},
    // The measured workpiece box replaces these three: ShowWorkpieceBox.
    {"txtAGWP_Dim",       0,        "SPV::AGIE_WRK_PIECE_DIM_X", Fixed4,                  Fixed4Text,         Fixed4Text,         All, All},
    {"txtAGWP_Dim",       1,        "SPV::AGIE_WRK_PIECE_DIM_Y", Fixed4,                  Fixed4Text,         Fixed4Text,         All, All},
    {"txtAGWP_Dim",       2,        "SPV::AGIE_WRK_PIECE_DIM_Z", Fixed4,                  Fixed4Text,         Fixed4Text,         All, All},
    {"txtAGWP_Corner",    0,        "SPV::AGIE_FR_COORD_X",      AsText,                  Fixed4Text,         Fixed4Text,         All, All},
    {"txtAGWP_Corner",    1,        "SPV::AGIE_FR_COORD_Y",      AsText,                  Fixed4Text,         Fixed4Text,         All, All},
    {"txtAGWP_Corner",    2,        "SPV::AGIE_FR_COORD_Z",      AsText,                  Fixed4Text,         Fixed4Text,         All, All},
    {"txtAGWP_RetLvlZ",   kNoIndex, "SPV::AGIE_RET_LEV_Z",       Fixed4,                  Fixed4Text,         Fixed4Text,         All, All},
    {"optAGWP_RetLvl",    2,        "SPV::AGIE_RET_LEV",         OptionCodeFrom1,         OptionCode1,        OptionCode1,        All, All},
    {"optAGWP_PoolLiq",   2,        "SPV::AGIE_BATH_POOL",       OptionCodeFrom0,         OptionCode0,        OptionCode0,        All, All},
    {"optAGWP_PoolFrom",  3,        "SPV::AGIE_BATH_HGT_REL",    OptionCodeFrom1,         OptionCode1,        OptionCode1,        All, All},
    {"txtAGWP_PoolLvl",   kNoIndex, "SPV::AGIE_BATH_HGT_Z",      Fixed4,                  Fixed4Text,         Fixed4Text,         All, All},
    {"txtAGWP_WrkPcsNum", kNoIndex, "SPV::AGIE_NO_WRK_PIECE",    AsText,                  Text,               Text,               All, All},
};

// The txtAGEl_Dist array gathers the workpiece page's X, Y, Z and rotation distances (txtAGWP_Dist
// 0 to 2 and txtAGWP_DistRot) under indexes 0 to 3. Both of its save columns are NotSaved, so
// nothing typed there reaches the electrode item. The option groups have 5 shapes and 4 choices
// for each wear group.
constexpr PageBinding kAgieElecPage[] = {
    // The component's measuring distance, shown only: the workpiece page owns it.
    {"txtAGEl_Dist",            0,        "SPV::AGIE_DIST_MEASURE_X", ComponentFixed4, NotSaved,    NotSaved,    All, All},
    {"txtAGEl_Dist",            1,        "SPV::AGIE_DIST_MEASURE_Y", ComponentFixed4, NotSaved,    NotSaved,    All, All},
    {"txtAGEl_Dist",            2,        "SPV::AGIE_DIST_MEASURE_Z", ComponentFixed4, NotSaved,    NotSaved,    All, All},
    {"txtAGEl_Dist",            3,        "SPV::AGIE_DIST_MEASURE_C", ComponentFixed4, NotSaved,    NotSaved,    All, All},
    {"txtAGEl_FamName",         kNoIndex, "SPV::AGIE_FAMILYNAME",     AsText,          Text,        Text,        All, All},
    {"cmbxAGEl_FamMirr",        kNoIndex, "SPV::AGIE_FAMILYMIRROR",   ChooseEntry,     ChosenEntry, ChosenEntry, All, All},
    {"cmbxAGEl_FamOperTp",      kNoIndex, "SPV::AGIE_FAMILYOPERTYPE", ChooseEntry,     ChosenEntry, ChosenEntry, All, All},
    {"cmbxAGEl_HolderTp",       kNoIndex, "SPV::AGIE_HOLDER",         ChooseEntry,     ChosenEntry, ChosenEntry, All, All},
    {"cmbxAGEl_ElecChngr",      kNoIndex, "SPV::AGIE_ELECT_CHG",      ChooseEntry,     ChosenEntry, ChosenEntry, All, All},
    {"cmbxAGEl_MultElec",       kNoIndex, "SPV::AGIE_MULTELEC",       EntryAtIndex,    ChosenIndex, ChosenIndex, All, All},
    {"txtAGEl_CrossSecA",       kNoIndex, "SPV::AGIE_SEC_A",          Fixed4,          Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_CrossSecB",       kNoIndex, "SPV::AGIE_SEC_B",          Fixed4,          Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_CrossSecD",       kNoIndex, "SPV::AGIE_DIAM",           Fixed4,          Fixed4Text,  Fixed4Text,  All, All},
    // Save As Default leaves the area's default and formats the box instead.
    {"txtAGEl_CrossSecArea",    kNoIndex, "SPV::AGIE_AREA",           Fixed4,          Fixed4Text,  NotSaved,    All, All},
    {"optAGEl_ElShp",           5,        "SPV::AGIE_EL_SHAPE",       OptionCodeFrom1, OptionCode1, OptionCode1, All, All},
    {"txtAGEl_CrossSecMinAngl", kNoIndex, "SPV::AGIE_MIN_ANG",        Fixed4,          Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_CrossSecHgt",     kNoIndex, "SPV::AGIE_FACE_HGT",       Fixed4,          Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_CrossSecFps",     kNoIndex, "SPV::AGIE_FPS",            Fixed4,          Fixed4Text,  Fixed4Text,  All, All},
    {"optAGEl_Wear1",           4,        "SPV::AGIE_WEAR_1",         OptionCodeFrom1, OptionCode1, OptionCode1, All, All},
    {"optAGEl_Wear2",           4,        "SPV::AGIE_WEAR_2",         OptionCodeFrom1, OptionCode1, OptionCode1, All, All},
    {"optAGEl_Wear3",           4,        "SPV::AGIE_WEAR_3",         OptionCodeFrom1, OptionCode1, OptionCode1, All, All},
    {"optAGEl_Wear4",           4,        "SPV::AGIE_WEAR_4",         OptionCodeFrom1, OptionCode1, OptionCode1, All, All},
    {"txtAGEl_WearFrst1",       kNoIndex, "SPV::AGIE_WEAR_FRSTSTP_1", AsText,          Text,        Text,        All, All},
    {"txtAGEl_WearFrst2",       kNoIndex, "SPV::AGIE_WEAR_FRSTSTP_2", AsText,          Text,        Text,        All, All},
    {"txtAGEl_WearFrst3",       kNoIndex, "SPV::AGIE_WEAR_FRSTSTP_3", AsText,          Text,        Text,        All, All},
    {"txtAGEl_WearFrst4",       kNoIndex, "SPV::AGIE_WEAR_FRSTSTP_4", AsText,          Text,        Text,        All, All},
    {"txtAGEl_WearLast1",       kNoIndex, "SPV::AGIE_WEAR_LASTSTP_1", AsText,          Text,        Text,        All, All},
    {"txtAGEl_WearLast2",       kNoIndex, "SPV::AGIE_WEAR_LASTSTP_2", AsText,          Text,        Text,        All, All},
    {"txtAGEl_WearLast3",       kNoIndex, "SPV::AGIE_WEAR_LASTSTP_3", AsText,          Text,        Text,        All, All},
    {"txtAGEl_WearLast4",       kNoIndex, "SPV::AGIE_WEAR_LASTSTP_4", AsText,          Text,        Text,        All, All},
    {"cmbxAGEl_UnderSzTp",      kNoIndex, "SPV::AGIE_UNDERSZ_TP",     ChooseEntry,     ChosenEntry, ChosenEntry, All, All},
};

// The 32 steps of the advanced page and its bath.
constexpr PageBinding kAgieLocPage[] = {
    {"txtAGEl_Orbit",        6,        "SPV::AGIE_MACH_NAME",         AsText,       Text,        Text,        All, All},
    {"cmbxAGEl_Adv",         kNoIndex, "SPV::AGIE_MACH_MATERIAL",     EntryOrTyped, TypedText,   TypedText,   All, All},
    {"txtAGEl_Priority",     kNoIndex, "SPV::AGIE_PRIORITY",          AsText,       Text,        Text,        All, All},
    {"txtAGEl_DelZUp",       kNoIndex, "SPV::AGIE_DEL_Z_UP",          Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"cmbxAGEl_QltTrgt",     kNoIndex, "SPV::AGIE_QLTY_TRGT",         ChooseEntry,  ChosenEntry, ChosenEntry, All, All},
    {"cmbxAGEl_PlanMod",     kNoIndex, "SPV::AGIE_PLANET_MOD",        ChooseEntry,  ChosenEntry, ChosenEntry, All, All},
    {"txtAGEl_Orbit",        0,        "SPV::AGIE_ORBIT_RAD_START",   Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_Orbit",        1,        "SPV::AGIE_ORBIT_RAD_END",     Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_Orbit",        2,        "SPV::AGIE_ORBIT_ANGLE_START", Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_Orbit",        3,        "SPV::AGIE_ORBIT_ANGLE_END",   Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_Orbit",        7,        "SPV::AGIE_ORBIT_A0",          Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_Orbit",        8,        "SPV::AGIE_ORBIT_A",           Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_Orbit",        9,        "SPV::AGIE_ORBIT_B",           Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_Orbit",        10,       "SPV::AGIE_FREE_STAR_ANGLE",   Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_Orbit",        11,       "SPV::AGIE_FREE_STAR_PTS",     AsText,       Text,        Text,        All, All},
    {"cmbxAGEl_TrajTp",      kNoIndex, "SPV::AGIE_TRAJTYPE",          ChooseEntry,  ChosenEntry, ChosenEntry, All, All},
    {"txtAGEl_TrajPos",      0,        "SPV::AGIE_TRAJPOS_X",         Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_TrajPos",      1,        "SPV::AGIE_TRAJPOS_Y",         Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"txtAGEl_TrajPos",      2,        "SPV::AGIE_TRAJPOS_Z",         Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"cmbxAGEl_SpaceTrk",    kNoIndex, "SPV::AGIE_SPACETRK",          EntryAtIndex,  ChosenIndex, ChosenIndex, All, All},
    // The space-track type's presets follow this row (SpaceTrackTypeClick); the stored values
    // loaded after it, the orbit type's included, replace them.
    {"cmbxAGEl_SpcTrkTp",    kNoIndex, "SPV::AGIE_SPCTRACKTYPE",      ChooseEntry,  ChosenEntry, ChosenEntry, All, All},
    {"cmbxAGEl_OrbitTp",     kNoIndex, "SPV::AGIE_ORBIT_TP",          ChooseEntry,  ChosenEntry, ChosenEntry, All, All},
    {"cmbxAGEl_LowerShape",  kNoIndex, "SPV::AGIE_LOWERSHAPE",        ChooseEntry,  ChosenEntry, ChosenEntry, All, All},
    {"cmbxAGEl_UpperShape",  kNoIndex, "SPV::AGIE_UPPERSHAPE",        ChooseEntry,  ChosenEntry, ChosenEntry, All, All},
    {"cmbxAGEl_EscStrategy", kNoIndex, "SPV::AGIE_ESCAPE",            ChooseEntry,  ChosenEntry, ChosenEntry, All, All},
    {"txtAGEl_Orbit",        5,        "SPV::AGIE_ESCAPE_ANGLE",      Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
    {"cmbxAGEl_WideningTp",  kNoIndex, "SPV::AGIE_WIDENINGTYPE",      ChooseEntry,  ChosenEntry, ChosenEntry, All, All},
    {"cmbxAGEl_ShapeExeTp",  kNoIndex, "SPV::AGIE_SHAPEEXE_TYPE",     ChooseEntry,  ChosenEntry, ChosenEntry, All, All},
    {"txtAGEl_Orbit",        4,        "SPV::AGIE_MACRO_TYPE",        AsText,       Text,        Text,        All, All},
    // The bath: the location's own codes, else the component's (LoadLocationBath).
    {"optAGEl_PoolLiq",      2,        "SPV::AGIE_BATH_POOL",         NotLoaded,    OptionCode0, OptionCode0, All, All},
    {"optAGEl_PoolFrom",     3,        "SPV::AGIE_BATH_HGT_REL",      NotLoaded,    OptionCode1, OptionCode1, All, All},
    {"txtAGEl_PoolLvl",      kNoIndex, "SPV::AGIE_BATH_HGT_Z",        Fixed4,       Fixed4Text,  Fixed4Text,  All, All},
};
// clang-format on

// The component item whose box was measured, and the box; measured again for another one.
struct MeasuredBox {
  // Held weakly, so the cache never keeps a parameter list alive. Once that list is destroyed,
  // lock() yields null and the next call measures again, even for a new list that happens to sit
  // at the same address.
  std::weak_ptr<const ParamList> component;
  // Stays empty when no measure function was given or when it returned nothing. That empty result
  // is kept for the same component, so a failed measure is not retried until the component
  // changes.
  std::optional<WorkpieceBox> box;
};
// One cache for the whole file, shared by every InitAgieCompFrame call.
MeasuredBox gMeasuredBox;

void ShowWorkpieceBox(PageControls& controls, const SPVItem& component,
                      const MeasureWorkpieceBox& measure) {
  // Measures only when there is no live cached component or the item's Params differ from it;
  // loading the same item again reuses the box.
  const auto measuredFor = gMeasuredBox.component.lock();
  if (!measuredFor || measuredFor != component.Params) {
    gMeasuredBox = {component.Params, measure ? measure() : std::nullopt};
  }
  // Without a box, the dimension boxes keep what LoadPage put in them from the table.
  if (!gMeasuredBox.box) return;
  const WorkpieceBox& box = *gMeasuredBox.box;
  // box holds one corner in 0..2 and the opposite corner in 3..5, so each axis size is the
  // absolute difference, whichever corner is larger. Corners (0, 0, 0) and (10, -5, 2.5) show
  // "10.0000", "5.0000" and "2.5000".
  for (std::size_t axis = 0; axis < 3; ++axis) {
    controls.SetText({"txtAGWP_Dim", static_cast<int>(axis)},
                     Vb::Format(std::abs(box[axis + 3] - box[axis]), "0.0000"));
  }
}

// The rules the options and lists would have run had their choice raised its event: a choice
// the load repeats raises none.
void ApplyCompRules(PageControls& controls) {
  // Only a non-negative selection runs the workpiece bath's liquid rule; a negative one leaves the
  // page as loaded.
  const int liquid = controls.SelectedOption("optAGWP_PoolLiq");
  if (liquid >= 0) PoolLiquidClick(controls, Bath::Workpiece, liquid);
}

void ApplyElecRules(PageControls& controls) {
  // The shape rule runs with whatever SelectedOption returns. The wear rule runs once for each of
  // the four wear groups, so each partition's dependent boxes match its loaded option.
  ElectrodeShapeClick(controls, controls.SelectedOption("optAGEl_ElShp"));
  for (int partition = 1; partition <= 4; ++partition) WearOptionClick(controls, partition);
}

// The option of the location's code, else of the component's; else the options stay.
void ChooseBathOption(PageControls& controls, std::string_view group, std::string_view attribute,
                      int base, int options, const SPVItem& location,
                      const std::shared_ptr<SPVItem>& component) {
  // The location is tried first, then the component; a null component pointer is skipped, so
  // without a component only the location's code can choose.
  for (const SPVItem* item : {&location, static_cast<const SPVItem*>(component.get())}) {
    if (!item) continue;
    const auto parameter = item->Params->Find(attribute);
    // A missing parameter or a non-numeric value falls through to the next item rather than
    // clearing the group.
    if (!parameter || !IsNumberValue(parameter->Value)) continue;
    const double code = Vb::CDbl(parameter->Value);
    // A code must be whole and lie in [base, base + options) to pick option code - base. With base
    // 1 and 3 options, 2 picks option 1, while 4 or 2.5 is passed over to the component.
    if (code >= base && code < base + options && code == std::floor(code)) {
      controls.SelectOption(group, static_cast<int>(code) - base);
      return;
    }
  }
}

void LoadLocationBath(PageControls& controls, const SPVItem& location) {
  // The component is looked up by gRootName in gItems; with no gItems it is null, and only the
  // location's codes count.
  const auto component = gItems ? gItems->Find(gRootName) : nullptr;
  ChooseBathOption(controls, "optAGEl_PoolLiq", "SPV::AGIE_BATH_POOL", 0, 2, location, component);
  ChooseBathOption(controls, "optAGEl_PoolFrom", "SPV::AGIE_BATH_HGT_REL", 1, 3, location,
                   component);
  // The liquid rule runs with Bath::Location after both groups are set, because the table's
  // NotLoaded option rows leave these groups to this function.
  const int liquid = controls.SelectedOption("optAGEl_PoolLiq");
  if (liquid >= 0) PoolLiquidClick(controls, Bath::Location, liquid);
}

}  // namespace

// The tables are exposed as spans so other code reads the same rows that the Init and Save
// functions run.
std::span<const PageBinding> AgieCompPage() {
  return kAgieCompPage;
}
std::span<const PageBinding> AgieElecPage() {
  return kAgieElecPage;
}
std::span<const PageBinding> AgieLocPage() {
  return kAgieLocPage;
}

bool InitAgieCompFrame(PageControls& controls, SPVItem& component,
                       const MeasureWorkpieceBox& measure) {
  // Order matters: ShowWorkpieceBox overwrites the three dimension boxes LoadPage just filled, and
  // the rules then see the final controls.
  LoadPage(kAgieCompPage, controls, component, ContextOf(controls));
  ShowWorkpieceBox(controls, component, measure);
  ApplyCompRules(controls);
  return false;
}

bool SaveAgieCompData(const PageControls& controls, SPVItem& component) {
  SavePage(kAgieCompPage, controls, component, ContextOf(controls), SaveInto::Value);
  return true;
}

// Same table as the data save, written into each parameter's DefaultVal instead of its Value; here
// every row's two save columns match.
bool SaveAgieCompDefaults(const PageControls& controls, SPVItem& component) {
  SavePage(kAgieCompPage, controls, component, ContextOf(controls), SaveInto::DefaultVal);
  return true;
}

bool InitAgieElecFrame(PageControls& controls, SPVItem& electrode) {
  // The guard lives through the whole load and the rules after it, so its effect covers every
  // family-name change those make.
  const ScopedFamilyNameLoad loading;
  LoadPage(kAgieElecPage, controls, electrode, ContextOf(controls));
  ApplyElecRules(controls);
  return false;
}

bool SaveAgieElecData(const PageControls& controls, SPVItem& electrode) {
  SavePage(kAgieElecPage, controls, electrode, ContextOf(controls), SaveInto::Value);
  return true;
}

bool SaveAgieElecDefaults(PageControls& controls, SPVItem& electrode) {
  SavePage(kAgieElecPage, controls, electrode, ContextOf(controls), SaveInto::DefaultVal);
  // The area row is NotSaved for DefaultVal, so the table left the area's default untouched. The
  // box is instead reformatted, so "12.5" becomes "12.5000".
  const ControlRef area{"txtAGEl_CrossSecArea"};
  const std::string text = controls.Text(area);
  const std::string formatted = Vb::Format(Variant(text), "0.0000");
  // Written only when the text differs, so a box already in "0.0000" form is left alone.
  if (formatted != text) controls.SetText(area, formatted);
  return true;
}

bool InitAgieLocFrame(PageControls& controls, SPVItem& location, const AgieTypeLists& lists) {
  const std::span<const PageBinding> page = kAgieLocPage;
  const auto spaceTrackType = std::find_if(page.begin(), page.end(), [](const PageBinding& row) {
    return row.control == "cmbxAGEl_SpcTrkTp";
  });
  // cmbxAGEl_SpcTrkTp is row 20, so split is 21. Rows 0 to 20 load, SpaceTrackTypeClick applies
  // its presets, and then rows 21 to 31 load and replace any preset they store.
  const auto split = static_cast<std::size_t>(spaceTrackType - page.begin()) + 1;
  const PageContext context = ContextOf(controls);
  LoadPage(page.first(split), controls, location, context);
  // lists.spaceTrackTypes is the value list the rule looks the chosen text up in.
  SpaceTrackTypeClick(controls, lists.spaceTrackTypes);
  LoadPage(page.subspan(split), controls, location, context);
  // The orbit and trajectory rules run after the full load, so they act on the stored values, not
  // on presets.
  OrbitTypeClick(controls, lists.orbitTypes);
  TrajectoryTypeClick(controls);
  // Comes last because the bath option rows are NotLoaded in the table and only LoadLocationBath
  // sets them.
  LoadLocationBath(controls, location);
  return true;
}

bool SaveAgieLocData(const PageControls& controls, SPVItem& location) {
  SavePage(kAgieLocPage, controls, location, ContextOf(controls), SaveInto::Value);
  return true;
}

// Every row's DefaultVal column equals its Value column, so defaults and data store the same
// fields.
bool SaveAgieLocDefaults(const PageControls& controls, SPVItem& location) {
  SavePage(kAgieLocPage, controls, location, ContextOf(controls), SaveInto::DefaultVal);
  return true;
}

}  // namespace sparvo::ui
