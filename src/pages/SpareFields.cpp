/*
 * Loads and stores a level's five spare parameters through the page's indexed label and box
 * arrays. SpareControlsOf maps the node's tag to those arrays, and InitSpareFields fills them when
 * a node is shown. SaveSpareData and SaveSpareDefaults write the boxes back through the one
 * SaveSpares loop: the first into each spare's value, the second into its default. Both directions
 * skip spares that are missing or switched off.
 */
#include "pages/SpareFields.h"

#include <optional>
#include <string>

#include "pages/FieldRules.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

// Spare n (from 1); n is also the index of its label and box.
std::string_view SpareName(int spare) {
  return kSpareParamNames[static_cast<std::size_t>(spare - 1)];
}

constexpr int kSpareCount = static_cast<int>(kSpareParamNames.size());

bool SwitchedOff(const Parameter& spare) {
  return Vb::UCase(DisplayText(spare.DefaultVal, DisplayFormat::AsStored)) == "UNUSED";
}

// Stores the switched-on spares' boxes into the field `field` picks of each parameter.
template <class Field>
void SaveSpares(const PageControls& controls, SPVItem& item, std::string_view nodeType,
                Field field) {
  const auto spares = SpareControlsOf(nodeType);
  if (!spares || !item.Params) return;
  for (int n = 1; n <= kSpareCount; ++n) {
    const auto spare = item.Params->Find(SpareName(n));
    if (!spare || SwitchedOff(*spare)) continue;
    // Box n pairs with spare n. The trimmed text replaces the chosen field as a string Variant.
    field(*spare) = Variant(Vb::Trim(controls.Text({spares->box, n})));
  }
}

}  // namespace

std::optional<SpareControls> SpareControlsOf(std::string_view nodeType) {
  if (nodeType == "Component") return SpareControls{"lblSprCom", "txtSprCom"};
  if (nodeType == "Electrode") return SpareControls{"lblSprEl", "txtSprEl"};
  if (nodeType == "Location") return SpareControls{"lblSprLoc", "txtSprLoc"};
  return std::nullopt;
}

void InitSpareFields(PageControls& controls, const SPVItem& item, std::string_view nodeType) {
  const auto spares = SpareControlsOf(nodeType);
  if (!spares) return;
  for (int n = 1; n <= kSpareCount; ++n) {
    const ControlRef box{spares->box, n};
    // Locking first leaves the box of a spare the item lacks locked; that spare's label and box
    // keep whatever text they had.
    controls.SetLocked(box, true, TabOrder::FollowLock);
    const auto spare = item.Params ? item.Params->Find(SpareName(n)) : nullptr;
    if (!spare) continue;
    if (SwitchedOff(*spare)) {
      controls.SetText({spares->label, n}, "");
      controls.SetText(box, "");
      continue;
    }
    controls.SetText({spares->label, n}, spare->TrnName);
    controls.SetText(box, DisplayText(spare->Value, DisplayFormat::AsStored));
    controls.SetLocked(box, false, TabOrder::FollowLock);
  }
}

void SaveSpareData(const PageControls& controls, SPVItem& item, std::string_view nodeType) {
  // The lambda returns a reference, so SaveSpares assigns through it straight into the parameter.
  SaveSpares(controls, item, nodeType, [](Parameter& p) -> Variant& { return p.Value; });
}

void SaveSpareDefaults(const PageControls& controls, SPVItem& item, std::string_view nodeType) {
  SaveSpares(controls, item, nodeType, [](Parameter& p) -> Variant& { return p.DefaultVal; });
}

}  // namespace sparvo::ui
