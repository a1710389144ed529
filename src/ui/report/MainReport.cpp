/*
 * Runs the report window, which shows the component, electrode and location tables of the item
 * tree for a chosen machine. It lets the user sort the electrode and location tables by header
 * clicks, edit the general information boxes and write report files. Load resets each grid's
 * state, picks the start item from the host's selection, restores the stored machine index and
 * calls cmbxMachines_Click, which rebuilds all three tables and sets their current rows. Each
 * GridState holds a grid's table, widget, sort state, header pictures, last current name and an
 * enterOn flag that keeps CurrentCellChanged idle while rows are moved by code. An event filter on
 * each grid viewport turns right-button releases into the report popup and makes a click into a
 * merged data cell select the row under the pointer.
 */
#include "ui/report/MainReport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "host/Calculations.h"
#include "host/HostInterfaces.h"
#include "host/TreeGlobals.h"
#include "host/WriteBack.h"
#include "model/Globals.h"
#include "pages/inventory/MainReportInventory.h"
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "platform/Viewer.h"
#include "platform/qt/QtServices.h"
#include "reports/ReportFile.h"
#include "reports/ReportSheet.h"
#include "ui/form/WidgetUtils.h"
#include "ui/localization/Localization.h"
#include "ui/report/CustomCol.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo {

namespace {

using FillRepTbl::ReportGrid;
using FillRepTbl::ReportTable;

// The machine index is kept under this application and section as the "Machine" setting, which
// Load reads with "0" as the default.
constexpr std::string_view kSettingsApp = "SPV";
constexpr std::string_view kSettingsSection = "Startup";

// The general information boxes, by index.
constexpr std::array<std::string_view, 5> kGeneralInfo = {
    "ZORRPRT::COMPANY", "ZORRPRT::CREATE", "ZORRPRT::DATE", "ZORRPRT::JOBNO", "ZORRPRT::COMMENT"};
// The date box is filled with today's date instead of a parameter, and the report file takes its
// date from RprtOutput::Today rather than from this box.
constexpr int kDateBox = 2;

// The machine entries with a picture, by the picture's index.
constexpr std::array<std::string_view, 5> kPictureFamilies = {"AGIE (WINSTAT)", "MITSUBISHI",
                                                              "INGERSOLL", "MAKINO", "CHARMILLES"};

// These picture codes are stored per column in GridState::pictures and passed to SortPixmap; any
// value other than kPictureUp draws the downward triangle.
constexpr int kPictureUp = 10;
constexpr int kPictureDown = 11;

// Converts with an explicit length, so a string_view that is not null-terminated converts
// correctly.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Text(std::int32_t number) {
  return LoadLocalization::Text(number);
}

// The enumerator's value is the index into grids_ and kGridNames, so ReportGrid values run from
// zero in the same order as grids_.
std::size_t At(ReportGrid grid) {
  return static_cast<std::size_t>(grid);
}

// The sort pictures: a hollow triangle 8 wide and 7 high on the button face, lit from the left.
QPixmap SortPixmap(int picture) {
  QPixmap pixmap(12, 11);
  pixmap.fill(QColor(212, 208, 200));
  QPainter painter(&pixmap);
  const QColor white(255, 255, 255);
  const QColor grey(128, 128, 128);
  const QPoint left(2, picture == kPictureUp ? 8 : 2);
  const QPoint right(9, left.y());
  const QPoint apex(5, picture == kPictureUp ? 2 : 8);
  // The up triangle has its left slope white and its right slope and base grey; the down triangle
  // has its base and left slope grey and its right slope white. The right slope starts one pixel
  // right of the apex, so the two slopes never share the apex pixel.
  if (picture == kPictureUp) {
    painter.setPen(white);
    painter.drawLine(apex, left);
    painter.setPen(grey);
    painter.drawLine(apex + QPoint(1, 0), right);
    painter.drawLine(left, right);
  } else {
    painter.setPen(grey);
    painter.drawLine(left, right);
    painter.drawLine(left, apex);
    painter.setPen(white);
    painter.drawLine(apex + QPoint(1, 0), right);
  }
  return pixmap;
}

// The header's sort picture sits at the right of its cell.
class PictureRightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // With the decoration on the right, a sort picture that ShowTable puts in DecorationRole is
    // drawn after the header text.
    option->decorationPosition = QStyleOptionViewItem::Right;
  }
};

// A missing IThis, or an answer that is neither a bool nor a number, counts as not selected; a
// number counts as selected when it is nonzero.
bool AnswersSelected(const SPVItem& item) {
  if (!item.IThis) return false;
  const Variant answer = item.IThis->Selected();
  if (answer.isBool()) return answer.boolean();
  if (answer.isNumber()) return answer.number() != 0;
  return false;
}

// Null when the global item collection is not set; otherwise whatever Find returns for the key.
std::shared_ptr<SPVItem> ItemOf(const std::string& key) {
  return gItems ? gItems->Find(key) : nullptr;
}

// The item keyed by the first relation of the item, or nothing.
std::shared_ptr<SPVItem> FirstChild(const SPVItem* item) {
  // Relations are read with Item(1L), so the first relation sits at position 1.
  if (!item || item->Relations->Count() == 0) return nullptr;
  return ItemOf(item->Relations->Item(1L)->ItemName);
}

// The parameter comes from the report item named by gReportItemName; the result is null when the
// report items, that item or the parameter are missing.
std::shared_ptr<Parameter> ReportParam(std::string_view name) {
  if (!gReportItems) return nullptr;
  const auto item = gReportItems->Find(gReportItemName);
  return item ? item->Params->Find(name) : nullptr;
}

