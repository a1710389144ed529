/*
 * Holds the binding tables of the Ingersoll component, electrode and location pages and runs them
 * through LoadPage and SavePage. All three use one context, in which a row whose attribute the
 * item lacks is skipped. Hooks cover what a row cannot express: the position list codec on the
 * component page, the Flushing Details state after the electrode load, and the machine-code list
 * on the location page. Each saver writes Value or DefaultVal according to its SaveInto, and every
 * loader and saver returns true.
 */
#include "pages/IngersollPages.h"

#include <array>
#include <string_view>

#include "pages/FieldRules.h"
#include "pages/IngersollFields.h"
#include "pages/PositionList.h"

namespace sparvo::ui {
namespace {

using enum Load;
using enum Save;
using enum Machines;

// Columns: control, index, attribute, load, save into Value, save into DefaultVal, machines it
// loads for, machines it saves for. A combo's text is its chosen entry, "" while none is chosen.
// clang-format off
constexpr PageBinding kCompPage[] = {
    {"txtIngrFileName",   kNoIndex, "SPV::INGR_IDNT_NAME",    AsText,            Text, Text, All, All},
    {"txtIngr_Tech",      kNoIndex, "SPV::INGR_TECHNOLOGY",   AsText,            Text, Text, All, All},
    {"txtIngr_WPPosLst",  kNoIndex, "SPV::INGR_WP_POS_LIST",  AsText,            Text, Text, All, All},
    {"cmbxIngr_Locality", kNoIndex, "SPV::INGR_LOCALITY",     ChooseEntryOrKeep, Text, Text, All, All},
    {"cmbxIngr_QltyTrgt", kNoIndex, "SPV::INGR_QLT_TRG",      ChooseEntryOrKeep, Text, Text, All, All},
    // MSFG_Ing and "SPV::INGR_POS_LIST": the position list's codec.
};

// The electrode, undersize and sequence-number boxes are arrays 0-3 bound to attributes numbered
// 1-4. This is the same i + 1 numbering that ValidateIngrField restores from.
constexpr PageBinding kElecPage[] = {
    {"cmbxIngrElec",         1,        "SPV::INGR_ELEC_GEOM",         ChooseEntryOrKeep, Text,       Text,       All, All},
    {"cmbxIngrElec",         2,        "SPV::INGR_ELEC_GEOMSPCL",     ChooseEntryOrKeep, Text,       Text,       All, All},
    {"cmbxIngrElec",         3,        "SPV::INGR_BURN_PRIORITY",     ChooseEntryOrKeep, Text,       Text,       All, All},
    {"cmbxIngrElec",         4,        "SPV::INGR_FINISH_SWITCH",     ChooseEntryOrKeep, Text,       Text,       All, All},
    {"cmbxIngrElec",         5,        "SPV::INGR_FLUSHING",          ChooseEntryOrKeep, Text,       Text,       All, All},
    {"cmbxIngrElec",         6,        "SPV::INGR_FLUSHING_DETAILS",  ChooseEntryOrKeep, Text,       Text,       All, All},
    {"cmbxIngrElec",         7,        "SPV::INGR_BIGLATERALAREA",    ChooseEntryOrKeep, Text,       Text,       All, All},
    {"cmbxIngrElec",         8,        "SPV::INGR_QLTY_TRGT_VDI",     ChooseEntryOrKeep, Text,       Text,       All, All},
    {"cmbxIngrElec",         9,        "SPV::INGR_QLTY_TRGT_Ra",      ChooseEntryOrKeep, Text,       Text,       All, All},
    {"cmbxIngrElec",         10,       "SPV::INGR_QLTY_TRGT_Rmax",    ChooseEntryOrKeep, Text,       Text,       All, All},
    // The defaults keep the angles as typed and never take the contact area.
    {"txtIngr_TprAngt",      kNoIndex, "SPV::INGE_TAPER_ANGLE",       Fixed4,            Fixed4Text, Text,       All, All},
    {"txtIngr_TipAngl",      kNoIndex, "SPV::INGE_TIP_ANGLE",         Fixed4,            Fixed4Text, Text,       All, All},
    {"txtIngr_ElcLen",       kNoIndex, "SPV::INGE_ELEC_LENGTH",       Fixed4,            Fixed4Text, Fixed4Text, All, All},
    {"txtINGR_CrossSecArea", kNoIndex, "SPV::INGR_AREA",              Fixed4,            Fixed4Text, NotSaved,   All, All},
    {"txtIngrElec",          0,        "SPV::INGR_ELEC1",             AsText,            Text,       Text,       All, All},
    {"txtIngrElec",          1,        "SPV::INGR_ELEC2",             AsText,            Text,       Text,       All, All},
    {"txtIngrElec",          2,        "SPV::INGR_ELEC3",             AsText,            Text,       Text,       All, All},
    {"txtIngrElec",          3,        "SPV::INGR_ELEC4",             AsText,            Text,       Text,       All, All},
    {"txtIngrUnderSz",       0,        "SPV::INGR_UNDERSZ1",          AsText,            Fixed4Text, Fixed4Text, All, All},
    {"txtIngrUnderSz",       1,        "SPV::INGR_UNDERSZ2",          AsText,            Fixed4Text, Fixed4Text, All, All},
    {"txtIngrUnderSz",       2,        "SPV::INGR_UNDERSZ3",          AsText,            Fixed4Text, Fixed4Text, All, All},
    {"txtIngrUnderSz",       3,        "SPV::INGR_UNDERSZ4",          AsText,            Fixed4Text, Fixed4Text, All, All},
    {"txtIngr_SeqNo",        0,        "SPV::INGR_SEQNO1",            AsText,            Text,       Text,       All, All},
    {"txtIngr_SeqNo",        1,        "SPV::INGR_SEQNO2",            AsText,            Text,       Text,       All, All},
    {"txtIngr_SeqNo",        2,        "SPV::INGR_SEQNO3",            AsText,            Text,       Text,       All, All},
    {"txtIngr_SeqNo",        3,        "SPV::INGR_SEQNO4",            AsText,            Text,       Text,       All, All},
    {"cmbxIngrElec",         0,        "SPV::INGR_ORBIT",             ChooseEntryOrKeep, Text,       Text,       All, All},
};

// Rotation C loads as stored text but saves into Value as Fixed4Text, the "0.0000" form that
// ValidateIngrField gives its box.
constexpr PageBinding kLocPage[] = {
    {"txtIniPos",       0,        "SPARVO::IniX",           Fixed4,            Fixed4Text, Text, All, All},
    {"txtIniPos",       1,        "SPARVO::IniY",           Fixed4,            Fixed4Text, Text, All, All},
    {"txtIniPos",       2,        "SPARVO::IniZ",           Fixed4,            Fixed4Text, Text, All, All},
    {"txtIniPos",       3,        "SPARVO::IniCAng",        Fixed4,            Fixed4Text, Text, All, All},
    {"txtIngr_ISO",     0,        "SPV::INGR_ISO_BEFORPOS", AsText,            Text,       Text, All, All},
    {"txtIngr_ISO",     1,        "SPV::INGR_ISO_BEFOREDM", AsText,            Text,       Text, All, All},
    {"txtIngr_ISO",     2,        "SPV::INGR_ISO_AFTEREDM", AsText,            Text,       Text, All, All},
    {"txtIngr_Rot_C",   kNoIndex, "SPV::INGR_ROTAT_C",      AsText,            Fixed4Text, Text, All, All},
    // lstIngrMCodVals and "SPV::INGR_MACHINE_COD1" to "_COD3": the machine-code hooks.
    {"cmbxIngr_Biting", kNoIndex, "SPV::INGR_BITING",       ChooseEntryOrKeep, Text,       Text, All, All},
};
// clang-format on

constexpr std::string_view kPosListAttribute = "SPV::INGR_POS_LIST";
// The array order is the slot order: the chosen list's entry i is saved to COD(i + 1).
constexpr std::array<std::string_view, kMachineCodeSlots> kMachineCodeAttributes = {
    "SPV::INGR_MACHINE_COD1", "SPV::INGR_MACHINE_COD2", "SPV::INGR_MACHINE_COD3"};

// These pages run field by field: a field whose attribute is missing is skipped.
PageContext IngersollContext(const PageControls& controls) {
  return ContextOf(controls, false, MissingValue::Skipped);
}

void SaveCompPage(const PageControls& controls, SPVItem& component, SaveInto target) {
  SavePage(kCompPage, controls, component, IngersollContext(controls), target);
  // Without the position-list attribute, only the table rows are saved.
  const auto parameter = component.Params->Find(kPosListAttribute);
  if (!parameter) return;
  // The grid was filled from the value, whichever of the two is saved.
  const std::string stored = DisplayText(parameter->Value, DisplayFormat::AsStored);
  // When GetIngersollPosList gives nothing, the parameter is left as it was. Target picks the
  // Value or the DefaultVal field according to the target.
  if (auto list = GetIngersollPosList(controls, stored)) Target(*parameter, target) = *list;
}

void SaveMachineCodes(const PageControls& controls, SPVItem& location, SaveInto target) {
  // Each slot consumes its entry even when its attribute is missing. Example: codes {"A","B"} put
  // "A" in COD1, "B" in COD2 and "" in COD3; if COD2 is missing, "B" is not stored anywhere.
  const std::vector<std::string> codes = controls.Entries(kChosenCodes);
  for (std::size_t slot = 0; slot < kMachineCodeAttributes.size(); ++slot) {
    if (const auto parameter = location.Params->Find(kMachineCodeAttributes[slot])) {
      Target(*parameter, target) = slot < codes.size() ? codes[slot] : std::string();
    }
  }
}

}  // namespace

// The tables have static storage, so the returned spans stay valid.
std::span<const PageBinding> IngersollCompPage() {
  return kCompPage;
}
std::span<const PageBinding> IngersollElecPage() {
  return kElecPage;
}
std::span<const PageBinding> IngersollLocPage() {
  return kLocPage;
}

bool InitIngersollCompFrame(PageControls& controls, SPVItem& component) {
  LoadPage(kCompPage, controls, component, IngersollContext(controls));
  // Without the attribute, the grid keeps whatever it showed before.
  if (const auto parameter = component.Params->Find(kPosListAttribute)) {
    FillIngersollPosGrid(controls, DisplayText(parameter->Value, DisplayFormat::AsStored));
  }
  return true;
}

bool SaveIngersollCompData(const PageControls& controls, SPVItem& component) {
  SaveCompPage(controls, component, SaveInto::Value);
  return true;
}

bool SaveIngersollCompDefaults(const PageControls& controls, SPVItem& component) {
  SaveCompPage(controls, component, SaveInto::DefaultVal);
  return true;
}

bool InitIngersollElecFrame(PageControls& controls, SPVItem& electrode) {
  LoadPage(kElecPage, controls, electrode, IngersollContext(controls));
  // The details' enabled state is derived from the loaded Flushing text rather than left to a
  // click event.
  ApplyFlushingDetails(controls);
  return true;
}

bool SaveIngersollElecData(const PageControls& controls, SPVItem& electrode) {
  SavePage(kElecPage, controls, electrode, IngersollContext(controls), SaveInto::Value);
  return true;
}

bool SaveIngersollElecDefaults(const PageControls& controls, SPVItem& electrode) {
  SavePage(kElecPage, controls, electrode, IngersollContext(controls), SaveInto::DefaultVal);
  return true;
}

bool InitIngersollLocFrame(PageControls& controls, SPVItem& location) {
  LoadPage(kLocPage, controls, location, IngersollContext(controls));
  // Empty codes leave no gap; a code of blanks is a code.
  std::vector<std::string> codes;
  for (std::string_view attribute : kMachineCodeAttributes) {
    if (const auto parameter = location.Params->Find(attribute)) {
      std::string code = DisplayText(parameter->Value, DisplayFormat::AsStored);
      if (!code.empty()) codes.push_back(std::move(code));
    }
  }
  // The list is replaced even when no code was found, so it ends up empty.
  controls.SetEntries(kChosenCodes, codes);
  return true;
}

bool SaveIngersollLocData(const PageControls& controls, SPVItem& location) {
  SavePage(kLocPage, controls, location, IngersollContext(controls), SaveInto::Value);
  // The table rows are saved first, then the three code slots.
  SaveMachineCodes(controls, location, SaveInto::Value);
  return true;
}

bool SaveIngersollLocDefaults(const PageControls& controls, SPVItem& location) {
  SavePage(kLocPage, controls, location, IngersollContext(controls), SaveInto::DefaultVal);
  SaveMachineCodes(controls, location, SaveInto::DefaultVal);
  return true;
}

}  // namespace sparvo::ui
