/*
 * Builds the main dialog and runs its life. The constructor puts a client area of the designed
 * size into a scroll area, creates the controls from two inventories, sets the tab order and
 * pictures, wires the events and only then registers the window as the global instance. Load runs
 * once and fills the grids, combos, tree, machine choice and folder boxes, guarding each step so
 * that a failing one is skipped. The Apply button's enabled state is the shared unsaved-changes
 * flag, which Load and a stored ApplyChanges clear. Unload, reached through close(), asks to save
 * while the flag is set, stores the size and machine, and releases the global model.
 */
#include "ui/main/MainEDM.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "host/Calculations.h"
#include "host/HostGlobals.h"
#include "host/TreeGlobals.h"
#include "host/WriteBack.h"
#include "model/Globals.h"
#include "pages/ChangeEvents.h"
#include "pages/FieldRules.h"
#include "pages/inventory/MainEdmInventory.h"
#include "platform/Services.h"
#include "platform/qt/QtServices.h"
#include "ui/form/EventHook.h"
#include "ui/form/GridFit.h"
#include "ui/form/Pictures.h"
#include "ui/form/WidgetUtils.h"
#include "ui/localization/Localization.h"
#include "ui/main/Commands.h"
#include "ui/main/MachinePages.h"
#include "ui/main/NodeSwitch.h"
#include "ui/main/OutputCommand.h"
#include "ui/main/WidgetPageControls.h"
#include "util/Attempt.h"
#include "util/FormUtils.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo {

