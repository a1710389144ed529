// Joins the field events of the location's position table and of the electrode's stages to the
// window's controls. The handlers themselves work on the page controls alone.

#include "pages/MitsubishiPages.h"
#include "pages/PositionFields.h"
#include "pages/StageFields.h"
#include "ui/main/MainEDM.h"
#include "ui/main/MitsubishiMakinoPages.h"

namespace sparvo {

// Each handler below captures `pages` by reference to *pages_, so the page controls must live as
// long as the controls can raise events. The index an event passes is the member of the control
// array that raised it.
void MainEDM::WireFieldEvents() {
  ui::Controls& controls = *controls_;
  ui::PageControls& pages = *pages_;
  // The position boxes are on the location page only: the selected node is the location.
  const auto location = [this]() -> const SPVItem& { return *SelectedNodeItem(); };

  // `location` dereferences SelectedNodeItem() when an event fires, not while wiring, so each
  // check reads the node selected at that moment.
  for (std::string_view row : {"txtStartPos", "txtEndPos", "txtIniPos"}) {
    controls.OnGotFocus(row, [](int) { ui::PositionGotFocus(); });
  }
  // Each validator's result goes straight into cancel. Only the start and initial positions also
  // read the location's item, and only the start position reads the page context's Z attribute.
  controls.OnValidate("txtStartPos", [this, &pages, location](int index, bool& cancel) {
    cancel =
        ui::ValidateStartPos(pages, index, location(), ui::StartZAttribute(PageContextOf(*this)));
  });
  controls.OnValidate("txtEndPos", [&pages](int index, bool& cancel) {
    cancel = ui::ValidateEndPos(pages, index);
  });
  controls.OnValidate("txtIniPos", [&pages, location](int index, bool& cancel) {
    cancel = ui::ValidateIniPos(pages, index, location());
  });
  controls.OnValidate("txtDelta", [&pages](int index, bool& cancel) {
    cancel = ui::ValidateBurnDepth(pages, index);
  });
  controls.OnLostFocus("txtStartPos", [&pages](int index) { ui::StartPosLostFocus(pages, index); });
  controls.OnLostFocus("txtEndPos", [&pages](int index) { ui::EndPosLostFocus(pages, index); });
  controls.OnLostFocus("txtIniPos", [&pages](int index) { ui::IniPosLostFocus(pages, index); });
  controls.OnChange("txtStartPos", [&pages](int index) { ui::StartPosChange(pages, index); });
  controls.OnClick("cmdCalcZ",
                   [&pages, location](int index) { ui::CalcZClick(pages, index, location()); });

  // From here the index is the electrode stage whose box raised the event.
  controls.OnValidate("txtElQuantity", [&pages](int stage, bool& cancel) {
    cancel = ui::ValidateElecQuantity(pages, stage);
  });
  controls.OnValidate("txtElOrbSize", [&pages](int stage, bool& cancel) {
    cancel = ui::ValidateElecOrbitSize(pages, stage);
  });
  controls.OnValidate("txtElSparkGap", [&pages](int stage, bool& cancel) {
    cancel = ui::ValidateElecSparkGap(pages, stage);
  });
  controls.OnClick("cmbxElOrbType", [&pages](int stage) { ui::ElecOrbitTypeClick(pages, stage); });

  // The family pages are wired after the shared fields; WireIngersollEvents also sets up the
  // position grid's cell editor and its row menu.
  WireIngersollEvents();
  WireAgieFieldEvents();
  WireMitsubishiMakinoEvents();
  WireCharmillesDpcEvents();
}

}  // namespace sparvo
