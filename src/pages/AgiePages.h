#pragma once

// The "AGIE (WINSTAT)" pages: the workpiece page frmAGIE(0) of the component, the electrode
// process and family pages frmAGIE(1) and frmAGIE(2), and the advanced location page frmAGIE(3)
// with the bath frame frmAGEl_Pool. Each is a binding table run by the page interpreter plus the
// hooks the table cannot say. The machine-independent page of the level loads before them.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "model/ItemModel.h"
#include "pages/PageBinding.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

std::span<const PageBinding> AgieCompPage();
std::span<const PageBinding> AgieElecPage();
std::span<const PageBinding> AgieLocPage();

// Two opposite corners of the box around the first component's faces, divided by the unit
// factor; nothing when the host cannot measure it.
using WorkpieceBox = std::array<double, 6>;
using MeasureWorkpieceBox = std::function<std::optional<WorkpieceBox>()>;

// Workpiece page. The box is measured once per component item: a component of another edit call
// or document is measured anew. While there is a box, the dimension boxes show its sizes.
bool InitAgieCompFrame(PageControls& controls, SPVItem& component,
                       const MeasureWorkpieceBox& measure);
bool SaveAgieCompData(const PageControls& controls, SPVItem& component);
bool SaveAgieCompDefaults(const PageControls& controls, SPVItem& component);

// Electrode pages. The family name the load shows renames no machining.
bool InitAgieElecFrame(PageControls& controls, SPVItem& electrode);
bool SaveAgieElecData(const PageControls& controls, SPVItem& electrode);
// Leaves the area's default as it is and shows the area box's text formatted "0.0000".
bool SaveAgieElecDefaults(PageControls& controls, SPVItem& electrode);

// The value lists the location page's type rules look the chosen texts up in (the first
// location's).
struct AgieTypeLists {
  std::shared_ptr<ValueList> spaceTrackTypes;  // "SPV::AGIE_SPCTRACKTYPE"
  std::shared_ptr<ValueList> orbitTypes;       // "SPV::AGIE_ORBIT_TP"
};

// Location page. The space-track type's rule runs right after its row, so its presets give way
// to the rows after it; the bath liquid and origin fall back to the component's when the
// location's value is none of their codes. The component item is gItems under gRootName.
bool InitAgieLocFrame(PageControls& controls, SPVItem& location, const AgieTypeLists& lists);
bool SaveAgieLocData(const PageControls& controls, SPVItem& location);
bool SaveAgieLocDefaults(const PageControls& controls, SPVItem& location);

}  // namespace sparvo::ui
