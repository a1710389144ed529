// Joins the field events of the "AGIE (WINSTAT)" pages to the window's controls, and runs the two
// point picks of the workpiece page in the host's model. The rules themselves work on the page
// controls alone (ui/pages/AgieFields.h).

#include <QTreeWidget>

#include <set>
#include <string>
#include <utility>

#include "host/Calculations.h"
#include "model/Globals.h"
#include "pages/AgieFields.h"
#include "ui/main/AgieWindow.h"
#include "ui/main/Commands.h"
#include "ui/main/MainEDM.h"
#include "util/Attempt.h"

namespace sparvo {

namespace AgieWindow {

std::optional<ui::WorkpieceBox> MeasureWorkpieceBox() {
  ui::WorkpieceBox box{};
  if (!Calculations::GetWorkpieceBox(box)) return std::nullopt;
  return box;
}

ui::AgieTypeLists FirstLocationLists() {
  ui::AgieTypeLists lists;
  const auto location = Commands::RepresentativeItem(Commands::Representative::Location);
  if (!location) return lists;
  if (const auto types = location->Params->Find("SPV::AGIE_SPCTRACKTYPE")) {
    lists.spaceTrackTypes = types->CmbxValList;
  }
  if (const auto types = location->Params->Find("SPV::AGIE_ORBIT_TP")) {
    lists.orbitTypes = types->CmbxValList;
  }
  return lists;
}

}  // namespace AgieWindow

namespace {

// The window is out of the way while the user picks in the model, and back whatever the pick
// did. Only the widget is hidden: the dialog's modal loop, and with it the edit call, goes on.
class HiddenWhilePicking {
 public:
  explicit HiddenWhilePicking(QDialog& window) : window_(window), shown_(window.isVisible()) {
    if (shown_) window_.QWidget::setVisible(false);
  }
  ~HiddenWhilePicking() {
    if (!shown_) return;
    window_.QWidget::setVisible(true);
    window_.activateWindow();
  }
  HiddenWhilePicking(const HiddenWhilePicking&) = delete;
  HiddenWhilePicking& operator=(const HiddenWhilePicking&) = delete;

 private:
  QDialog& window_;
  bool shown_;
};

void RemoveBoxFeature(const std::shared_ptr<IZorProcedure>& box) {
  if (const auto assembly = Calculations::GetActiveAssembly()) assembly->RemoveProcedure(box);
}

}  // namespace

void MainEDM::PickAgiePoint(AgiePick pick) {
  const bool corner = pick == AgiePick::Corner;
  const HiddenWhilePicking hidden(*this);
  std::shared_ptr<IZorProcedure> box;
  ui::PickedPoint picked;
  try {
    // The box stands in the model while the user picks its corner.
    if (corner) box = Calculations::CreateWorkpieceBoxFeature();
    std::optional<HostPoint> point;
    if (Calculations::PickPointInModel(point) && point) picked = *point;
    if (box) RemoveBoxFeature(std::exchange(box, nullptr));
  } catch (...) {
    // The error is shown once the window is back; the box never stays in the model.
    if (box) SkipOnFailure([&] { RemoveBoxFeature(box); });
    throw;
  }
  if (corner) {
    ui::ShowPickedCorner(*pages_, picked, gUnitFactor);
  } else {
    ui::ShowPickedMeasuringPoint(*pages_, picked, gUnitFactor);
  }
}

void MainEDM::WireAgieFieldEvents() {
  ui::Controls& controls = *controls_;
  ui::PageControls& pages = *pages_;
  // The item of the shown node, which is the page's item; nothing while no node is selected.
  const auto shown = [this]() -> std::shared_ptr<SPVItem> {
    return SelectedNode() ? SelectedNodeItem() : nullptr;
  };

  controls.OnClick("optAGWP_PoolLiq", [&pages](int option) {
    ui::PoolLiquidClick(pages, ui::Bath::Workpiece, option);
  });
  controls.OnClick("optAGEl_PoolLiq", [&pages](int option) {
    ui::PoolLiquidClick(pages, ui::Bath::Location, option);
  });
  controls.OnClick("optAGEl_ElShp",
                   [&pages](int option) { ui::ElectrodeShapeClick(pages, option); });
  for (int partition = 1; partition <= 4; ++partition) {
    controls.OnClick("optAGEl_Wear" + std::to_string(partition),
                     [&pages, partition](int) { ui::WearOptionClick(pages, partition); });
  }
  for (const ui::WearStepBox& box : ui::WearStepBoxes()) {
    controls.OnChange(box.box, [&pages, box, shown](int) {
      if (const auto electrode = shown()) ui::WearStepChange(pages, box, *electrode);
    });
  }
  controls.OnClick("cmbxAGEl_SpcTrkTp", [&pages](int) {
    ui::SpaceTrackTypeClick(pages, AgieWindow::FirstLocationLists().spaceTrackTypes);
  });
  controls.OnClick("cmbxAGEl_OrbitTp", [&pages](int) {
    ui::OrbitTypeClick(pages, AgieWindow::FirstLocationLists().orbitTypes);
  });
  controls.OnClick("cmbxAGEl_TrajTp", [&pages](int) { ui::TrajectoryTypeClick(pages); });

  controls.OnChange("txtAGEl_FamName", [this, &pages](int) {
    ui::MarkChanged(pages);
    // Only the user's edit names the machinings: a load shows the stored name as it is.
    if (ui::FamilyNameLoading()) return;
    const auto node = SelectedNode();
    if (!node || node->first != ui::NodeLevel::Electrode) return;
    ui::RenameMachiningNames(*SelectedNodeItem(), pages.Text({"txtAGEl_FamName"}));
  });

  std::set<std::string_view> checked;
  for (const ui::FieldCheck& check : ui::AgieFieldChecks()) {
    if (!checked.insert(check.control).second) continue;
    controls.OnValidate(check.control,
                        [&pages, shown, name = check.control](int index, bool& cancel) {
                          const ui::FieldCheck* row = ui::FindFieldCheck(name, index);
                          const auto item = shown();
                          if (row && item) cancel = ui::ValidateField(pages, *row, *item);
                        });
  }

  controls.OnClick("cmdAGWPCornerCoord", [this](int) { PickAgiePoint(AgiePick::Corner); });
  controls.OnClick("cmdAGWPDist", [this](int) { PickAgiePoint(AgiePick::MeasuringPoint); });
}

}  // namespace sparvo
