#pragma once

// A location's motion list, C angle and its end, start and initial positions, derived from the
// host's placement and motion at every load. The end follows the host; start and initial come
// from the host only for a new location or one whose end moved in the host since the set-up
// was stored, so positions the user edited survive a reload.

#include "host/HostInterfaces.h"
#include "model/ItemModel.h"

namespace sparvo::Utils {

// The direction of (A(0,0), A(0,1)) in degrees, -180 < c <= 180, with the axes snapped when a
// component is below 1e-6. Drawing tables use the same rule.
double CAngle(const HostMatrix& iMatrix);

// Always true; a step that fails is skipped.
bool ComputeLocationPositions(SPVItem& ioLocation);

}  // namespace sparvo::Utils