// The general information box's text: one-line boxes, and the comment box of several lines.
QString InfoText(const ui::Controls& controls, int index) {
  // Only a line edit or a plain text edit is handled; the comment box is the one of several lines.
  QWidget* box = controls.Widget("txtRepVal", index);
  if (const auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
  return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
}

void SetInfoText(const ui::Controls& controls, int index, const QString& text) {
  QWidget* box = controls.Widget("txtRepVal", index);
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setText(text);
  } else {
    qobject_cast<QPlainTextEdit*>(box)->setPlainText(text);
  }
}

// Shows a localized text number as an OK-only exclamation message with an empty title.
void ShowMessage(std::int32_t text) {
  Messages().Show(Text(text), MsgButtons::OK, MsgIcon::Exclamation, "");
}

}  // namespace

MainReport::MainReport(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Sparvo Report");
  LocalizationFunction::SetUpWindowFont(*this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  menuBar_ = new QMenuBar(this);
  client_ = new QWidget(this);
  popup_ = new QMenu(this);
  // BuildMenus fills actions_, and EnableThisEntries and LocalizeCaptions look entries up there;
  // Action throws for unknown names, so the menus have to exist before either of those runs.
  BuildMenus();
  for (QMenu* menu : findChildren<QMenu*>()) Utils::TakeWindowFont(*menu);
  controls_ = std::make_unique<ui::Controls>(
      *client_, std::initializer_list<ui::Inventory>{ui::MainReportControls()});
  LocalizationFunction::HoldExcludedFonts(*controls_, i18n::FontWindow::MainReport);
  // The client size is given in twips and converted at the window's horizontal DPI. The menu bar
  // sits at the top with the client below it, and the window is fixed at their combined height.
  const int dpi = logicalDpiX();
  const QSize client(ui::TwipsToPixels(kClientWidth, dpi), ui::TwipsToPixels(kClientHeight, dpi));
  const int menuHeight = menuBar_->sizeHint().height();
  menuBar_->setGeometry(0, 0, client.width(), menuHeight);
  client_->setGeometry(0, menuHeight, client.width(), client.height());
  setFixedSize(client.width(), client.height() + menuHeight);

  grids_[At(ReportGrid::Component)].widget = Get<QTableWidget>("RprtGridComp");
  grids_[At(ReportGrid::Electrode)].widget = Get<QTableWidget>("RprtGridElec");
  grids_[At(ReportGrid::Location)].widget = Get<QTableWidget>("RprtGridLoc");
  for (std::size_t i = 0; i < grids_.size(); ++i) {
    // Each table records its own grid, in the same index order as the widgets set above.
    grids_[i].table.grid = static_cast<ReportGrid>(i);
    QTableWidget* grid = grids_[i].widget;
    grid->verticalHeader()->hide();
    // A thin strip over the columns: the user sizes the columns there, never the rows.
    grid->horizontalHeader()->setFixedHeight(5);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is the font height plus 4 pixels high.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    // Without selection, the current row shows only through the colours HighlightCurrentRow paints
    // in column 0.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse tracking makes cellEntered fire on hover, which is where WireEvents sets the column-0
    // tooltip.
    grid->setMouseTracking(true);
    // The popup comes with the right button's release (eventFilter), not with the toolkit's
    // context menu event.
    grid->setContextMenuPolicy(Qt::PreventContextMenu);
    // The filter sees the viewport's mouse presses, double clicks and releases before the table
    // does (eventFilter).
    grid->viewport()->installEventFilter(this);
    grid->setItemDelegate(new PictureRightDelegate(grid));
  }
  SetButtonPictures();
  WireEvents();
  // The grids are still empty here, so the "This" entries start disabled until a data row becomes
  // current.
  EnableThisEntries();
}

MainReport::~MainReport() = default;

QAction* MainReport::Action(std::string_view name) const {
  const auto it = actions_.find(name);
  // An unknown name throws instead of returning null, so a misspelt entry name fails at the first
  // lookup.
  if (it == actions_.end()) throw std::out_of_range("no menu entry " + std::string(name));
  return it->second;
}

void MainReport::BuildMenus() {
  // Every entry is registered in actions_ under its object name, which is how all later code finds
  // it.
  const auto add = [this](QMenu* menu, std::string_view name, const char* caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(Q(name));
    actions_.emplace(std::string(name), action);
    return action;
  };
  const auto report = [this](const char* kind) {
    // kind points to a string literal, so capturing the pointer by value keeps it valid for the
    // life of the handler.
    return [this, kind] { ui::RunHandler([this, kind] { SaveReportOutputInXLFile(kind); }); };
  };
  // The menu's "This" kinds report the row their grid highlights; the popup's the row named at
  // the right click, which is the same row, since a right click moves none.
  const auto reportRow = [this](const char* kind, ReportGrid grid) {
    // The highlighted row's name is read when the entry is triggered, not when the menu is built.
    return [this, kind, grid] {
      ui::RunHandler([this, kind, grid] { SaveReportOutputInXLFile(kind, HighlightedName(grid)); });
    };
  };
  const auto reportNamed = [this](const char* kind) {
    return [this, kind] {
      // mRepMnuName is set by PreparePopup when the popup opens over the electrode or location
      // grid.
      ui::RunHandler([this, kind] { SaveReportOutputInXLFile(kind, mRepMnuName); });
    };
  };

  QMenu* file = menuBar_->addMenu("File");
  file->setObjectName("mnuItemFile");
  // The menu's own action is registered too, so LocalizeCaptions can retitle the menu itself.
  actions_.emplace("mnuItemFile", file->menuAction());
  connect(add(file, "mnuItemFileApply", "Apply"), &QAction::triggered,
          [this] { ui::RunHandler([this] { ApplyChanges(); }); });
  // Apply starts disabled; a change in any info box turns it on through EnableApply.
  Action("mnuItemFileApply")->setEnabled(false);
  file->addSeparator();
  // Exit rejects the dialog without storing anything.
  connect(add(file, "mnuItemFileExit", "Exit"), &QAction::triggered, this, &QDialog::reject);

  QMenu* rep = menuBar_->addMenu("Report");
  rep->setObjectName("mnuItemReport");
  actions_.emplace("mnuItemReport", rep->menuAction());
  connect(add(rep, "mnuItemRepAll", "All"), &QAction::triggered, report("RepAll"));
  rep->addSeparator();
  connect(add(rep, "mnuItemRepComp", "Component"), &QAction::triggered, report("RepComp"));
  connect(add(rep, "mnuItemRepElc", "Electrodes"), &QAction::triggered, report("RepElcs"));
  connect(add(rep, "mnuItemRepThisElc", "This Electrode"), &QAction::triggered,
          reportRow("RepThisElc", ReportGrid::Electrode));
  connect(add(rep, "mnuItemRepThisLoc", "This Location"), &QAction::triggered,
          reportRow("RepThisLoc", ReportGrid::Location));

  // The report popup of the grids.
  popup_->setObjectName("mnuRepOutput");
  QMenu* sub = popup_->addMenu("Report");
  sub->setObjectName("mnuReport");
  actions_.emplace("mnuReport", sub->menuAction());
  connect(add(sub, "mnuRepOutComp", "Component"), &QAction::triggered, report("RepComp"));
  connect(add(sub, "mnuRepOutElcs", "Electrodes"), &QAction::triggered, report("RepElcs"));
  connect(add(sub, "mnuRepOutThisElc", "This Electrode"), &QAction::triggered,
          reportNamed("RepThisElc"));
  connect(add(sub, "mnuRepOutThisLoc", "This Location"), &QAction::triggered,
          reportNamed("RepThisLoc"));
  sub->addSeparator();
  connect(add(sub, "mnuRepOutAll", "All"), &QAction::triggered, report("RepAll"));
  // This entry sits directly on the popup, outside the Report submenu; PreparePopup shows it only
  // for clicks on header rows.
  connect(add(popup_, "mnuRepCust", "Customize columns..."), &QAction::triggered,
          [this] { ui::RunHandler([this] { mnuRepCust_Click(); }); });
  // All five entries start hidden, and PreparePopup shows the ones that belong to the clicked
  // grid.
  HidePopupEntries();
  // A chosen entry's command runs after the menu has begun to hide; the entries go once it has.
  connect(popup_, &QMenu::aboutToHide, this, [this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          // The check skips the hiding when the popup has been opened again before the queued call
          // runs, so the newly shown entries stay.
          if (!popup_->isVisible()) HidePopupEntries();
        },
        Qt::QueuedConnection);
  });
}

