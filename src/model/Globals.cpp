#include "model/Globals.h"

#include <stdexcept>

namespace sparvo {

const SPVItem& ItemOf(std::string_view key) {
  if (!gItems) throw std::logic_error("no item tree is loaded");
  return *gItems->Item(Variant(key));
}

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
