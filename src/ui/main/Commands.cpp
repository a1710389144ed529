/*
 * Keeps the main window's command logic apart from the window. The value-list buttons are a table
 * whose rows each name a button, a combo box, a parameter and a representative item, and Wire
 * connects every row to EditValueList. The dialogs and Save As Default reach the window only
 * through the DialogHooks and DefaultHooks singletons, which MainEDM::ConnectCommands fills and
 * DisconnectCommands clears; an unset hook makes its command return early. The MainEDM members at
 * the end forward to these functions and to OutputCommand.
 */
#include "ui/main/Commands.h"

#include <QAbstractButton>
#include <QComboBox>

#include "area/GetArea.h"
#include "host/TreeGlobals.h"
#include "model/Globals.h"
#include "output/ExchangeExport.h"
#include "pages/FieldRules.h"
#include "platform/MessageService.h"
#include "ui/form/Form.h"
#include "ui/main/MainEDM.h"
#include "ui/main/OutputCommand.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"

namespace sparvo {

namespace Commands {

namespace {

constexpr std::string_view kExportFilter = "QVR format *xml| *.xml";
// Stands for a button or combo box that has no index, as opposed to one member of an indexed
// array.
constexpr int kSingle = ui::kNoIndex;
// One-letter aliases keep each table row below on a single line.
constexpr Representative C = Representative::Component;
constexpr Representative E = Representative::Electrode;
constexpr Representative L = Representative::Location;

// cmdIngrEditLst(1) sits beside a combo box that is never shown and edits nothing.
constexpr ValueListButton kValueListButtons[] = {
    {"cmdMaterialEd", kSingle, "cmbxCompMaterial", kSingle, "RAVODAV::MATERIAL", C},
    {"cmdWrkQulTargEd", kSingle, "cmbxAGWP_QltyTrgt", kSingle, "SPV::AGIE_QLT_TRG", C},
    {"cmdMaterialElEd", kSingle, "cmbxElMaterial", 0, "RAVODAV::MATERIAL", E},
    {"cmdOrbtTypEd", 1, "cmbxElOrbType", 1, "RAVODAV::ORBIT_TYPE_1", E},
    {"cmdOrbtTypEd", 2, "cmbxElOrbType", 2, "RAVODAV::ORBIT_TYPE_2", E},
    {"cmdOrbtTypEd", 3, "cmbxElOrbType", 3, "RAVODAV::ORBIT_TYPE_3", E},
    {"cmdOrbtTypEd", 4, "cmbxElOrbType", 4, "RAVODAV::ORBIT_TYPE_4", E},
    {"cmdOrbtTypEd", 5, "cmbxElMaterial", 1, "RAVODAV::MATERIAL_1", E},
    {"cmdOrbtTypEd", 6, "cmbxElMaterial", 2, "RAVODAV::MATERIAL_2", E},
    {"cmdOrbtTypEd", 7, "cmbxElMaterial", 3, "RAVODAV::MATERIAL_3", E},
    {"cmdOrbtTypEd", 8, "cmbxElMaterial", 4, "RAVODAV::MATERIAL_4", E},
    {"cmdHolderTypeEd", kSingle, "cmbxAGEl_HolderTp", kSingle, "SPV::AGIE_HOLDER", E},
    {"cmdIngrEditLst", 0, "cmbxIngrElec", 8, "SPV::INGR_QLTY_TRGT_VDI", E},
    {"cmdIngrEditLst", 2, "cmbxIngrElec", 9, "SPV::INGR_QLTY_TRGT_Ra", E},
    {"cmdIngrEditLst", 3, "cmbxIngrElec", 10, "SPV::INGR_QLTY_TRGT_Rmax", E},
    {"cmdElQulTargEd", kSingle, "cmbxAGEl_QltTrgt", kSingle, "SPV::AGIE_QLTY_TRGT", L},
    {"cmdPlantModEd", kSingle, "cmbxAGEl_PlanMod", kSingle, "SPV::AGIE_PLANET_MOD", L},
    {"cmdMTSBDVALEdit", kSingle, "cmbxMTBSLOC_DVal", kSingle, "SPV::MTSB_DVAL", L},
    {"cmdMTSBEPAckEdit", kSingle, "cmbxMTBSLOC_EPack", kSingle, "SPV::MTSB_EPACK", L},
    {"cmdCharm", 0, "cmbCharm", 0, "SPV::CHRM_ProgName", L},
};

// The Get Area buttons.
constexpr std::string_view kGetAreaButtons[] = {"cmdAGElSecArea", "cmdINGRlSecArea"};

// Looks up the first related item of parent by name; relations are counted from 1. A null parent
// or one without relations gives nullptr, so a chain of calls passes a break straight through.
std::shared_ptr<SPVItem> FirstChild(const std::shared_ptr<SPVItem>& parent) {
  if (!parent || parent->Relations->Count() < 1) return nullptr;
  return gItems->Find(parent->Relations->Item(1L)->ItemName);
}

// Needs the hook set, the representative item and its attribute; if any one is missing the click
// does nothing. For example, row cmdOrbtTypEd(5) edits combo cmbxElMaterial(1) with
// RAVODAV::MATERIAL_1 of the first electrode.
void EditValueList(MainEDM& window, const ValueListButton& row) {
  if (!Hooks().editComboBox) return;
  const auto item = RepresentativeItem(row.item);
  // A tree without the representative item has no list to edit.
  if (!item) return;
  const auto parameter = item->Params->Find(row.attribute);
  if (!parameter) return;
  Hooks().editComboBox(*window.Get<QComboBox>(row.combo, row.comboIndex), *parameter);
}

}  // namespace

// An empty path leaves the file name out of the message.
std::string DefaultsNotWritten(const std::string& path) {
  return path.empty()
             ? "The defaults file could not be written: the defaults are not saved."
             : "The defaults file " + path + " could not be written: the defaults are not saved.";
}

// The local static is built on first call and shared by every caller, so the assignment in
// DisconnectCommands resets it for all of them.
DefaultHooks& Defaults() {
  static DefaultHooks hooks;
  return hooks;
}

// The steps run in order: both hooks must be set, the user answers Yes, and a node is selected.
// Then the page values go into the item, and the item's parameters go into the defaults file.
void SaveAsDefault() {
  const DefaultHooks& hooks = Defaults();
  if (!hooks.selectedNode || !hooks.savePageDefaults) return;
  if (Messages().Show(LoadLocalization::Text(kTextSaveAsDefault) + "?", MsgButtons::YesNo,
                      MsgIcon::None) != MsgAnswer::Yes) {
    return;
  }
  const auto node = hooks.selectedNode();
  if (!node) return;
  // A component keeps the workpiece type; a UCS returns before anything is saved or written.
  EDMElementType type = eltpWorkPiece;
  switch (node->first) {
    case Output::Level::Component:
      break;
    case Output::Level::Ucs:
      return;
    case Output::Level::Electrode:
      type = eltpElectrode;
      break;
    case Output::Level::Location:
      type = eltpLocation;
      break;
  }
  const auto item = gItems->Item(node->second);
  hooks.savePageDefaults(node->first, *item);
  // Defaults that did not reach the file would be lost with the next edit: say so.
  if (!gXmlIni || !gXmlIni->SaveDefaults(*item->Params, type)) {
    Messages().Show(DefaultsNotWritten(gXmlIni ? gXmlIni->Path().string() : std::string()),
                    MsgButtons::OK, MsgIcon::Critical);
  }
}

DialogHooks& Hooks() {
  static DialogHooks hooks;
  return hooks;
}

std::span<const ValueListButton> ValueListButtons() {
  return kValueListButtons;
}

// Returns nullptr when gItems is unset. A Location walks from the root to its first UCS, then the
// first electrode, then the first location; any missing link gives nullptr.
std::shared_ptr<SPVItem> RepresentativeItem(Representative item) {
  if (!gItems) return nullptr;
  auto found = gItems->Find(gRootName);
  if (item == Representative::Component) return found;
  found = FirstChild(FirstChild(found));
  return item == Representative::Electrode ? found : FirstChild(found);
}

void Wire(MainEDM& window) {
  const ui::Controls& controls = window.Controls();
  // Each lambda captures its row by reference, which holds because the rows live in the static
  // kValueListButtons table.
  for (const ValueListButton& row : kValueListButtons) {
    auto* button = window.Get<QAbstractButton>(row.button, row.buttonIndex);
    QObject::connect(button, &QAbstractButton::clicked, &window,
                     [&window, &row] { ui::RunHandler([&] { EditValueList(window, row); }); });
  }
  // Get Area hides the window and hands over to the host's guide, whose OK writes the area box.
  for (const std::string_view name : kGetAreaButtons) {
    QObject::connect(window.Get<QAbstractButton>(name), &QAbstractButton::clicked, &window,
                     [&window] { ui::RunHandler([&] { RunGetAreaButton(window); }); });
  }
  // One connection is made per index of the cmdAddFld array, and all of them go to the same
  // customize hook.
  for (const int index : controls.Indexes("cmdAddFld")) {
    QObject::connect(window.Get<QAbstractButton>("cmdAddFld", index), &QAbstractButton::clicked,
                     &window, [] {
                       ui::RunHandler([] {
                         if (Hooks().customize) Hooks().customize();
                       });
                     });
  }
}

void ExportXmlFile(MainEDM& window) {
  const std::string path = window.GetOutputFile(std::string(kExportFilter));
  // With no file chosen nothing is saved or exported.
  if (path.empty()) return;
  // The pages are saved into the data before the export reads it.
  window.SaveData();
  // The exporter reports its own failures (text 4523).
  ExportEDM::ExportEdmXml(path);
}

}  // namespace Commands

// ---------------------------------------------------------------------------------------------
// The window's members that delegate here.

void MainEDM::WireCommands() {
  Commands::Wire(*this);
  controls_->OnClick("cmdOutput", [this](int) { cmdOutPut_Click(); });
  controls_->OnClick("cmdBrowse", [this](int) { OutputCommand::BrowseDestination(*this); });
  controls_->OnClick("chkOutput",
                     [this](int index) { OutputCommand::OutputCheckBoxClick(*this, index); });
}

void MainEDM::SaveAsDefault() {
  Commands::SaveAsDefault();
}

void MainEDM::ExportXmlFile() {
  Commands::ExportXmlFile(*this);
}

void MainEDM::cmdOutPut_Click() {
  OutputCommand::Run(*this);
}

std::string MainEDM::GetOutputFile(const std::string& fileFilter) {
  // Only the path of OutputCommand's result is returned.
  return OutputCommand::GetOutputFile(fileFilter).path;
}

std::string MainEDM::GetImportFile(const std::string& fileFilter) {
  return OutputCommand::GetImportFile(fileFilter);
}

std::string MainEDM::SetStrToInt(const std::string& text) {
  return ui::SetStrToInt(text);
}

}  // namespace sparvo