// The bar's and the popup's "This" entries both follow whether the electrode and location grids
// have a current data row.
void MainReport::EnableThisEntries() {
  const bool electrode = !HighlightedName(ReportGrid::Electrode).empty();
  const bool location = !HighlightedName(ReportGrid::Location).empty();
  Action("mnuItemRepThisElc")->setEnabled(electrode);
  Action("mnuRepOutThisElc")->setEnabled(electrode);
  Action("mnuItemRepThisLoc")->setEnabled(location);
  Action("mnuRepOutThisLoc")->setEnabled(location);
}

void MainReport::HidePopupEntries() {
  // The Report submenu and its "All" entry are not in this list and stay visible at all times.
  for (const char* name :
       {"mnuRepOutComp", "mnuRepOutElcs", "mnuRepOutThisElc", "mnuRepOutThisLoc", "mnuRepCust"}) {
    Action(name)->setVisible(false);
  }
}

void MainReport::SetButtonPictures() {
  const struct {
    std::string_view name;
    QStyle::StandardPixmap picture;
  } pictures[] = {
      {"cmdOutPut", QStyle::SP_FileDialogDetailedView},
      {"cmdApply", QStyle::SP_DialogApplyButton},
      {"cmdOK", QStyle::SP_DialogOkButton},
      {"cmdExit", QStyle::SP_DialogCancelButton},
  };
  for (const auto& button : pictures) {
    Get<QAbstractButton>(button.name)->setIcon(style()->standardIcon(button.picture));
  }
}

