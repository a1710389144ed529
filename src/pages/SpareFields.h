#pragma once

// The five user-defined parameters "RAVODAV::SPARE_1" to "RAVODAV::SPARE_5" of a component,
// electrode or location, shown as labelled boxes on the page of the node's level. A spare whose
// default reads "UNUSED" (any letter case) is switched off: hidden, locked and never stored.

#include <optional>
#include <string_view>

#include "model/ItemModel.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

// The label and box arrays of a level's spares on its page, indexed 1 to 5, by the node's tag;
// none for a tag other than "Component", "Electrode" and "Location".
struct SpareControls {
  std::string_view label;
  std::string_view box;
};
std::optional<SpareControls> SpareControlsOf(std::string_view nodeType);

// nodeType is the node's tag, "Component", "Electrode" or "Location"; any other changes nothing.
// The load locks every box, then opens the switched-on spares the item has with their output
// name as caption; visibility is the layout's.
void InitSpareFields(PageControls& controls, const SPVItem& item, std::string_view nodeType);
// The switched-on spares the item has get the level's box texts, trimmed.
void SaveSpareData(const PageControls& controls, SPVItem& item, std::string_view nodeType);
void SaveSpareDefaults(const PageControls& controls, SPVItem& item, std::string_view nodeType);

}  // namespace sparvo::ui
