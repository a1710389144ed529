#pragma once

// The item model's globals, in one place so that tests can start from a clean state.

#include <memory>
#include <string>
#include <string_view>

#include "model/ItemModel.h"

namespace sparvo {

inline std::shared_ptr<SPVItems> gItems;        // the tree, keyed by item key
inline std::shared_ptr<SPVItems> gReportItems;  // the one "SPVReport" item
inline std::string gRootName;                   // the component's item key
inline double gUnitFactor = 1.0;
// The user chose not to see the area hint again; the next position cross-check is suppressed.
// Both are set false when the main window loads.
inline bool gNoAreaMsg = false;
inline bool gPosEditing = false;

// The templates the tree load keeps per level; the report's column chooser edits their Visible.
inline ParamArray gWorkPieceParams;
inline ParamArray gElectrodeParams;
inline ParamArray gLocationParams;

// The item of gItems under the key; throws when there is none or no tree is loaded.
const SPVItem& ItemOf(std::string_view key);

// Back to the state before any load: no collections, no templates, unit factor 1.
void ResetModelGlobals();

}  // namespace sparvo
