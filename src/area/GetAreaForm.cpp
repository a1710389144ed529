/*
 * Drives the older two-pick area form. Begin takes the host's prompt line and the active instance,
 * InitGetArea resets picks and pictures, and each pick button hides the form, runs a blocking host
 * pick, updates the numbered pictures and shows the form modally again. OK is enabled only once a
 * face and then a plane are held, and Area hands those picks to GetAreaFunc::MeasureSection, which
 * writes the area through StoreArea. Exit restores the saved instance; Form_Unload clears the
 * prompt and drops the prompt line and model.
 */
#include "area/GetAreaForm.h"

#include <exception>
#include <string>

#include "area/GetAreaFunc.h"
#include "host/Calculations.h"
#include "host/HostGlobals.h"
#include "model/Globals.h"
#include "util/LoadLocalization.h"

namespace sparvo {

namespace {

constexpr std::int32_t kServicePromptLine = 4;
constexpr std::int32_t kTextActivateElectrode = 4701;  // "Activate the electrode by picking ..."
constexpr std::int32_t kTextPickPlane = 4702;          // "Pick Datum Plane."

// Pictures by number.
constexpr int kFaceToPick = 1;
constexpr int kFacePicked = 2;
constexpr int kPlaneToPick = 3;
constexpr int kPlanePicked = 4;
constexpr int kOkReady = 5;
constexpr int kOkNotReady = 6;
constexpr int kPlaneNotYet = 7;

std::shared_ptr<IZorAssembly> Assembly() {
  auto assembly = Calculations::GetActiveAssembly();
  if (!assembly) throw HostError("the active document is not an assembly");
  return assembly;
}

std::shared_ptr<IZorSuiteCommands> Commands() {
  if (!gCommands) throw HostError("the host connection is gone");
  return gCommands;
}

}  // namespace

void GetAreaForm::Begin() {
  // The prompt line is a host service reached through gHostApp; without it Begin throws before the
  // model is touched.
  const auto provider = std::dynamic_pointer_cast<IZorServiceProvider>(gHostApp);
  if (!provider) throw HostError("the host gives no prompt line");
  oPromptLine = std::dynamic_pointer_cast<IZorPromptLine>(provider->GetService(kServicePromptLine));
  if (!oPromptLine) throw HostError("the host gives no prompt line");
  // Kept so Exit and MeasureSection can make this instance active again.
  oSavedInstance = Assembly()->GetActiveInstance();
  InitGetArea();
}

void GetAreaForm::InitGetArea() {
  const auto assembly = Assembly();
  oElectrodeFace.reset();
  oDatumPlane.reset();
  // Back to the first picture state: face to pick, plane not yet pickable, OK disabled until both
  // picks are held.
  view_.SetPicture("ImgPickFace", kFaceToPick);
  view_.SetPicture("cmdPickFace", kFaceToPick);
  view_.SetPicture("ImgPickPlane", kPlaneNotYet);
  view_.SetPicture("cmdPickPlane", kPlaneNotYet);
  view_.SetEnabled("cmdOK", false);
  // Activating the root and clearing the selection leave no part active and nothing selected for
  // the next face pick.
  assembly->ActivateInstance(assembly->GetRootInstance());
  Commands()->ExecuteCommand("&Edit", "Clear Selection");
}

void GetAreaForm::SetPrompt(const std::string& text) {
  // Before Begin or after Form_Unload no prompt line is held and the text is dropped.
  if (oPromptLine) oPromptLine->SetText(text);
}

void GetAreaForm::ActivateRoot() {
  const auto assembly = Assembly();
  assembly->ActivateInstance(assembly->GetRootInstance());
}

std::shared_ptr<IZorEntity> GetAreaForm::PickOne(std::int32_t entityType, std::int32_t prompt) {
  try {
    SetPrompt(LoadLocalization::Text(prompt));
    // A face pick starts from the root instance with selection mode 1; a plane pick only clears
    // the selection, so the part activated by the face pick stays active.
    if (entityType == kEntityTypeFace) {
      ActivateRoot();
      Commands()->SetSelectionMode(1);
    } else {
      Commands()->ExecuteCommand("&Edit", "Clear Selection");
    }
    if (!gPickTool) throw HostError("the host connection is gone");
    // Blocks until the user picks; only the first entity of the selection is returned, the list
    // being numbered from 1.
    gPickTool->PickEntitiesByFilter(1, entityType);
    std::shared_ptr<IZorEntityList> list;
    std::int16_t count = 0;
    gPickTool->SelectedEntityList(list, count);
    return count > 0 && list ? list->GetItem(1) : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

void GetAreaForm::cmdPickFace_Click() {
  view_.HideForm();
  const auto face = PickOne(kEntityTypeFace, kTextActivateElectrode);
  std::shared_ptr<IZorInstance> instance;
  if (face) {
    try {
      const auto assembly = Assembly();
      // A new face forgets any plane and disables OK, so OK needs a plane picked after the latest
      // face.
      oElectrodeFace = face;
      instance = assembly->GetInstanceOf(face);
      oElectrodeModel = face->GetModel();
      view_.SetPicture("ImgPickFace", kFacePicked);
      view_.SetPicture("cmdPickFace", kFacePicked);
      view_.SetPicture("cmdOK", kOkNotReady);
      view_.SetEnabled("cmdOK", false);
      oDatumPlane.reset();
      for (const char* control : {"ImgPickPlane", "cmdPickPlane"}) {
        view_.SetPicture(control, kPlaneToPick);
        view_.SetEnabled(control, true);
      }
      // The face's instance is made active, so the plane pick that follows runs with that part
      // active.
      if (instance) assembly->ActivateInstance(instance);
    } catch (const std::exception&) {
      instance.reset();
    }
  }
  // No face, or a face whose instance was not found: the face goes back to be picked and the plane
  // controls are disabled.
  if (!instance) {
    view_.SetPicture("ImgPickFace", kFaceToPick);
    view_.SetPicture("cmdPickFace", kFaceToPick);
    for (const char* control : {"ImgPickPlane", "cmdPickPlane"}) {
      view_.SetPicture(control, kPlaneNotYet);
      view_.SetEnabled(control, false);
    }
  }
  try {
    SetPrompt("");
  } catch (const std::exception&) {
  }
  view_.SetVisible("ImgPickFace", true);
  view_.SetVisible("cmdPickFace", false);
  view_.ShowFormModal();
}

void GetAreaForm::cmdPickPlane_Click() {
  view_.HideForm();
  if (const auto plane = PickOne(kEntityTypeDatumPlane, kTextPickPlane)) {
    oDatumPlane = plane;
    view_.SetPicture("ImgPickPlane", kPlanePicked);
    view_.SetPicture("cmdPickPlane", kPlanePicked);
    // OK is enabled only when a face is also held.
    if (oElectrodeFace) {
      view_.SetPicture("cmdOK", kOkReady);
      view_.SetEnabled("cmdOK", true);
    }
  }
  try {
    SetPrompt("");
  } catch (const std::exception&) {
  }
  view_.SetVisible("ImgPickPlane", true);
  view_.SetVisible("cmdPickPlane", false);
  view_.ShowFormModal();
}

bool GetAreaForm::Area(std::int16_t& oRes) {
  view_.HideForm();
  // Ends closer than 0.01 are bridged too, down to ends that meet.
  const GetAreaFunc::SectionInputs inputs{
      oElectrodeModel, oDatumPlane, oSavedInstance, true,
      [this](double total) { view_.StoreArea(total / (gUnitFactor * gUnitFactor)); }};
  return GetAreaFunc::MeasureSection(inputs, oRes);
}

void GetAreaForm::cmdOK_Click() {
  std::int16_t answer = 0;
  // Only a failed measurement answered Yes resets for new picks; success or No unloads the form.
  if (!Area(answer) && answer == GetAreaFunc::kAnswerYes) {
    try {
      InitGetArea();
    } catch (const std::exception&) {
      // The form comes back as it is; the user may pick again or leave.
    }
    view_.ShowFormModal();
  } else {
    view_.UnloadForm();
  }
}

void GetAreaForm::cmdExit_Click() {
  try {
    Assembly()->ActivateInstance(oSavedInstance);
  } catch (const std::exception&) {
    // Leaving does not wait for the host.
  }
  view_.UnloadForm();
}

void GetAreaForm::Form_Unload() {
  try {
    // The prompt is cleared while the prompt line is still held, then the line is dropped.
    SetPrompt("");
  } catch (const std::exception&) {
  }
  oPromptLine.reset();
  oElectrodeModel.reset();
}

}  // namespace sparvo
