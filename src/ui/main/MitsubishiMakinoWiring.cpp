// Joins the field events of the "MITSUBISHI" and "MAKINO" pages to the window's controls: the
// checks, the version combo with the NC program's fields, and the image and document buttons.

#include <QWidget>

#include <string>
#include <utility>

#include "host/HostGlobals.h"
#include "host/HostInterfaces.h"
#include "model/Globals.h"
#include "output/Output.h"
#include "pages/FieldRules.h"
#include "pages/MakinoFields.h"
#include "pages/MitsubishiFields.h"
#include "platform/Services.h"
#include "ui/main/MainEDM.h"
#include "ui/main/MitsubishiMakinoPages.h"
#include "util/Attempt.h"

namespace sparvo {

ui::PageControls& PageControlsOf(MainEDM& window) {
  return window.Pages();
}

ui::PageContext PageContextFor(std::string machine) {
  const auto kind = ResultOrNothing([] { return Output::GetMitsubishiOutputKind(); });
  return {std::move(machine), kind && *kind == "*.NC"};
}

ui::PageContext PageContextOf(MainEDM& window) {
  return PageContextFor(ui::ChosenMachine(window.Pages()));
}

void MainEDM::ShowMitsubishiNcFields() {
  std::string storedVersion;
  if (const auto component = gItems ? gItems->Find(gRootName) : nullptr) {
    storedVersion = ui::RestoreText(*component, "SPV::MTSB_EPX_VER", ui::DisplayFormat::AsStored);
  }
  const ui::ControlRef version{"cmbxMTBSWP_Ver"};
  const bool shown = ui::MitsubishiNcFieldsShown(ui::ChosenMachine(*pages_), pages_->Text(version),
                                                 pages_->Visible(version), storedVersion);
  for (const ui::ControlRef& field : ui::MitsubishiNcFields()) {
    controls_->Widget(field.name, field.index)->setVisible(shown);
  }
}

void MainEDM::WireMitsubishiMakinoEvents() {
  ui::Controls& controls = *controls_;
  ui::PageControls& pages = *pages_;
  // The general and electrode pages restore from the selected node's item, the location page
  // from the location's.
  const auto item = [this]() -> const SPVItem& { return *SelectedNodeItem(); };

  controls.OnClick("cmbxMTBSWP_Ver", [this, &pages](int) {
    ShowMitsubishiNcFields();
    ui::MarkChanged(pages);
  });
  controls.OnValidate("txtMTBSWP_WrkPsNo", [&pages, item](int, bool& cancel) {
    cancel = ui::ValidateWorkpieces(pages, item());
  });
  controls.OnValidate("txtMTBSEl_BAngl", [&pages, item](int, bool& cancel) {
    cancel = ui::ValidateBAngle(pages, item());
  });
  controls.OnValidate("txtMTBSEl_Work",
                      [&pages](int, bool& cancel) { cancel = ui::ValidateElectrodeWork(pages); });
  controls.OnValidate("txtMTSBLOC_WorkOffset", [&pages, item](int, bool& cancel) {
    cancel = ui::ValidateWorkOffset(pages, item());
  });

  controls.OnChange("txtMakElc", [&pages](int index) { ui::MakinoElecChange(pages, index); });
  controls.OnLostFocus("txtMakElc", [&pages](int index) { ui::MakinoElecLostFocus(pages, index); });

  // The image buttons share one dialog, whose file name carries over from one use to the next;
  // a cancelled dialog leaves the box as it was.
  const auto pickImage = [this, &pages](ui::ControlRef box) {
    FileDialogRequest request;
    request.title = ui::kImageDialogTitle;
    request.filter = ui::kImageFilter;
    request.fileName = mtsbDialogFileName_;
    const FileChoice choice = FileDialogs().OpenFile(request);
    if (choice.path.empty()) return;
    mtsbDialogFileName_ = choice.path;
    pages.SetText(box, choice.path);
  };
  // The path of the host's active document, when the host gives one that fits.
  const auto takeDocument = [&pages](ui::ControlRef box) {
    if (!gHostApp) return;
    const auto path = ResultOrNothing([] {
      const auto file = gHostApp->GetActiveDocumentFile();
      return file ? file->GetFullPath() : std::string();
    });
    if (path && ui::TakesDocumentPath(*path)) pages.SetText(box, *path);
  };
  controls.OnClick("cmdMTBSWP_Img", [pickImage](int) { pickImage({"txtMTBSWP_Img"}); });
  controls.OnClick("cmdMTBSEL_Img", [pickImage](int) { pickImage({"txtMTBSEL_Img"}); });
  controls.OnClick("cmdMTBSWP_Doc", [takeDocument](int) { takeDocument({"txtMTBSWP_Doc"}); });
  controls.OnClick("cmdMTBSEL_Doc", [takeDocument](int) { takeDocument({"txtMTBSEL_Doc"}); });
  controls.OnClick("cmdMKNOEL", [pickImage, takeDocument](int index) {
    if (index == 0) {
      pickImage({"txtMakElc", 10});
    } else {
      takeDocument({"txtMakElc", 11});
    }
  });
}

}  // namespace sparvo
