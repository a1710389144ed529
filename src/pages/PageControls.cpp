#include "pages/PageControls.h"

#include "pages/MachineFamily.h"

namespace sparvo::ui {

std::string ChosenMachine(const PageControls& controls) {
  // By the list's position, so that a translated entry names the same family.
  const auto family = MachineFamilyAt(controls.SelectedEntry({"cmbxMachines"}));
  return family ? std::string(MachineName(*family)) : std::string();
}

}  // namespace sparvo::ui
