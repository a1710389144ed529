#pragma once

// The controls of the report window "Sparvo Report", as inventory rows.

#include "pages/inventory/Inventory.h"

namespace sparvo::ui {

// Machine choice and pictures, the general information boxes, the component, electrode and
// location grids, the open-file box and the command buttons. The menus are no rows: the window
// builds them.
Inventory MainReportControls();

}  // namespace sparvo::ui
