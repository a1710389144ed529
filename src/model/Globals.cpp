/*
 * Looks up items of the loaded tree by key trimmed of blanks, and returns every model global to
 * its state before any load.
 */
#include "model/Globals.h"

#include <stdexcept>

namespace sparvo {

namespace {

// As SPVItems::Item takes a text key: trimmed of blanks, here without a copy.
std::string_view TrimmedKey(std::string_view key) {
  // Only the blank character is trimmed, not tabs. For example, " A1 " becomes "A1". A key of only
  // blanks becomes empty: find_last_not_of returns npos, and npos + 1 is 0.
  const auto first = key.find_first_not_of(' ');
  key = first == std::string_view::npos ? std::string_view() : key.substr(first);
  return key.substr(0, key.find_last_not_of(' ') + 1);
}

}  // namespace

const SPVItem& ItemOf(std::string_view key) {
  if (!gItems) throw std::logic_error("no item tree is loaded");
  return gItems->At(TrimmedKey(key));
}

const SPVItem* ItemOrNull(std::string_view key) {
  return gItems ? gItems->Get(TrimmedKey(key)) : nullptr;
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
