#pragma once

// The machine-independent pages of the main window: the component page frmSTND(0), the electrode
// page frmSTND(1) with its four stages, and the location page frmSTND(2). Each is a binding table
// run by the page interpreter plus the hooks the table cannot say. The machine's own loader and
// savers run after these; the window wraps a load in ScopedApplyState.

#include <array>
#include <optional>
#include <span>

#include "model/ItemModel.h"
#include "pages/PageBinding.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

std::span<const PageBinding> ComponentPage();
std::span<const PageBinding> ElectrodePage();
std::span<const PageBinding> LocationPage();

// Component page. The savers store into Value and into DefaultVal; all give true.
bool InitCompFrame(PageControls& controls, SPVItem& component);
bool SaveCompData(const PageControls& controls, SPVItem& component);
bool SaveCompDefaults(const PageControls& controls, SPVItem& component);

// Electrode page. The stage states are left to ApplyElecQuantity, which the per-machine layout
// runs for each stage after the machine's own electrode page.
bool InitElecFrame(PageControls& controls, SPVItem& electrode);
bool SaveElecData(const PageControls& controls, SPVItem& electrode);
bool SaveElecDefaults(const PageControls& controls, SPVItem& electrode);

// Opens or closes stage 1-4 by the number in its quantity box (0 closes). For "MITSUBISHI" the
// box holds a holder number, 0 or 10-99: another one, in a visible box, shows text 4501 with the
// number, closes the stage and gives false.
bool ApplyElecQuantity(PageControls& controls, int stage);
// The stage's orbit size is locked while its orbit type is locked or shows the first entry.
void SetOrbitSizeState(PageControls& controls, int stage);
// Checks the stage's spark gap (empty allowed; a refusal shows text 4501 and takes the focus
// there) and, for a valid and open spark gap, sets the offset: the orbit size's text when the gap
// is empty, the gap's text when the orbit size is empty or locked, else their sum in the general
// number form. An orbit size that is no number leaves the offset as it was.
void UpdateElecOffset(PageControls& controls, int stage);

// What the location page reads of the host, in host units: the electrode's burn origin (burn
// UCS, else blank position, else burn area position) and the origin of the location's placement.
// Nothing where the host gave none.
struct LocationPlacement {
  std::optional<std::array<double, 3>> burnOrigin;
  std::optional<std::array<double, 3>> locationOrigin;
};

// Location page. The load also writes into the item what the machine's location page reads
// after it: "SPV::AGIE_TRAJPOS_Z" (minus the burn depth), "SPARVO::EndX", "SPARVO::EndY",
// "SPARVO::EndZ" (the placement) and "SPARVO::EndCAng" (as text), and Start X and Y's defaults
// when their values are no numbers. A value that cannot be had leaves its field empty and its
// attribute as it was. The electrode item must be in gItems under the location's ParentName.
// The trajectory grid is not filled here.
bool InitLocData(PageControls& controls, SPVItem& location, const LocationPlacement& placement);
// mitsubishiNc: the Mitsubishi output kind is "*.NC", so Start Z and End Z are this page's.
bool SaveLocData(const PageControls& controls, SPVItem& location, bool mitsubishiNc);
bool SaveLocDefaults(const PageControls& controls, SPVItem& location, bool mitsubishiNc);

}  // namespace sparvo::ui