void MainReport::WireEvents() {
  controls_->OnClick("cmbxMachines", [this](int) { cmbxMachines_Click(); });
  // Load calls EnableApply(false) after LoadGeneralInfo, so filling the boxes does not leave Apply
  // on.
  controls_->OnChange("txtRepVal", [this](int) { EnableApply(true); });
  controls_->OnClick("cmdApply", [this](int) { ApplyChanges(); });
  controls_->OnClick("cmdOK", [this](int) { OkClicked(); });
  controls_->OnClick("cmdExit", [this](int) { reject(); });
  // The toolbar output button always writes the full report.
  controls_->OnClick("cmdOutPut", [this](int) { SaveReportOutputInXLFile("RepAll"); });
  for (std::size_t i = 0; i < grids_.size(); ++i) {
    const auto grid = static_cast<ReportGrid>(i);
    QTableWidget* widget = grids_[i].widget;
    // The cell's own row and column are a merged cell's first ones; the click answers for the
    // row and column under the pointer.
    connect(widget, &QTableWidget::cellClicked, this, [this, grid](int, int) {
      // The event filter records mouseRow_ and mouseCol_ on the left release before the view
      // handles it, so they are set by the time cellClicked arrives.
      ui::RunHandler([&] { GridClick(grid, mouseRow_, mouseCol_); });
    });
    connect(widget, &QTableWidget::currentCellChanged, this,
            [this, grid](int row, int, int previousRow, int) {
              ui::RunHandler([&] { CurrentCellChanged(grid, row, previousRow); });
            });
    connect(widget, &QTableWidget::cellEntered, this, [widget](int, int column) {
      widget->setToolTip(column == 0 ? Q(Text(kTextRightClickToSave)) : QString());
    });
  }
}

void MainReport::LocalizeCaptions() {
  const auto button = [this](std::string_view name, const std::string& tip) {
    Get<QAbstractButton>(name)->setToolTip(Q(tip));
  };
  button("cmdOutPut", Text(kTextReport) + " " + Text(kTextRepAll));
  button("cmdOK", Text(kTextOk));
  button("cmdExit", Text(kTextCancel));
  button("cmdApply", Text(kTextApply));
  for (int i = 0; i < static_cast<int>(kGeneralInfo.size()); ++i) {
    // The label texts are numbered one after another from kTextCompanyName in kGeneralInfo order;
    // for example, box 3 takes kTextCompanyName + 3.
    Get<QLabel>("lblRepVal", i)->setText(Q(Text(kTextCompanyName + i)));
  }
  Get<QLabel>("lblMachines")->setText(Q(Text(kTextSelectMachine)));
  Get<QCheckBox>("CheckOpenFile")->setText(Q(Text(kTextOpenOutputFile)));
  {
    // Signals are blocked so retitling entry 0 emits nothing that could reach the machine handler.
    const QSignalBlocker blocker(Get<QComboBox>("cmbxMachines"));
    Get<QComboBox>("cmbxMachines")->setItemText(0, Q("<" + Text(kTextStandard) + ">"));
  }
  const struct {
    std::string_view action;
    std::int32_t text;
  } menus[] = {
      {"mnuItemFile", kTextFile},
      {"mnuItemFileApply", kTextApply},
      {"mnuItemFileExit", kTextExit},
      {"mnuItemReport", kTextReport},
      {"mnuItemRepAll", kTextRepAll},
      {"mnuItemRepComp", kTextRepComponent},
      {"mnuItemRepElc", kTextRepElectrodes},
      {"mnuItemRepThisElc", kTextRepThisElectrode},
      {"mnuItemRepThisLoc", kTextRepThisLocation},
  };
  // The popup's entries are not in this table; PreparePopup titles them each time the popup opens.
  for (const auto& menu : menus) Action(menu.action)->setText(Q(Text(menu.text)));
  Get<QWidget>("RprtVals")->setProperty("title", Q(Text(kTextGeneralInformation)));
}

// ---------------------------------------------------------------------------------------------
// Load and the machine selection.

void MainReport::Load() {
  // enterOn is cleared so CurrentCellChanged stays idle while cmbxMachines_Click sets the current
  // rows.
  for (GridState& state : grids_) {
    state.sort = {};
    state.lastName.clear();
    state.enterOn = false;
    state.pictures.clear();
  }
  // The popup's grid and row name from any earlier use are forgotten.
  mRepGrid.clear();
  mRepMnuName.clear();
  FindHostSelectedItem();

  const std::string stored = Settings().GetSetting(std::string(kSettingsApp),
                                                   std::string(kSettingsSection), "Machine", "0");
  const std::string trimmed = Vb::Trim(stored);
  int machine = 0;
  const auto [end, error] =
      std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), machine);
  auto* combo = Get<QComboBox>("cmbxMachines");
  // The stored value is used only when all of it is a non-negative whole number below the combo's
  // count. For example, " 3 " trims to 3, while "x", "3a" or "9" with five entries fall back to 0.
  if (error != std::errc() || end != trimmed.data() + trimmed.size() || machine < 0 ||
      machine >= combo->count()) {
    machine = 0;
  }
  {
    // Signals are blocked while the index is set, and the refill then runs once through the
    // explicit call below.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(machine);
  }
  cmbxMachines_Click();

  LoadGeneralInfo();
  // From here on, moving to a row in the electrode grid refills the location grid.
  for (GridState& state : grids_) state.enterOn = true;
  LocalizeCaptions();
  EnableApply(false);
}

void MainReport::FindHostSelectedItem() {
  mStartItem = ItemOf(gRootName);
  mStartKind = "Component";
  if (!mStartItem) return;
  // The walk visits the component, then each UCS with its electrodes and their locations, depth
  // first; the last selected item visited wins. For example, a selected location under a selected
  // electrode makes the kind "Location".
  const auto take = [this](const std::shared_ptr<SPVItem>& item, const char* kind) {
    if (item && AnswersSelected(*item)) {
      mStartItem = item;
      mStartKind = kind;
    }
  };
  const auto component = mStartItem;
  take(component, "Component");
  for (const auto& ucsRelation : *component->Relations) {
    const auto ucs = ItemOf(ucsRelation->ItemName);
    // Relations whose key has no item are skipped along with everything below them.
    if (!ucs) continue;
    take(ucs, "Ucs");
    for (const auto& elecRelation : *ucs->Relations) {
      const auto electrode = ItemOf(elecRelation->ItemName);
      if (!electrode) continue;
      take(electrode, "Electrode");
      for (const auto& locRelation : *electrode->Relations) {
        take(ItemOf(locRelation->ItemName), "Location");
      }
    }
  }
}

