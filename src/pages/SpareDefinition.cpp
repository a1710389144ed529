/*
 * Applies the spare-parameter dialog's five slots to a whole tree level and reads them back for
 * the dialog. LevelItems walks the item tree from the root item: the component, then its UCS
 * children, their electrodes, and their locations. ApplySpareDefinition takes a snapshot of every
 * spare of those items and rewrites each spare through ApplySlot. It then saves the selected
 * item's list as the level's defaults, and puts the snapshot back when that save fails.
 * LoadSpareSlots and FirstUnnamedSlot serve the dialog before OK, and the returned SpareResult
 * tells the page what each slot shows.
 */
#include "pages/SpareDefinition.h"

#include "model/Globals.h"
#include "output/PageServices.h"
#include "pages/ValueListEdit.h"
#include "util/KeyedCollection.h"
#include "util/Vb.h"

namespace sparvo::ui {

namespace {

// n runs from 1 to kSpareSlots, and the item must have a parameter list. Gives none when the item
// lacks that spare.
std::shared_ptr<Parameter> FindSpare(const SPVItem& item, int n) {
  return item.Params->Find(kSpareParamNames[static_cast<std::size_t>(n - 1)]);
}

// None while the global item collection is unset or holds no item of that key.
std::shared_ptr<SPVItem> FindItem(std::string_view key) {
  return gItems ? gItems->Find(Variant(key)) : nullptr;
}

// The children of an item that exist, in relation order.
std::vector<std::shared_ptr<SPVItem>> Children(const SPVItem& item) {
  std::vector<std::shared_ptr<SPVItem>> children;
  for (const auto& relation : *item.Relations) {
    if (auto child = FindItem(relation->ItemName)) children.push_back(std::move(child));
  }
  return children;
}

// Holds the parameter itself, so Restore writes back into the very object that was changed.
struct SpareCopy {
  std::shared_ptr<Parameter> param;
  Variant value;
  Variant defaultVal;
  std::string trnName;
};

std::vector<SpareCopy> Snapshot(const std::vector<std::shared_ptr<SPVItem>>& items) {
  std::vector<SpareCopy> copies;
  for (const auto& item : items) {
    for (int n = 1; n <= kSpareSlots; ++n) {
      if (auto spare = FindSpare(*item, n)) {
        copies.push_back({spare, spare->Value, spare->DefaultVal, spare->TrnName});
      }
    }
  }
  return copies;
}

void Restore(const std::vector<SpareCopy>& copies) {
  for (const SpareCopy& copy : copies) {
    copy.param->Value = copy.value;
    copy.param->DefaultVal = copy.defaultVal;
    copy.param->TrnName = copy.trnName;
  }
}

// Off gives an empty name, the default kSwitchedOff and an empty value. On gives the slot's name
// and default, and the value resets to the new default only when the name changes other than in
// letter case. For example, TrnName "Depth" with slot name "DEPTH" keeps the value. TrnName is
// written last because the comparison needs the old name.
void ApplySlot(Parameter& spare, const SpareSlot& slot, bool on) {
  const std::string name = on ? slot.name : std::string();
  const std::string defaultVal = on ? slot.value : std::string(kSwitchedOff);
  spare.DefaultVal = Variant(defaultVal);
  if (!on) {
    spare.Value = Variant(std::string());
  } else if (!EqualsNoCase(name, spare.TrnName)) {
    spare.Value = Variant(defaultVal);
  }
  spare.TrnName = name;
}

}  // namespace

bool IsSwitchedOff(const Variant& defaultVal) {
  return EqualsNoCase(Vb::CStr(defaultVal), kSwitchedOff);
}

std::optional<SpareSlots> LoadSpareSlots(const std::shared_ptr<ParamList>& list) {
  if (!Output::HasAllSpareParams(list)) return std::nullopt;
  SpareSlots definition;
  for (int n = 1; n <= kSpareSlots; ++n) {
    // The HasAllSpareParams check above returns early otherwise, so all five names are read with
    // Item. An off slot keeps an empty name and value.
    const Parameter& spare = *list->Item(kSpareParamNames[static_cast<std::size_t>(n - 1)]);
    SpareSlot& slot = definition[static_cast<std::size_t>(n - 1)];
    slot.enabled = !IsSwitchedOff(spare.DefaultVal);
    if (slot.enabled) {
      slot.name = spare.TrnName;
      slot.value = Vb::CStr(spare.DefaultVal);
    }
  }
  return definition;
}

int FirstUnnamedSlot(const SpareSlots& definition) {
  for (int n = 1; n <= kSpareSlots; ++n) {
    const SpareSlot& slot = definition[static_cast<std::size_t>(n - 1)];
    if (slot.enabled && slot.name.empty()) return n;
  }
  return 0;
}

std::vector<std::shared_ptr<SPVItem>> LevelItems(std::string_view tag) {
  std::vector<std::shared_ptr<SPVItem>> items;
  const auto component = FindItem(gRootName);
  if (!component) return items;
  if (tag == "Component") {
    items.push_back(component);
    return items;
  }
  if (tag != "Electrode" && tag != "Location") return items;
  for (const auto& ucs : Children(*component)) {
    for (const auto& electrode : Children(*ucs)) {
      if (tag == "Electrode") {
        items.push_back(electrode);
        continue;
      }
      for (auto& location : Children(*electrode)) items.push_back(std::move(location));
    }
  }
  return items;
}

SpareResult ApplySpareDefinition(std::string_view tag, std::string_view selectedKey,
                                 const SpareSlots& definition, IXMLIni* ini) {
  SpareResult result;
  const auto selected = FindItem(selectedKey);
  const bool complete = selected && Output::HasAllSpareParams(selected->Params);
  const auto type = ElementTypeOfTag(tag);
  if (complete) {
    const auto items = LevelItems(tag);
    const auto before = Snapshot(items);
    for (const auto& item : items) {
      for (int n = 1; n <= kSpareSlots; ++n) {
        const SpareSlot& slot = definition[static_cast<std::size_t>(n - 1)];
        if (auto spare = FindSpare(*item, n)) ApplySlot(*spare, slot, slot.enabled);
      }
    }
    // A tag without a defaults group saves nothing. With a group, a missing ini counts as a failed
    // save. A failure restores the snapshot and returns with every page slot off and empty.
    if (type && !(ini && ini->SaveDefaultsCustomize(*selected->Params, *type))) {
      Restore(before);
      result.outcome = SpareOutcome::SaveFailed;
      return result;
    }
  } else {
    result.outcome = SpareOutcome::Incomplete;
  }
  // Also runs for an incomplete list: captions and texts still come from the definition, but every
  // slot is off.
  for (int n = 1; n <= kSpareSlots; ++n) {
    const SpareSlot& slot = definition[static_cast<std::size_t>(n - 1)];
    SparePageSlot& page = result.page[static_cast<std::size_t>(n - 1)];
    page.on = slot.enabled && complete;
    page.caption = slot.name;
    page.text = slot.value;
    if (page.on) {
      if (auto spare = FindSpare(*selected, n)) page.text = Vb::CStr(spare->Value);
    }
  }
  return result;
}

}  // namespace sparvo::ui
