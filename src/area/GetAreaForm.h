#pragma once

// The older area picker "Feature Guide" (frmGetArea): two blocking picks in the host's model,
// a face of the electrode and then a datum plane, and OK, which measures the section with the
// picker's own rules and hands the area over in square document units. Nothing of the system
// offers it; loading it does nothing in the host: its host actions start with Begin.

#include <cstdint>
#include <memory>
#include <string_view>

#include "host/HostInterfaces.h"

namespace sparvo {

// What the picker shows and does with its window; the pictures are numbered 1 to 7 (see
// GetAreaForm's states).
class GetAreaFormView {
 public:
  virtual ~GetAreaFormView() = default;
  // ImgPickFace, cmdPickFace, ImgPickPlane, cmdPickPlane and cmdOK.
  virtual void SetPicture(std::string_view control, int bitmap) = 0;
  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
  virtual void SetVisible(std::string_view control, bool visible) = 0;
  virtual void HideForm() = 0;
  // Shows the form modally; returns when it is hidden again or unloaded.
  virtual void ShowFormModal() = 0;
  virtual void UnloadForm() = 0;
  // The area in square document units (the main window's oSecArea).
  virtual void StoreArea(double area) = 0;
};

class GetAreaForm {
 public:
  explicit GetAreaForm(GetAreaFormView& view) : view_(view) {}

  // The first use: the host's prompt line and active instance kept, then InitGetArea. Throws
  // HostError when the host gives no prompt line or the document is no assembly.
  void Begin();
  // Ready to pick anew: face and plane forgotten, OK disabled, the assembly's root instance
  // active and the host's selection empty.
  void InitGetArea();
  // cmdPickFace.Click and cmdPickPlane.Click: the form hidden during the pick and shown modally
  // again after it. A pick the host fails counts as a pick of nothing.
  void cmdPickFace_Click();
  void cmdPickPlane_Click();
  // Measures; a failure answered Yes starts again from InitGetArea, else the form unloads.
  void cmdOK_Click();
  // The instance active at Begin made active again, and the form unloaded.
  void cmdExit_Click();
  // The prompt cleared; the prompt line and the model dropped.
  void Form_Unload();
  // The section of the picked face's model in the picked plane, into StoreArea; false after a
  // failure, whose Yes/No answer is in oRes (6 Yes, 7 No).
  bool Area(std::int16_t& oRes);

  std::shared_ptr<IZorEntity> oElectrodeFace;
  std::shared_ptr<IZorModel> oElectrodeModel;
  std::shared_ptr<IZorEntity> oDatumPlane;
  std::shared_ptr<IZorInstance> oSavedInstance;
  std::shared_ptr<IZorPromptLine> oPromptLine;

 private:
  // The one entity a blocking pick of the type chose; nullptr for none or a failed pick.
  std::shared_ptr<IZorEntity> PickOne(std::int32_t entityType, std::int32_t prompt);
  void SetPrompt(const std::string& text);
  void ActivateRoot();

  GetAreaFormView& view_;
};

}  // namespace sparvo
