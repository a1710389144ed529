#pragma once

// Shared pieces of the passes over the loaded items.

#include <algorithm>
#include <string>
#include <string_view>

#include "model/Globals.h"
#include "model/ItemModel.h"
#include "util/Vb.h"

namespace sparvo::Utils::detail {

// Sets the parameter when the item has it.
inline void SetParam(const SPVItem& item, std::string_view name, Variant value) {
  if (Parameter* p = ParamOrNull(item, name)) p->Value = std::move(value);
}

// No value, or the empty text.
inline bool IsEmptyValue(const Variant& v) {
  return v.isEmpty() || (v.isText() && v.text().empty());
}

// The children of an item that are in gItems, in relation order, with their running number from 1.
template <class Visit>
void ForEachChild(const SPVItem& parent, Visit visit) {
  if (!gItems || !parent.Relations) return;
  long number = 0;
  for (const auto& relation : *parent.Relations) {
    ++number;
    // The key trimmed of blanks as the items' lookup takes it, here without a copy.
    std::string_view key = relation->ItemName;
    key.remove_prefix(std::min(key.size(), key.find_first_not_of(' ')));
    key = key.substr(0, key.find_last_not_of(' ') + 1);
    if (SPVItem* child = gItems->Get(key)) visit(*child, number);
  }
}

// Every electrode of the tree in host order.
template <class Visit>
void ForEachElectrode(Visit visit) {
  if (!gItems) return;
  auto component = gItems->Find(gRootName);
  if (!component) return;
  ForEachChild(*component, [&](const SPVItem& ucs, long) {
    ForEachChild(ucs, [&](SPVItem& electrode, long) { visit(electrode); });
  });
}

// Rounded to four fractional digits as the pages show it: formatted "0.0000" and read back.
inline double Round4(double d) {
  return Vb::CDbl(Variant(Vb::Format(d, "0.0000")));
}

inline std::string Fmt4(double d) {
  return Vb::Format(d, "0.0000");
}

}  // namespace sparvo::Utils::detail