namespace {

// Set as the constructor's last step, and cleared by the destructor only while it still points at
// this window. Instance() returns it, and Utils::GetSelectedTreeItem throws while it is null.
MainEDM* gMainEDM = nullptr;

// Index of Apply within the cmd_Array buttons; whether that button is enabled is what
// HasUnsavedChanges reports.
constexpr int kApply = 1;

// Converts with the view's explicit size, so a view that is not null-terminated is read only to
// its end.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

using Commands::Representative;
// Message tells the user when a combo row cannot be filled; Silent leaves the control empty
// without a word.
enum class OnFailure { Message, Silent };

// One combo or list to fill: its control name and array index, the attribute whose value list
// fills it, and which representative item holds that attribute.
struct ComboFill {
  std::string_view control;
  int index;
  std::string_view attribute;
  Representative item;
  OnFailure onFailure;
};

constexpr Representative C = Representative::Component;
constexpr Representative E = Representative::Electrode;
constexpr Representative L = Representative::Location;
constexpr OnFailure kMessage = OnFailure::Message;
constexpr OnFailure kSilent = OnFailure::Silent;
// The index of a control that stands alone rather than in a control array.
constexpr int kSingle = ui::kNoIndex;

// In fill order.
constexpr ComboFill kComboFills[] = {
    {"cmbCharm", 1, "SPV::DPC_MATERIAL", E, kMessage},
    {"cmbCharm", 2, "SPV::DPC_APPLICATION", E, kMessage},
    {"cmbCharm", 3, "SPV::DPC_CYCLE", E, kMessage},
    {"cmbxElMaterial", 0, "RAVODAV::MATERIAL", E, kMessage},
    {"cmbxElOrbType", 1, "RAVODAV::ORBIT_TYPE_1", E, kMessage},
    {"cmbxElOrbType", 2, "RAVODAV::ORBIT_TYPE_2", E, kMessage},
    {"cmbxElOrbType", 3, "RAVODAV::ORBIT_TYPE_3", E, kMessage},
    {"cmbxElOrbType", 4, "RAVODAV::ORBIT_TYPE_4", E, kMessage},
    {"cmbxElMaterial", 1, "RAVODAV::MATERIAL_1", E, kMessage},
    {"cmbxElMaterial", 2, "RAVODAV::MATERIAL_2", E, kMessage},
    {"cmbxElMaterial", 3, "RAVODAV::MATERIAL_3", E, kMessage},
    {"cmbxElMaterial", 4, "RAVODAV::MATERIAL_4", E, kMessage},
    {"cmbxAGWP_QltyTrgt", kSingle, "SPV::AGIE_QLT_TRG", C, kMessage},
    {"cmbxAGEl_ElecChngr", kSingle, "SPV::AGIE_ELECT_CHG", E, kMessage},
    {"cmbxAGEl_FamMirr", kSingle, "SPV::AGIE_FAMILYMIRROR", E, kMessage},
    {"cmbxAGEl_FamOperTp", kSingle, "SPV::AGIE_FAMILYOPERTYPE", E, kMessage},
    {"cmbxAGEl_HolderTp", kSingle, "SPV::AGIE_HOLDER", E, kMessage},
    {"cmbxAGEl_MultElec", kSingle, "SPV::AGIE_MULTELEC", E, kMessage},
    {"cmbxMTBSWP_Ver", kSingle, "SPV::MTSB_EPX_VER", C, kSilent},
    {"cmbxMTBS_Mode", 0, "SPV::MTSB_MODE_STRT", L, kSilent},
    {"cmbxMTBS_Mode", 1, "SPV::MTSB_MODE_END", L, kSilent},
    {"cmbxMTBS_Mode", 2, "SPV::MTSB_MODE_INI", L, kSilent},
    {"cmbxMTBSLOC_EPack", kSingle, "SPV::MTSB_EPACK", L, kSilent},
    {"cmbxMTBSLOC_DVal", kSingle, "SPV::MTSB_DVAL", L, kSilent},
    {"cmbxMTBSWP_MCode", kSingle, "SPV::MTSB_MCODE", L, kSilent},
    {"cmbxAGEl_Adv", kSingle, "SPV::AGIE_MACH_MATERIAL", L, kMessage},
    {"cmbxAGEl_PlanMod", kSingle, "SPV::AGIE_PLANET_MOD", L, kMessage},
    {"cmbxAGEl_QltTrgt", kSingle, "SPV::AGIE_QLTY_TRGT", L, kMessage},
    {"cmbxIngr_Locality", kSingle, "SPV::INGR_LOCALITY", C, kSilent},
    {"cmbxIngr_QltyTrgt", kSingle, "SPV::INGR_QLT_TRG", C, kSilent},
    {"cmbxIngrElec", 1, "SPV::INGR_ELEC_GEOM", E, kSilent},
    {"cmbxIngrElec", 2, "SPV::INGR_ELEC_GEOMSPCL", E, kSilent},
    {"cmbxIngrElec", 3, "SPV::INGR_BURN_PRIORITY", E, kSilent},
    {"cmbxIngrElec", 4, "SPV::INGR_FINISH_SWITCH", E, kSilent},
    {"cmbxIngrElec", 5, "SPV::INGR_FLUSHING", E, kSilent},
    {"cmbxIngrElec", 6, "SPV::INGR_FLUSHING_DETAILS", E, kSilent},
    {"cmbxIngrElec", 7, "SPV::INGR_BIGLATERALAREA", E, kSilent},
    {"cmbxIngrElec", 8, "SPV::INGR_QLTY_TRGT_VDI", E, kSilent},
    {"cmbxIngrElec", 9, "SPV::INGR_QLTY_TRGT_Ra", E, kSilent},
    {"cmbxIngrElec", 10, "SPV::INGR_QLTY_TRGT_Rmax", E, kSilent},
    {"cmbxIngrElec", 0, "SPV::INGR_ORBIT", E, kSilent},
    {"lstIngrMCodData", kSingle, "SPV::INGR_MACHINE_COD1", L, kSilent},
    {"cmbxIngr_Biting", kSingle, "SPV::INGR_BITING", L, kSilent},
    {"cmbMakElReduc", 0, "SPV::MKNO_REDUC_TYPE", E, kSilent},
    {"cmbMakElReduc", 1, "SPV::MKNO_ORBIT_PATT", E, kSilent},
    {"cmbCharm", 0, "SPV::CHRM_ProgName", L, kSilent},
};

// The DPC grids, set up in this order; header texts by number, 0 leaves a header as designed.
struct GridSetup {
  // Which FlexGridDPC array member the row sets up.
  int index;
  int rows;
  int columns;
  // Ten entries fit the widest grid; shorter lists are zero-filled, and entries past `columns` are
  // never read.
  std::array<std::int32_t, 10> headers;
};

constexpr GridSetup kGridSetups[] = {
    {1, 2, 8, {4806, 4807, 4808, 4809, 4810, 4811, 4812, 4813}},
    {3, 2, 7, {4789, 4790, 4791, 4792, 4793, 4794, 4795}},
    {4, 4, 7, {7056, 7057, 0, 7058, 7059, 7060, 7061}},
    {2, 2, 10, {4796, 4797, 4798, 4799, 4800, 4801, 4802, 4803, 4804, 4805}},
};

// Header texts of the five columns that Load puts in the first row of MSFG_Ing.
constexpr std::string_view kIngersollHeaders[] = {"Name", "X", "Y", "Z", "C"};

// A cell that was never set has no item, so one is created and handed to the grid before the text
// is set; from then on the grid owns it.
void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
  auto* cell = grid->item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem();
    grid->setItem(row, column, cell);
  }
  cell->setText(text);
}

// Makes sure the cell has an item, keeping any text, then paints it with the palette's button
// brush.
void SetCellBackground(QTableWidget* grid, int row, int column) {
  SetCell(grid, row, column, grid->item(row, column) ? grid->item(row, column)->text() : QString());
  grid->item(row, column)->setBackground(grid->palette().button());
}

// A value counts as empty when the variant holds nothing or holds an empty text.
bool IsEmptyValue(const Variant& value) {
  return value.isEmpty() || (value.isText() && value.text().empty());
}

// The component's parameter value; throws when there is none, which the callers take as empty.
Variant ComponentValue(std::string_view attribute) {
  return gItems->Item(gRootName)->Params->Item(attribute)->Value;
}