std::string MainReport::MachineText() const {
  // By the list's position: the first entry's caption is translated.
  const int index = Get<QComboBox>("cmbxMachines")->currentIndex();
  // An index outside the machine list, such as -1 for an empty combo, yields an empty machine
  // name.
  if (index < 0 || index >= static_cast<int>(FillRepTbl::kReportMachines.size())) return {};
  return std::string(FillRepTbl::kReportMachines[static_cast<std::size_t>(index)]);
}

void MainReport::cmbxMachines_Click() {
  const WaitCursor wait;

  const std::string machine = MachineText();
  const auto family = std::find(kPictureFamilies.begin(), kPictureFamilies.end(), machine);
  // Pictures change only for the standard entry or a machine of kPictureFamilies. For the standard
  // entry, family is the end, so every picture hides; for a family, only its own picture shows.
  // Any other machine leaves the pictures as they were.
  if (machine == FillRepTbl::kReportMachines[0] || family != kPictureFamilies.end()) {
    for (int i = 0; i < static_cast<int>(kPictureFamilies.size()); ++i) {
      auto* picture = Get<QLabel>("PicMach", i);
      picture->setText("<b>" + Q(kPictureFamilies[static_cast<std::size_t>(i)]) + "</b>");
      picture->setAlignment(Qt::AlignCenter);
      picture->setVisible(family - kPictureFamilies.begin() == i);
    }
  }

  const auto component = ItemOf(gRootName);
  // Without the root item the tables keep their previous contents.
  if (!component) return;
  FillRepTbl::ReportTables tables = FillRepTbl::FillComponentTables(*component, machine);
  State(ReportGrid::Component).table = std::move(tables.component);
  State(ReportGrid::Electrode).table = std::move(tables.electrode);
  State(ReportGrid::Location).table = std::move(tables.location);
  // The refilled rows are unsorted, so every grid's sort pictures and sort state are reset.
  for (GridState& state : grids_) {
    state.pictures.clear();
    state.sort = {};
  }

  const auto fillLocations = [this](const std::shared_ptr<SPVItem>& electrode) {
    if (electrode) FillRepTbl::FillLocationTable(State(ReportGrid::Location).table, *electrode);
  };
  const auto current = [this](ReportGrid grid, int row) {
    // The current cell is set only when the row exists, which is not the case for a table of
    // header rows only; signals are blocked so CurrentCellChanged does not run.
    QTableWidget* widget = Grid(grid);
    if (row < widget->rowCount()) {
      const QSignalBlocker blocker(widget);
      widget->setCurrentCell(row, 0);
    }
  };
  // The electrode whose locations are shown depends on the start kind: a UCS gives its first
  // child, an electrode gives itself, a location gives its parent, and a component gives the first
  // electrode of its first UCS.
  std::shared_ptr<SPVItem> electrode;
  if (mStartKind == "Ucs") {
    electrode = FirstChild(mStartItem.get());
  } else if (mStartKind == "Electrode") {
    electrode = mStartItem;
  } else if (mStartKind == "Location") {
    electrode = ItemOf(mStartItem->ParentName);
  } else {
    electrode = FirstChild(FirstChild(component.get()).get());
  }
  fillLocations(electrode);
  // All grids are shown only after the location table has been filled for the chosen electrode.
  for (GridState& state : grids_) ShowTable(state);

  // Each grid's current row is its first data row unless the start item names the electrode or
  // location row to select.
  current(ReportGrid::Component, FillRepTbl::kHeaderRows);
  HighlightCurrentRow(ReportGrid::Component);
  if (mStartKind == "Component" || !electrode) {
    current(ReportGrid::Electrode, FillRepTbl::kHeaderRows);
  } else {
    SelectGridRowByName(mStartKind == "Location" ? mStartItem->ParentName : electrode->ItemName,
                        ReportGrid::Electrode);
  }
  HighlightCurrentRow(ReportGrid::Electrode);
  if (mStartKind == "Location") {
    // Location rows are named electrode, colon, location; electrode "E1" with location "L2" gives
    // "E1:L2".
    SelectGridRowByName(mStartItem->ParentName + ":" + mStartItem->ItemName, ReportGrid::Location);
  } else {
    current(ReportGrid::Location, FillRepTbl::kHeaderRows);
  }
  HighlightCurrentRow(ReportGrid::Location);
  for (const GridState& state : grids_) FG_AutosizeCols(state.widget);
}

// ---------------------------------------------------------------------------------------------
// The grids.

MainReport::GridState& MainReport::State(ReportGrid grid) {
  return grids_[At(grid)];
}
const MainReport::GridState& MainReport::State(ReportGrid grid) const {
  return grids_[At(grid)];
}
const ReportTable& MainReport::Table(ReportGrid grid) const {
  return State(grid).table;
}
QTableWidget* MainReport::Grid(ReportGrid grid) const {
  return State(grid).widget;
}

