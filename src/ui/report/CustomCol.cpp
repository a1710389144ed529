/*
 * Runs the column chooser over one report grid's column templates. The constructor builds the
 * controls, wires the four buttons and ends with Form_Load. Form_Load fetches the templates named
 * by the report's mRepGrid, loads one state per template for the report's machine and fills both
 * lists. Add and Remove change only mColState and then rebuild both lists from it. OK applies
 * mColState to the templates' visibility and has the report refill its grids through
 * cmbxMachines_Click. When no templates are found, the lists stay empty and OK only refreshes the
 * report.
 */
#include "ui/report/CustomCol.h"

#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "pages/inventory/CustomColInventory.h"
#include "ui/dialogs/DialogFrame.h"
#include "ui/localization/Localization.h"
#include "ui/report/MainReport.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"

namespace sparvo {

namespace {

using ColumnChooser::kAvailable;
using ColumnChooser::kDisplayed;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string Text(std::int32_t number) {
  return LoadLocalization::Text(number);
}

void FillList(QListWidget* list, const std::vector<std::string>& entries) {
  list->clear();
  for (const std::string& entry : entries) list->addItem(Q(entry));
}

}  // namespace

FrmCustomCol::FrmCustomCol(MainReport& report) : QDialog(&report), report_(report) {
  LocalizationFunction::SetUpWindowFont(*this);
  controls_ = std::make_unique<ui::Controls>(
      *this, std::initializer_list<ui::Inventory>{ui::CustomColControls()});
  LocalizationFunction::HoldExcludedFonts(*controls_, i18n::FontWindow::CustomCol);
  ui::SetFixedDialog(*this, &report, ui::kCustomColWidth, ui::kCustomColHeight);
  // Extended selection lets several rows move in one Add or Remove.
  for (const char* name : {"ListAvailable", "ListDisplayed"}) {
    Get<QListWidget>(name)->setSelectionMode(QAbstractItemView::ExtendedSelection);
  }
  controls_->OnClick("cmdAdd", [this](int) { cmdAdd_Click(); });
  controls_->OnClick("cmdRemove", [this](int) { cmdRemove_Click(); });
  controls_->OnClick("cmdOK", [this](int) { cmdOK_Click(); });
  controls_->OnClick("cmdCancel", [this](int) { reject(); });
  // Form_Load runs last, once the controls exist and the handlers are wired.
  Form_Load();
}

FrmCustomCol::~FrmCustomCol() = default;

void FrmCustomCol::Form_Load() {
  templates_ = ColumnChooser::TemplatesOfGrid(report_.mRepGrid);
  LoadColumnLists();
  LocalizeCaptions();
}

void FrmCustomCol::LoadColumnLists() {
  // Cleared first, so a grid without templates leaves mColState empty rather than holding an
  // earlier grid's states.
  mColState.clear();
  if (templates_) mColState = ColumnChooser::LoadColumnStates(*templates_, report_.MachineText());
  RebuildColumnLists();
}

void FrmCustomCol::RebuildColumnLists() {
  const ColumnChooser::ColumnLists lists =
      templates_ ? ColumnChooser::BuildColumnLists(*templates_, mColState)
                 : ColumnChooser::ColumnLists{};
  FillList(Get<QListWidget>("ListAvailable"), lists.available);
  FillList(Get<QListWidget>("ListDisplayed"), lists.displayed);
}

void FrmCustomCol::LocalizeCaptions() {
  setWindowTitle(Q(Text(kTextChooseColumns)));
  Get<QWidget>("Label1")->setProperty("text", Q(Text(kTextAvailableFields)));
  Get<QWidget>("Label2")->setProperty("text", Q(Text(kTextDisplayedFields)));
  Get<QPushButton>("cmdOK")->setText(Q(Text(kTextOk)));
  Get<QPushButton>("cmdCancel")->setText(Q(Text(kTextCancel)));
  Get<QPushButton>("cmdRemove")->setText(Q("<- " + Text(kTextRemove)));
  Get<QPushButton>("cmdAdd")->setText(Q(Text(kTextAdd) + " ->"));
}

void FrmCustomCol::MoveSelected(std::string_view list, ColumnChooser::ColState from,
                                ColumnChooser::ColState to) {
  // Row indexes are gathered in list order; FillList adds entries in the order ColumnChooser built
  // them, so row i is entry i of that list and MoveEntries can map the positions back.
  const auto* widget = Get<QListWidget>(list);
  std::vector<int> selected;
  for (int row = 0; row < widget->count(); ++row) {
    if (widget->item(row)->isSelected()) selected.push_back(row);
  }
  ColumnChooser::MoveEntries(mColState, from, to, selected);
  // Without templates the lists stay empty, so there is nothing to rebuild.
  if (templates_) RebuildColumnLists();
}

void FrmCustomCol::cmdAdd_Click() {
  MoveSelected("ListAvailable", kAvailable, kDisplayed);
}

void FrmCustomCol::cmdRemove_Click() {
  MoveSelected("ListDisplayed", kDisplayed, kAvailable);
}

void FrmCustomCol::cmdOK_Click() {
  if (templates_) ColumnChooser::ApplyColumnVisibility(*templates_, mColState);
  // The report grids are refilled before the dialog closes, so they already show the new column
  // set when control returns.
  report_.cmbxMachines_Click();
  accept();
}

// The dialog lives only for this call and run decides how it is driven; the result is Accepted
// only when cmdOK_Click reached accept(), since Cancel calls reject().
bool CustomizeColumns(MainReport& report, const std::function<void(FrmCustomCol&)>& run) {
  FrmCustomCol dialog(report);
  run(dialog);
  return dialog.result() == QDialog::Accepted;
}

bool ShowColumnChooser(MainReport& report) {
  return CustomizeColumns(report, [](FrmCustomCol& dialog) { dialog.exec(); });
}

}  // namespace sparvo