// Resets every entry of the array in place.
void ClearTemplates(ParamArray& templates) {
  for (auto& parameter : templates) parameter.reset();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction.

MainEDM::MainEDM(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MainEDM"));
  setWindowTitle(QStringLiteral("Sparvo"));
  // A fixed-size dialog with a title and a close button only, with no minimize or maximize box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  LocalizationFunction::SetUpWindowFont(*this, false);
  // The controls stand at their designed places in a client area of the designed size; a
  // screen too small for it scrolls it.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("MainEDMScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // Not resizable: the client keeps its fixed size, and the scroll area scrolls instead of
  // shrinking it.
  scroll_->setWidgetResizable(false);
  client_ = new QWidget;
  client_->setObjectName(QStringLiteral("MainEDMClient"));
  const int dpi = logicalDpiX();
  client_->setFixedSize(ui::TwipsToPixels(kClientWidth, dpi),
                        ui::TwipsToPixels(kClientHeight, dpi));
  scroll_->setWidget(client_);
  // The controls are built on client_, so they scroll with it; both inventories share one Controls
  // object.
  controls_ = std::make_unique<ui::Controls>(
      *client_,
      std::initializer_list<ui::Inventory>{ui::MainEdmControls(), ui::MachinePageControls()});
  LocalizationFunction::HoldExcludedFonts(*controls_, i18n::FontWindow::MainEdm);
  // Sizes the window from client_ now; showEvent does it again when the window is shown.
  FitToScreen();

  // Wraps controls_, so it has to come after it; the wiring below uses both.
  pages_ = std::make_unique<ui::WidgetPageControls>(*controls_);
  SetTabOrder();

  SetButtonPictures();
  // Grid columns as wide as their texts, every column in sight.
  for (const ui::Controls::Entry& entry : controls_->All()) {
    if (auto* grid = qobject_cast<QTableWidget*>(entry.widget)) ui::KeepColumnsFitted(*grid);
  }
  // The wiring needs the controls and pages above. gMainEDM is set last, so Instance() stays null
  // until the window is fully built.
  WireEvents();
  WireTree();
  WireTypedCombos();
  ConnectCommands();
  gMainEDM = this;
}

// Output's main window is cleared here only if Load ran, since Load is what set it; Unload may
// have cleared it already.
MainEDM::~MainEDM() {
  DisconnectCommands();
  if (gMainEDM == this) gMainEDM = nullptr;
  if (IsLoaded()) Output::SetMainWindow(nullptr);
}

MainEDM* MainEDM::Instance() {
  return gMainEDM;
}

void MainEDM::FitToScreen() {
  const QSize designed = client_->size();
  QSize room = designed;
  if (const QScreen* where = screen()) {
    // Before the window is first shown its frame is not known; a title bar and a thin border
    // are what desktops give a dialog.
    const QSize outer = frameGeometry().size();
    // Example: a shown window whose outer size is 816x634 around an 800x600 inside gives a frame
    // of 16x34. Before it is shown, 8x34 is assumed, and the frame is taken off the screen's
    // available size.
    const QSize frame = isVisible() && outer != size() ? outer - size() : QSize(8, 34);
    room = where->availableGeometry().size() - frame;
  }
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  // Example with a 17-pixel bar: a designed 1000x700 in a room of 1200x690 needs a vertical bar
  // (700 > 690). 1000 + 17 still fits 1200, so there is no horizontal bar, and the window asks for
  // 1017x700, bounded to 1017x690.
  bool across = designed.width() > room.width();
  bool down = designed.height() > room.height();
  // A scroll bar takes room from the other direction.
  down = down || (across && designed.height() + bar > room.height());
  across = across || (down && designed.width() + bar > room.width());
  const QSize wanted(designed.width() + (down ? bar : 0), designed.height() + (across ? bar : 0));
  // Never smaller than four bar widths in either direction.
  setFixedSize(wanted.boundedTo(room).expandedTo(QSize(bar * 4, bar * 4)));
  scroll_->setGeometry(rect());
}

void MainEDM::SetTabOrder() {
  // The keyboard goes from the machine list to the tree, into the shown page's fields in their
  // order, then to the output choices and the commands, left to right.
  QWidget* tabs = Get<QWidget>("SSTab1");
  std::vector<QWidget*> page, rest;
  for (const ui::Controls::Entry& entry : controls_->All()) {
    QWidget* widget = entry.widget;
    // Leaves out widgets that take no Tab focus, the tab control itself, and the two controls that
    // head the chain.
    if (!widget || widget == tabs || !(widget->focusPolicy() & Qt::TabFocus)) continue;
    if (entry.row->name == "cmbxMachines" || entry.row->name == "tvElecTree") continue;
    (tabs->isAncestorOf(widget) ? page : rest).push_back(widget);
  }
  // Widgets outside the pages go by row, then by column, and the stable sort keeps inventory order
  // on ties; page widgets keep inventory order throughout.
  std::stable_sort(rest.begin(), rest.end(), [](const QWidget* a, const QWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  std::vector<QWidget*> chain = {Get<QWidget>("cmbxMachines"), Get<QWidget>("tvElecTree"), tabs};
  chain.insert(chain.end(), page.begin(), page.end());
  chain.insert(chain.end(), rest.begin(), rest.end());
  // Each widget is chained to the one before it, giving the order machines, tree, tab control,
  // page fields, then the rest.
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainEDM::SetButtonPictures() {
  // The toolkit's own pictures for the commands, so that each button says what it does.
  const struct {
    std::string_view name;
    int index;
    QStyle::StandardPixmap picture;
  } pictures[] = {
      {"cmd_Array", 0, QStyle::SP_DialogCancelButton},
      {"cmd_Array", kApply, QStyle::SP_DialogApplyButton},
      {"cmd_Array", 2, QStyle::SP_DialogOkButton},
      {"cmd_Array", 3, QStyle::SP_DialogSaveButton},
      {"cmd_Array", 4, QStyle::SP_ArrowRight},
      {"cmdOutput", kSingle, QStyle::SP_FileDialogDetailedView},
      {"Cmd_3DTra_Save", kSingle, QStyle::SP_DialogSaveButton},
      // The Ingersoll machine codes: take over into the list, drop from it, move up, move down.
      {"cmdIngrMCMove", 0, QStyle::SP_ArrowRight},
      {"cmdIngrMCMove", 1, QStyle::SP_ArrowLeft},
      {"cmdIngrMCMove", 2, QStyle::SP_ArrowUp},
      {"cmdIngrMCMove", 3, QStyle::SP_ArrowDown},
  };
  for (const auto& button : pictures) {
    // Get takes the array index, with kSingle for a button that stands alone.
    Get<QAbstractButton>(button.name, button.index)->setIcon(style()->standardIcon(button.picture));
  }
  // The buttons beside a list that edit its entries, and the picks of a point in the model.
  const struct {
    std::string_view name;
    std::initializer_list<int> indexes;
  } listEditors[] = {
      {"cmdMaterialEd", {kSingle}},
      {"cmdMaterialElEd", {kSingle}},
      {"cmdOrbtTypEd", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"cmdWrkQulTargEd", {kSingle}},
      {"cmdHolderTypeEd", {kSingle}},
      {"cmdElQulTargEd", {kSingle}},
      {"cmdPlantModEd", {kSingle}},
      {"cmdAGSpcTrkTpEdit", {kSingle}},
      {"cmdMTSBEPAckEdit", {kSingle}},
      {"cmdMTSBDVALEdit", {kSingle}},
      {"cmdIngrEditLst", {0, 1, 2, 3}},
      {"cmdCharm", {0}},
  };
  // Each index of an array gets its own picture, made from that button by EditListPicture.
  for (const auto& editor : listEditors) {
    for (const int index : editor.indexes) {
      auto* button = Get<QAbstractButton>(editor.name, index);
      button->setIcon(ui::EditListPicture(*button));
    }
  }
  for (std::string_view pick : {"cmdAGWPDist", "cmdAGWPCornerCoord"}) {
    auto* button = Get<QAbstractButton>(pick);
    button->setIcon(ui::PickPointPicture(*button));
  }
}

void MainEDM::WireEvents() {
  controls_->OnClick("cmbxMachines", [this](int) { cmbxMachines_Click(); });
  controls_->OnClick("cmd_Array", [this](int index) { cmd_Array_Click(index); });
  controls_->OnClick("Cmd_3DTra_Save", [this](int) { Cmd_3DTra_Save_Click(); });
  WireCommands();
  WireFieldEvents();
}

std::optional<MachineFamily> MainEDM::Machine() const {
  // The family is whatever MachineFamilyAt makes of the list's index, which is -1 while nothing is
  // chosen.
  return ui::MachineFamilyAt(Get<QComboBox>("cmbxMachines")->currentIndex());
}

bool MainEDM::HasUnsavedChanges() const {
  // Apply being enabled means there are edits not yet written.
  return Get<QWidget>("cmd_Array", kApply)->isEnabled();
}

// ---------------------------------------------------------------------------------------------
// Load.

void MainEDM::Load() {
  // A second call does nothing.
  if (loaded_) return;
  loaded_ = true;
  // From here the Output module works with this window until Unload or the destructor sets it back
  // to null.
  Output::SetMainWindow(this);
  auto* apply = Get<QWidget>("cmd_Array", kApply);
  apply->setEnabled(false);
  // From here on a failing step is abandoned and the next one runs.
  gNoAreaMsg = false;
  BackToDefTab = false;
  gPosEditing = false;
  SkipOnFailure([&] { SetUpGrids(); });
  SkipOnFailure([&] { FillCombos(); });
  SkipOnFailure([&] {
    auto* grid = Get<QTableWidget>("MSFG_Ing");
    // The designed size of the position list: the header row and one row, five columns.
    if (grid->rowCount() < 2) grid->setRowCount(2);
    if (grid->columnCount() < 5) grid->setColumnCount(5);
    for (int column = 0; column < 5; ++column) {
      SetCell(grid, 0, column, Q(kIngersollHeaders[column]));
    }
    ui::FixGridCells(grid, 1, 0);
  });
  // Cleared again before the tree and machine are restored, in case the fills above marked a
  // change.
  apply->setEnabled(false);
  SkipOnFailure([&] { FillElecTree(); });
  SkipOnFailure([&] { RestoreMachine(); });
  // Not wrapped here: it guards each of its two boxes itself.
  SetOutputFolders();
  SkipOnFailure([&] { LocalizeCaptions(); });
  SkipOnFailure([&] { ShowMultiFileControls(); });
  SkipOnFailure([&] { FillCustomizeExeList(); });
  // Loading counts as no change, whatever the nested handlers did.
  apply->setEnabled(false);
}

void MainEDM::SetUpGrids() {
  for (const GridSetup& setup : kGridSetups) {
    // Each grid is its own step, so a grid that fails leaves the others set up.
    SkipOnFailure([&] {
      auto* grid = Get<QTableWidget>("FlexGridDPC", setup.index);
      grid->setRowCount(setup.rows);
      grid->setColumnCount(setup.columns);
      for (int column = 0; column < setup.columns; ++column) {
        // A 0 keeps the designed header text, but the cell is still painted like the other
        // headers.
        if (setup.headers[column] != 0) {
          SetCell(grid, 0, column, Q(LoadLocalization::Text(setup.headers[column])));
        }
        SetCellBackground(grid, 0, column);
      }
      // The header row is fixed; the part table also has its row numbers in a fixed column.
      ui::FixGridCells(grid, 1, setup.index == 1 ? 1 : 0);
      if (setup.index == 1) {
        // With two rows this paints row 1's number cell and numbers it 1.
        for (int row = 1; row < setup.rows; ++row) SetCellBackground(grid, row, 0);
        SetCell(grid, 1, 0, QStringLiteral("1"));
      } else if (setup.index == 3) {
        // Grid 3 starts on row 1's first cell, and the first five of its seven cells are painted.
        grid->setCurrentCell(1, 0);
        for (int column = 0; column <= 4; ++column) SetCellBackground(grid, 1, column);
      }
    });
  }
}

void MainEDM::FillCombos() {
  // Found once: a missing link leaves the item out, and every row reading it fails.
  const std::array<std::shared_ptr<SPVItem>, 3> items = {
      Commands::RepresentativeItem(Representative::Component),
      Commands::RepresentativeItem(Representative::Electrode),
      Commands::RepresentativeItem(Representative::Location)};

  for (const ComboFill& row : kComboFills) {
    // Stays false when the control or attribute is missing, when the fill throws or returns false,
    // or when the row's item is absent.
    bool filled = false;
    SkipOnFailure([&] {
      QWidget* control = controls_->Widget(row.control, row.index);
      auto* combo = qobject_cast<QComboBox*>(control);
      auto* list = qobject_cast<QListWidget*>(control);
      // Emptied first, so a row that fails leaves an empty control rather than stale entries.
      if (combo) combo->clear();
      if (list) list->clear();
      // items is indexed by the Representative value, so Component, Electrode and Location must
      // stay 0, 1 and 2, the order in which the array is built.
      const auto& item = items[static_cast<std::size_t>(row.item)];
      if (!item) return;
      const auto values = item->Params->Item(row.attribute)->CmbxValList;
      filled = combo ? Utils::FillComboFromValueList(combo, values)
                     : Utils::FillComboFromValueList(list, values);
    });
    // The message is the localized missing-values text followed by the attribute name; Silent rows
    // fail without one.
    if (!filled && row.onFailure == OnFailure::Message) {
      Messages().Show(LoadLocalization::Text(kTextMissingValues) + std::string(row.attribute),
                      MsgButtons::OK, MsgIcon::None);
    }
  }
}

void MainEDM::RestoreMachine() {
  auto* machines = Get<QComboBox>("cmbxMachines");
  const std::string stored = Settings().GetSetting(std::string(kSettingsApp),
                                                   std::string(kSettingsSection), "Machine", "0");
  // A stored text that is no number, or no index of the list, leaves the list without a choice.
  const auto index = ResultOrNothing([&] { return Vb::CInt(Variant(stored)); });
  // Example: a stored "2" with five machines picks the third entry; "7" is out of range and is
  // ignored.
  if (index && *index >= 0 && *index < machines->count()) machines->setCurrentIndex(*index);
  // Falls back to the first machine only while nothing is chosen.
  if (machines->currentIndex() < 0) machines->setCurrentIndex(0);
}

void MainEDM::SetOutputFolders() {
  SkipOnFailure([&] {
    // A missing parameter throws, which ResultOrNothing turns into no value, and that is treated
    // like an empty one.
    const auto stored = ResultOrNothing([] { return ComponentValue("RAVODAV::DEST_PATH"); });
    std::string folder;
    if (stored && !IsEmptyValue(*stored)) {
      folder = Vb::CStr(*stored);
    } else {
      // The folder of the active document: its path up to the last separator.
      const auto document = gHostApp ? gHostApp->GetActiveDocument() : nullptr;
      if (document) {
        folder = document->GetPathName();
        const std::size_t slash = folder.rfind('/');
        // Cut at the last '/', so "/jobs/part1.x" gives "/jobs". A path with no '/' is kept whole,
        // and no document leaves the folder empty.
        if (slash != std::string::npos) folder.resize(slash);
      }
      // Recorded only on this branch; ApplyChanges writes DEST_PATH only when the box no longer
      // shows this value.
      sDefDestPath = folder;
    }
    Get<QLineEdit>("txtFolderName", 1)->setText(QString::fromStdString(folder));
  });
  SkipOnFailure([&] {
    const auto stored = ResultOrNothing([] { return ComponentValue("RAVODAV::FOLDER_NAME"); });
    // The root item's name stands in for an empty FOLDER_NAME, and ApplyChanges stores it back as
    // empty while the box still shows that name.
    const std::string name =
        stored && !IsEmptyValue(*stored) ? Vb::CStr(*stored) : gItems->Item(gRootName)->ItemName;
    Get<QLineEdit>("txtFolderName", 0)->setText(QString::fromStdString(name));
  });
}

// ---------------------------------------------------------------------------------------------
// Activate and unload.

void MainEDM::showEvent(QShowEvent* event) {
  // Refits on every show, since screen() and the frame may differ from what the constructor saw.
  FitToScreen();
  QDialog::showEvent(event);
}

bool MainEDM::event(QEvent* event) {
  // Runs only after Load, wrapped in RunHandler; the event still goes on to QDialog either way.
  if (event->type() == QEvent::WindowActivate && IsLoaded()) ui::RunHandler([this] { Activate(); });
  return QDialog::event(event);
}

void MainEDM::Activate() {
  LocalizationFunction::ApplyExternalFont(*this);
  LocalizationFunction::ApplyFontToAllControls(*controls_);
  // The toolkit's tree keeps its tool tips enabled; there is no tool-tip window to repair.
}

bool MainEDM::Unload() {
  if (!IsLoaded()) return true;
  // Asks only while Apply is enabled: Cancel keeps the window, and No leaves without writing.
  if (HasUnsavedChanges()) {
    const MsgAnswer answer = Messages().Show(LoadLocalization::Text(kTextSaveChanges),
                                             MsgButtons::YesNoCancel, MsgIcon::Exclamation);
    if (answer == MsgAnswer::Cancel) return false;
    // A failed write that the user chose not to leave keeps the window and its edits.
    if (answer == MsgAnswer::Yes && ApplyChanges() == ApplyResult::KeptChanges) return false;
  }
  sLastSelNode = nullptr;
  const int dpi = logicalDpiX();
  // Pixels to twips at 1440 per inch: an 800-pixel frame at 96 dpi is stored as 800 * 1440 / 96 =
  // 12000.
  const auto twips = [dpi](int pixels) {
    return Vb::GeneralNumber(static_cast<float>(pixels) * 1440.0f / static_cast<float>(dpi));
  };
  const std::string app(kSettingsApp), section(kSettingsSection);
  SkipOnFailure([&] {
    // frameGeometry includes the window frame, so the stored size is the outer size.
    Settings().SaveSetting(app, section, "Width", twips(frameGeometry().width()));
    Settings().SaveSetting(app, section, "Height", twips(frameGeometry().height()));
    Settings().SaveSetting(app, section, "Machine",
                           std::to_string(Get<QComboBox>("cmbxMachines")->currentIndex()));
  });
  // Released only after the save question is answered and the settings are written, so a window
  // that is kept never loses its model.
  Calculations::ReleaseHost();
  gItems.reset();
  gReportItems.reset();
  gXmlIni.reset();
  ClearTemplates(gWorkPieceParams);
  ClearTemplates(gElectrodeParams);
  ClearTemplates(gLocationParams);
  ClearTemplates(gReportParams);
  LoadLocalization::FreeResourceLibrary();
  Output::SetMainWindow(nullptr);
  unloaded_ = true;
  return true;
}

void MainEDM::closeEvent(QCloseEvent* event) {
  bool closes = true;
  ui::RunHandler([&] { closes = Unload(); });
  // Unload returned false, so the close is ignored and the window stays with its edits.
  if (!closes) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void MainEDM::reject() {
  // Escape and the close box end the edit only through the unload.
  if (IsLoaded()) {
    // Routes through close(), so closeEvent runs Unload and its save question; before Load, the
    // dialog just rejects.
    close();
  } else {
    QDialog::reject();
  }
}

// ---------------------------------------------------------------------------------------------
// Entry points of the parts still to come: what is built of each runs here.

void MainEDM::LocalizeCaptions() {
  i18n::LocalizeMainEdmCaptions(*controls_);
}

void MainEDM::ShowMultiFileControls() {
  OutputCommand::ShowMultiFileControls(*this);
}

void MainEDM::FillCustomizeExeList() {
  OutputCommand::FillCustomizeExeList(*this);
}

// ---------------------------------------------------------------------------------------------
// Tree.

void MainEDM::WireTree() {
  // The window is the tree's event receiver, so NodeChosen and PopupAsked below hear the user's
  // choices.
  switch_.AttachTree(*Get<QTreeWidget>("tvElecTree"), static_cast<ElecTreeEvents&>(*this));

  treePopup_ = new QMenu(this);
  treePopup_->setObjectName(QStringLiteral("mnuOutput"));
  Utils::TakeWindowFont(*treePopup_);
  // The texts are left empty here and are set each time ShowTreePopup opens the menu.
  treePopup_->addAction(QString())->setObjectName(QStringLiteral("mnuOutElem"));
  treePopup_->addSeparator();
  treePopup_->addAction(QString())->setObjectName(QStringLiteral("mnuOutAll"));
  // actions() holds the element command, the separator and the all command, so front and back are
  // the two commands.
  const QList<QAction*> entries = treePopup_->actions();
  connect(entries.front(), &QAction::triggered, this, [this] {
    // Runs only when an output-element handler has been assigned.
    if (OnOutputElement) ui::RunHandler(OnOutputElement);
  });
  connect(entries.back(), &QAction::triggered, this, [this] {
    if (OnOutputAll) ui::RunHandler(OnOutputAll);
  });

  // The machine list stores the page before it opens.
  auto* machines = Get<QComboBox>("cmbxMachines");
  new ui::EventHook(machines, [this](QEvent* event) {
    // A mouse press, F4, or Alt with Up or Down opens the list. The hook returns false, so the
    // combo still gets the event and opens.
    bool opens = event->type() == QEvent::MouseButtonPress;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      opens =
          key->key() == Qt::Key_F4 || ((key->modifiers() & Qt::AltModifier) &&
                                       (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
    }
    if (opens) ui::RunHandler([this] { cmbxMachines_DropDown(); });
    return false;
  });

  // The tab the user brings to the front is the layout's current tab.
  auto* tabs = Get<QTabWidget>("SSTab1");
  connect(tabs, &QTabWidget::tabBarClicked, this, [this](int tab) {
    // tabBarClicked passes -1 for a click beside the tabs, which is ignored.
    if (tab >= 0) switch_.SetCurrentTab(tab);
  });

  for (const ui::MarkChangedEvent& marks : ui::MarkChangedEvents()) {
    const auto mark = [this](int) { ui::MarkChanged(*pages_); };
    if (marks.event == ui::FieldEvent::Change) {
      controls_->OnChange(marks.control, mark);
      continue;
    }
    // A text box's Click is a click into it, which the toolkit does not report on its own.
    QWidget* first = controls_->Widget(marks.control, controls_->Indexes(marks.control).front());
    if (!qobject_cast<QLineEdit*>(first) && !qobject_cast<QPlainTextEdit*>(first)) {
      controls_->OnClick(marks.control, mark);
      continue;
    }
    for (int index : controls_->Indexes(marks.control)) {
      QWidget* box = controls_->Widget(marks.control, index);
      // A QPlainTextEdit takes mouse presses on its viewport, so the hook goes there.
      if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) box = plain->viewport();
      // Returns false so the box still gets the press; each index marks the page changed.
      new ui::EventHook(box, [this, mark, index](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress) ui::RunHandler([&] { mark(index); });
        return false;
      });
    }
  }
}

// Text typed into any combo that takes it is an edit of the page like a chosen entry.
void MainEDM::WireTypedCombos() {
  for (const ui::Controls::Entry& entry : controls_->All()) {
    auto* combo = qobject_cast<QComboBox*>(entry.widget);
    // Only the rows the inventory marks as EditableCombo are connected.
    if (!combo || entry.row->kind != ui::Kind::EditableCombo) continue;
    connect(combo, &QComboBox::editTextChanged, this,
            [this] { ui::RunHandler([this] { ui::MarkChanged(*pages_); }); });
  }
}

void MainEDM::NodeChosen(QTreeWidgetItem* node) {
  // The switch decides what the newly chosen node does to the shown page.
  switch_.Click(node);
}

void MainEDM::PopupAsked(const QPoint& at) {
  ShowTreePopup(at);
}

void MainEDM::ShowTreePopup(const QPoint& at) {
  // No menu is shown where no node is under the point.
  if (!Get<QTreeWidget>("tvElecTree")->itemAt(at)) return;
  const QList<QAction*> entries = treePopup_->actions();
  QAction* element = entries.front();
  QAction* all = entries.back();
  element->setText(Q(LoadLocalization::Text(kTextOutputElement)));
  all->setText(Q(LoadLocalization::Text(kTextOutputAll)));
  // Output Element needs both a machine that has element output and a handler; Output All needs
  // only its handler.
  element->setEnabled(OutputCommand::HasElementOutput(OutputCommand::MachineName(*this)) &&
                      static_cast<bool>(OnOutputElement));
  all->setEnabled(static_cast<bool>(OnOutputAll));
  treePopup_->popup(Get<QTreeWidget>("tvElecTree")->viewport()->mapToGlobal(at));
}

void MainEDM::cmbxMachines_DropDown() {
  SaveData();
}

void MainEDM::LoadMachinePage(const MachinePage& page, SPVItem& item) {
  page.load(*this, item);
}

void MainEDM::SaveMachinePage(const MachinePage& page, SPVItem& item) {
  // The saver's bool result is dropped here.
  page.save(*this, item);
}

void MainEDM::SaveMachineDefaults(const MachinePage& page, SPVItem& item) {
  page.saveDefaults(*this, item);
}

// ---------------------------------------------------------------------------------------------
// Commands.

void MainEDM::cmbxMachines_Click() {
  // Rewriting the fields for another machine is no edit.
  const ui::ScopedApplyState keepApply(*pages_);
  // However the choice was made, the page is stored by the machine it was shown for first. The
  // savers read the machine from the list, so for them the list shows that machine meanwhile:
  // a box another machine shares (a holder number in a quantity box, a Mitsubishi Z) must not
  // go into the new machine's attribute.
  if (const auto pageMachine = switch_.PageMachine();
      pageMachine && pageMachine != Machine() && sLastSelNode) {
    auto* machines = Get<QComboBox>("cmbxMachines");
    const int chosen = machines->currentIndex();
    const auto showMachine = [machines](int index) {
      const QSignalBlocker quiet(machines);
      machines->setCurrentIndex(index);
    };
    // Example: the page was shown for one family and the user picked another. The list shows the
    // old family, with signals blocked so that this handler is not re-entered; SaveData runs; then
    // the new choice is put back. A family's value is taken as its list index.
    showMachine(static_cast<int>(*pageMachine));
    SaveData();
    showMachine(chosen);
  }
  // Runs whether or not a page was stored first.
  ShowMachineDlgs();
}

void MainEDM::cmd_Array_Click(int index) {
  // 0 is Cancel, 1 Apply, 2 OK, 3 Save As Default and 4 export; any other index does nothing.
  switch (index) {
    case 0:
      CancelEdit();
      break;
    case kApply:
      ApplyChanges();
      break;
    case 2:
      ApplyAndClose();
      break;
    case 3:
      SaveAsDefault();
      break;
    case 4:
      ExportXmlFile();
      break;
    default:
      break;
  }
}

MainEDM::ApplyResult MainEDM::ApplyChanges() {
  bool written = false;
  {
    // The wait cursor lasts only for this block, so it is gone before any message asks the user.
    const WaitCursor wait;
    SaveData();
    const auto component = gItems->Item(gRootName);
    // Example: for a component named "P1", a box showing "P1" stores "", and a box showing "Out"
    // stores "Out".
    const std::string folderName = Get<QLineEdit>("txtFolderName", 0)->text().toStdString();
    // The component's name is what the box shows by default: stored as the default "", so that
    // a name typed back to it does not keep an earlier folder name.
    component->Params->Item("RAVODAV::FOLDER_NAME")->Value =
        folderName == component->ItemName ? std::string() : folderName;
    const std::string destination = Get<QLineEdit>("txtFolderName", 1)->text().toStdString();
    // The destination is written only when it differs from the folder taken from the document at
    // load.
    if (destination != sDefDestPath) {
      component->Params->Item("RAVODAV::DEST_PATH")->Value = destination;
    }
    written = Utils::SaveItemsToHost(false);
  }
  if (!written) {
    // Yes goes on as if the write worked and clears Apply. No returns before that, so Apply stays
    // enabled and the edits still count as unsaved.
    const MsgAnswer answer =
        Messages().Show(LoadLocalization::Text(kTextCannotSave), MsgButtons::YesNo,
                        MsgIcon::Exclamation, LoadLocalization::Text(kTextDataSaveError));
    if (answer == MsgAnswer::No) return ApplyResult::KeptChanges;
  }
  Get<QWidget>("cmd_Array", kApply)->setEnabled(false);
  return ApplyResult::Stored;
}

void MainEDM::CancelEdit() {
  // close() runs Unload, which asks about unsaved changes before the window goes.
  close();
}

void MainEDM::ApplyAndClose() {
  // The window closes whatever ApplyChanges returns; after KeptChanges, Apply is still enabled, so
  // Unload asks again.
  ApplyChanges();
  close();
}

// ---------------------------------------------------------------------------------------------
// The writers' services.

std::string MainEDM::FolderName() {
  return Get<QLineEdit>("txtFolderName", 0)->text().toStdString();
}

std::string MainEDM::DestinationPath() {
  return Get<QLineEdit>("txtFolderName", 1)->text().toStdString();
}

bool MainEDM::OutputByLocation() {
  // True when the first NC output option is checked.
  return Get<QRadioButton>("OptNCOutput", 0)->isChecked();
}

MsgAnswer MainEDM::Message(const std::string& text, MsgButtons buttons, MsgIcon icon) {
  return Messages().Show(text, buttons, icon);
}

void MainEDM::WaitSeconds(double seconds) {
  Delay_Module::WaitSeconds(seconds);
}

}  // namespace sparvo

namespace sparvo::Utils {

std::shared_ptr<SPVItem> GetSelectedTreeItem() {
  const MainEDM* window = MainEDM::Instance();
  // Callers outside the window reach the tree through the global instance; without one, this
  // throws.
  if (!window) throw std::runtime_error("the main window is not loaded");
  return GetSelectedTreeItem(*window->Get<QTreeWidget>("tvElecTree"));
}

}  // namespace sparvo::Utils
