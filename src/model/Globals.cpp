#include "model/Globals.h"

#include <stdexcept>

namespace sparvo {

const SPVItem& ItemOf(std::string_view key) {
  if (!gItems) throw std::logic_error("no item tree is loaded");
  // As SPVItems::Item takes a text key: trimmed of blanks, here without a copy.
  const auto first = key.find_first_not_of(' ');
  key = first == std::string_view::npos ? std::string_view() : key.substr(first);
  key = key.substr(0, key.find_last_not_of(' ') + 1);
  return gItems->At(key);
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
