#pragma once

// The controls of the main window "Sparvo", as inventory rows.

#include "pages/inventory/Inventory.h"

namespace sparvo::ui {

// The form's own controls: machine choice, machine pictures, the tree, the tab control with its
// common pages (component, electrode, location, with the Makino and Mitsubishi frames inside
// them), the spare fields, the output options and the command row.
Inventory MainEdmControls();

// The machine pages on the tab control: the AGIE, Mitsubishi, Ingersoll, Charmilles and DPC
// frames and everything inside them.
Inventory MachinePageControls();

}  // namespace sparvo::ui
