#pragma once

// The item model's globals, in one place so that tests can start from a clean state.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// As ItemOf, null where no tree is loaded or it has no such item.
const SPVItem* ItemOrNull(std::string_view key);

// Visits the children of an item in relation order, each found as ItemOf finds it (a missing one
// throws), until a visit returns false; what the next children's visits read is asked of the
// memory ahead of them.
template <class Visit>
bool EachChildItem(const SPVItem& item, Visit&& visit) {
  std::vector<const SPVItem*> children;
  children.reserve(static_cast<std::size_t>(item.Relations->Count()));
  for (const auto& relation : *item.Relations) children.push_back(ItemOrNull(relation->ItemName));
  const ItemPrefetch prefetch(std::move(children));
  std::size_t index = 0;
  for (const auto& relation : *item.Relations) {
    prefetch.Writing(index++);
    if (!visit(ItemOf(relation->ItemName))) return false;
  }
  return true;
}

// Back to the state before any load: no collections, no templates, unit factor 1.
void ResetModelGlobals();

}  // namespace sparvo
