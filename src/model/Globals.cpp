#include "model/Globals.h"

namespace sparvo {

void ResetModelGlobals() {
  gItems.reset();
  gReportItems.reset();
  gRootName.clear();
  gUnitFactor = 1.0;
  gNoAreaMsg = false;
  gPosEditing = false;
  gWorkPieceParams.clear();
  gElectrodeParams.clear();
  gLocationParams.clear();
}

}  // namespace sparvo