void MainReport::ShowTable(GridState& state) {
  const ReportTable& table = state.table;
  QTableWidget* widget = state.widget;
  // Signals are blocked so clearing and refilling emits no current-cell changes.
  const QSignalBlocker blocker(widget);
  // Spans from the previous table are dropped before the new table's spans are set.
  widget->clearSpans();
  widget->clear();
  widget->setRowCount(table.RowCount());
  widget->setColumnCount(table.ColCount());
  const QBrush face = palette().brush(QPalette::Button);
  for (int row = 0; row < table.RowCount(); ++row) {
    for (int col = 0; col < table.ColCount(); ++col) {
      auto* cell = new QTableWidgetItem(Q(table.Text(row, col)));
      if (row < FillRepTbl::kHeaderRows) {
        cell->setBackground(face);
        cell->setTextAlignment(Qt::AlignCenter);
      }
      widget->setItem(row, col, cell);
    }
  }
  for (const FillRepTbl::CellRange& merge : table.merges) {
    // Merge ranges are inclusive at both ends; rows 0 to 1 and columns 2 to 4 give a span of 2
    // rows by 3 columns.
    widget->setSpan(merge.firstRow, merge.firstCol, merge.lastRow - merge.firstRow + 1,
                    merge.lastCol - merge.firstCol + 1);
  }
  for (const auto& [col, picture] : state.pictures) {
    // A picture is skipped when its column no longer exists or the table has no row 2.
    if (col >= table.ColCount() || table.RowCount() <= 2) continue;
    // A header cell merged over row 2 shows the picture in the merged cell.
    int row = 2;
    int shownCol = col;
    for (const FillRepTbl::CellRange& merge : table.merges) {
      // Inside a span only the top-left item is drawn, so the picture moves to that cell.
      if (merge.Contains(2, col)) {
        row = merge.firstRow;
        shownCol = merge.firstCol;
      }
    }
    widget->item(row, shownCol)->setData(Qt::DecorationRole, SortPixmap(picture));
  }
}

void MainReport::FG_AutosizeCols(QTableWidget* grid) {
  // Widths are measured with the dialog's font, not the grid's.
  const QFontMetrics metrics(font());
  // Each column gets its widest cell text plus the width of one 'W' as padding; a column with no
  // items gets only the padding.
  const int spare = metrics.horizontalAdvance('W');
  for (int col = 0; col < grid->columnCount(); ++col) {
    int widest = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
      if (const auto* cell = grid->item(row, col)) {
        widest = std::max(widest, metrics.horizontalAdvance(cell->text()));
      }
    }
    grid->setColumnWidth(col, widest + spare);
  }
}

void MainReport::SelectGridRowByName(const std::string& name, ReportGrid grid) {
  const int row = FillRepTbl::FindRowByName(Table(grid), name);
  // An unknown name leaves the current row where it was; signals are blocked, so the location grid
  // is not refilled.
  if (row < 0) return;
  QTableWidget* widget = Grid(grid);
  const QSignalBlocker blocker(widget);
  widget->setCurrentCell(row, 0);
}

void MainReport::HighlightCurrentRow(ReportGrid grid) {
  QTableWidget* widget = Grid(grid);
  const QSignalBlocker blocker(widget);
  const int current = widget->currentRow();
  const QPalette& colours = palette();
  // Only column 0 of the data rows is painted: the current row in highlight colours, the others in
  // button face and window text. Header rows keep the face ShowTable gave them.
  for (int row = FillRepTbl::kHeaderRows; row < widget->rowCount(); ++row) {
    if (auto* cell = widget->item(row, 0)) {
      const bool highlighted = row == current;
      cell->setBackground(colours.brush(highlighted ? QPalette::Highlight : QPalette::Button));
      cell->setForeground(
          colours.brush(highlighted ? QPalette::HighlightedText : QPalette::WindowText));
    }
  }
  // The current cell is set again at column 0 with signals blocked, and the "This" entries then
  // follow the new current rows.
  if (current >= 0) widget->setCurrentCell(current, 0);
  EnableThisEntries();
}

std::string MainReport::HighlightedName(ReportGrid grid) const {
  const int row = Grid(grid)->currentRow();
  const ReportTable& table = Table(grid);
  // A header row or no current row yields an empty name, which disables the matching "This"
  // entries.
  return row >= FillRepTbl::kHeaderRows && row < table.RowCount() ? table.Text(row, 0)
                                                                  : std::string();
}

void MainReport::DoSort(ReportGrid grid, int column, FillRepTbl::SortType sortType) {
  GridState& state = State(grid);
  FillRepTbl::SortRows(state.table, column, sortType);
  ShowTable(state);
  const QSignalBlocker blocker(state.widget);
  // The row index is kept and the current column moves to the sorted one; GridClick then reselects
  // the former row by its name.
  state.widget->setCurrentCell(state.widget->currentRow(), column);
}

int MainReport::SortPicture(ReportGrid grid, int column) const {
  const auto& pictures = State(grid).pictures;
  const auto it = pictures.find(column);
  // A column without a sort picture yields 0.
  return it == pictures.end() ? 0 : it->second;
}

