/*
 * Reads the chosen machine from the machines combo, with surrounding blanks trimmed.
 */
#include "ui/pages/PageControls.h"

#include "util/Vb.h"

namespace sparvo::ui {

std::string ChosenMachine(const PageControls& controls) {
  return Vb::Trim(controls.Text({"cmbxMachines"}));
}

}  // namespace sparvo::ui