void MainReport::GridClick(ReportGrid grid, int row, int column) {
  GridState& state = State(grid);
  // A click in the component grid only repaints its highlight; that grid never sorts.
  if (grid == ReportGrid::Component) {
    HighlightCurrentRow(grid);
    return;
  }
  // The row and column come from the pointer and are -1 off the cells; such clicks do nothing.
  if (row < 0 || column < 0 || row >= state.table.RowCount() || column >= state.table.ColCount()) {
    return;
  }
  if (FillRepTbl::IsHeaderClick(state.table, row, column)) {
    // lastName holds the name of the row that was current before the click; CurrentCellChanged
    // stored it and moved the current row back from the header.
    const std::string restore = state.lastName;
    // NextHeaderSort yields the sort type, this column's picture, and a column whose picture is
    // cleared.
    const FillRepTbl::HeaderSort sort = FillRepTbl::NextHeaderSort(state.sort, column);
    state.pictures.erase(sort.clearColumn);
    state.pictures[column] = sort.picture;
    DoSort(grid, column, sort.sortType);
    SelectGridRowByName(restore, grid);
    HighlightCurrentRow(grid);
  }
  // Any click on the electrode grid, header or data, moves the location grid back to its first
  // data row.
  if (grid == ReportGrid::Electrode) {
    QTableWidget* locations = Grid(ReportGrid::Location);
    if (locations->rowCount() > FillRepTbl::kHeaderRows) {
      const QSignalBlocker blocker(locations);
      locations->setCurrentCell(FillRepTbl::kHeaderRows, 0);
    }
    HighlightCurrentRow(ReportGrid::Location);
  }
}

void MainReport::CurrentCellChanged(ReportGrid grid, int row, int previousRow) {
  GridState& state = State(grid);
  // The previous row's name is kept for GridClick to restore after a sort.
  if (previousRow >= 0 && previousRow < state.table.RowCount()) {
    state.lastName = state.table.Text(previousRow, 0);
  }
  // The header rows are fixed: a click there leaves the current row where it was.
  if (row >= 0 && row < FillRepTbl::kHeaderRows && previousRow >= FillRepTbl::kHeaderRows) {
    const QSignalBlocker blocker(state.widget);
    state.widget->setCurrentCell(previousRow, 0);
    return;
  }
  // The component grid, header rows and a cleared enterOn never refill anything.
  if (grid == ReportGrid::Component || !state.enterOn || row < FillRepTbl::kHeaderRows ||
      row >= state.table.RowCount()) {
    return;
  }
  // enterOn stays off while this runs, so cell changes made by the refill cannot start another
  // one.
  state.enterOn = false;
  if (grid == ReportGrid::Electrode) {
    // The row's first-column text is the electrode's item key.
    if (const auto electrode = ItemOf(state.table.Text(row, 0))) {
      GridState& locations = State(ReportGrid::Location);
      FillRepTbl::FillLocationTable(locations.table, *electrode);
      locations.pictures.clear();
      locations.sort = {};
      ShowTable(locations);
      FG_AutosizeCols(locations.widget);
    }
  }
  HighlightCurrentRow(grid);
  state.enterOn = true;
}

// ---------------------------------------------------------------------------------------------
// The report popup and the report files.

QMenu* MainReport::PreparePopup(ReportGrid grid, int row) {
  const auto show = [this](std::string_view name, std::int32_t text) {
    Action(name)->setText(Q(Text(text)));
    Action(name)->setVisible(true);
  };
  Action("mnuReport")->setText(Q(Text(kTextReport)));
  Action("mnuRepOutAll")->setText(Q(Text(kTextRepAll)));
  // Each time the popup opens, all entries are hidden first and only the clicked grid's entries
  // are shown.
  HidePopupEntries();
  const auto currentName = [&]() -> std::string {
    const int current = Grid(grid)->currentRow();
    const ReportTable& table = Table(grid);
    return current >= 0 && current < table.RowCount() ? table.Text(current, 0) : std::string();
  };
  switch (grid) {
    case ReportGrid::Component:
      show("mnuRepOutComp", kTextRepComponent);
      break;
    case ReportGrid::Electrode:
      show("mnuRepOutElcs", kTextRepElectrodes);
      show("mnuRepOutThisElc", kTextRepThisElectrode);
      // The name is kept for the popup's "This" entries, which report it when triggered.
      mRepMnuName = currentName();
      break;
    case ReportGrid::Location:
      show("mnuRepOutThisLoc", kTextRepThisLocation);
      mRepMnuName = currentName();
      break;
  }
  EnableThisEntries();
  // "Customize columns..." appears only for a right click on a header row, and mRepGrid names that
  // grid for the chooser; the location grid, for example, gives kGridNames[2].
  if (row >= 0 && row < FillRepTbl::kHeaderRows) {
    show("mnuRepCust", kTextCustomizeColumns);
    mRepGrid = FillRepTbl::kGridNames[At(grid)];
  }
  // The popup is returned without being shown; ShowPopup opens it.
  return popup_;
}

void MainReport::ShowPopup(ReportGrid grid, int row, const QPoint& at) {
  PreparePopup(grid, row)->popup(at);
}

bool MainReport::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease) {
    return QDialog::eventFilter(watched, event);
  }
  for (std::size_t i = 0; i < grids_.size(); ++i) {
    QTableWidget* widget = grids_[i].widget;
    if (watched != widget->viewport()) continue;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    // Every right-button press, double click and release is consumed; only the release opens the
    // popup at the global pointer position, for the row under the pointer, which is -1 below the
    // last row.
    if (mouse->button() == Qt::RightButton) {
      // The grid never sees the right button, so its current row stays where it was.
      if (type == QEvent::MouseButtonRelease) {
        const auto grid = static_cast<ReportGrid>(i);
        const QPoint global = mouse->globalPosition().toPoint();
        ui::RunHandler([&] { ShowPopup(grid, widget->rowAt(at.y()), global); });
      }
      return true;
    }
    // The left release records the pointer's row and column for GridClick.
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
      mouseRow_ = widget->rowAt(at.y());
      mouseCol_ = widget->columnAt(at.x());
    }
    // pressAgain_ lets the press resent below pass through this filter untouched.
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && !pressAgain_) {
      const int row = widget->rowAt(at.y());
      const QModelIndex cell = widget->indexAt(at);
      // The index row differs from the pointer's row when the cell belongs to a span that starts
      // higher up; a span over rows 3 to 5 clicked on row 5 gives index row 3.
      if (row >= FillRepTbl::kHeaderRows && cell.isValid() && cell.row() != row) {
        // A data cell merged with the ones above answers for its first row; the row under the
        // pointer becomes current instead, as if the view had gone there.
        const int before = widget->currentRow();
        {
          const QSignalBlocker blocker(widget);
          pressAgain_ = true;
          // The view gets the press with signals blocked, so its own current-cell change stays
          // silent; the row under the pointer is then made current, and CurrentCellChanged is
          // called directly when it differs from before.
          QCoreApplication::sendEvent(watched, event);
          pressAgain_ = false;
          widget->setCurrentCell(row, cell.column());
        }
        const auto grid = static_cast<ReportGrid>(i);
        if (row != before) ui::RunHandler([&] { CurrentCellChanged(grid, row, before); });
        // The press has already been delivered, so it is consumed here.
        return true;
      }
    }
    // Only one grid's viewport can match, so the search stops.
    break;
  }
  return QDialog::eventFilter(watched, event);
}

void MainReport::mnuRepCust_Click() {
  // The chooser's result is not needed: its OK has already refilled the grids through
  // cmbxMachines_Click.
  ShowColumnChooser(*this);
}

void MainReport::SaveReportOutputInXLFile(const std::string& repType, const std::string& itemName) {
  FileDialogRequest request;
  request.title = Text(kTextReport);
  request.filter = std::string(RprtOutput::kReportFilter);
  // The filter chosen last is remembered between saves for as long as this window lives.
  request.filterIndex = lastFilterIndex_;
  request.initialDir = Calculations::ActiveDocumentFolder();
  request.overwritePrompt = true;
  const FileChoice choice = FileDialogs().SaveFile(request);
  // An empty path means the dialog was cancelled: nothing is written and the remembered filter
  // stays.
  if (choice.path.empty()) return;
  lastFilterIndex_ = choice.filterIndex;

  RprtOutput::ReportInput input;
  input.repType = repType;
  const auto info = [this](int index) { return InfoText(Controls(), index).toStdString(); };
  // Boxes 0, 1, 3 and 4 are read; box 2 is the date box, and the report takes today's date
  // instead.
  input.company = info(0);
  input.createdBy = info(1);
  input.jobNumber = info(3);
  input.comments = info(4);
  input.date = RprtOutput::Today();
  input.machine = MachineText();
  input.repMnuName = itemName;

  const RprtOutput::ReportFileResult result = [&] {
    // The wait cursor is shown only while the file is written.
    const WaitCursor wait;
    return RprtOutput::SaveReportFile(choice.path, choice.filterIndex, input);
  }();
  if (!result.written) {
    Messages().Show(Text(kTextCannotCreate), MsgButtons::OK, MsgIcon::Exclamation,
                    Text(kTextReport));
    return;
  }
  if (Get<QCheckBox>("CheckOpenFile")->isChecked()) {
    // A workbook opens in the program the desktop associates with its type, CSV text in the
    // user's text editor.
    if (RprtOutput::FormatOfFilterIndex(choice.filterIndex) == RprtOutput::ReportFormat::Workbook) {
      // The file opened is the path SaveReportFile reports, in the program chosen by the format of
      // the filter index.
      Viewer::OpenWithDesktop(result.path.string());
    } else {
      Viewer::OpenInTextEditor(result.path.string());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// General information and the commands.

void MainReport::LoadGeneralInfo() {
  for (int i = 0; i < static_cast<int>(kGeneralInfo.size()); ++i) {
    std::string text;
    // The date box always shows today's date; the other boxes show their parameter's value, or
    // stay empty without one.
    if (i == kDateBox) {
      text = RprtOutput::ShortDateText(RprtOutput::Today());
    } else if (const auto param = ReportParam(kGeneralInfo[static_cast<std::size_t>(i)])) {
      text = Vb::CStr(param->Value);
    }
    SetInfoText(Controls(), i, Q(text));
  }
}

void MainReport::StoreGeneralInfo() {
  for (int i = 0; i < static_cast<int>(kGeneralInfo.size()); ++i) {
    const auto param = ReportParam(kGeneralInfo[static_cast<std::size_t>(i)]);
    // Each box with a matching parameter is written back, the date box too when its parameter
    // exists.
    if (!param) continue;
    param->Value = Variant(InfoText(Controls(), i).toStdString());
  }
}

void MainReport::EnableApply(bool enabled) {
  // The button and the File menu entry are kept in step.
  Get<QWidget>("cmdApply")->setEnabled(enabled);
  Action("mnuItemFileApply")->setEnabled(enabled);
}

bool MainReport::ApplyChanges() {
  StoreGeneralInfo();
  bool written = Utils::SaveItemsToHost(true);
  for (const EDMElementType group : {eltpWorkPiece, eltpElectrode, eltpLocation}) {
    // Every save runs even after an earlier one failed, because written is tested last; a missing
    // gXmlIni counts as a failure.
    written = gXmlIni && gXmlIni->SaveVisibility(group) && written;
  }
  // Any failure produces a single message.
  if (!written) ShowMessage(kTextDataSaveError);
  return written;
}

void MainReport::OkClicked() {
  // The window stays open when saving failed.
  if (ApplyChanges()) accept();
}

}  // namespace sparvo
