#include "model/ItemModel.h"

#include <array>
#include <cstdint>

#include "util/Vb.h"

namespace sparvo {

namespace {

bool IsUnused(const Variant& value) {
  return value.isText() && EqualsNoCase(value.text(), "UNUSED");
}

// An item key given as any value, converted as the Basic run time does; null is no key.
std::string KeyText(const Variant& v) {
  return v.isNull() ? std::string() : Vb::Trim(Vb::CStr(v));
}

}  // namespace

ValueList::Ptr ValueList::add(std::string ValueName, std::int16_t ValueIndex,
                              std::string_view sKey) {
  auto entry = std::make_shared<ValueListItem>();
  entry->ValueName = std::move(ValueName);
  entry->ValueIndex = ValueIndex;
  return Append(std::move(entry), sKey);
}

ParamList::Ptr ParamList::add(std::string ZorName, std::string TrnName, Variant Value,
                              Variant DefaultVal, std::shared_ptr<ValueList> CmbxValList,
                              bool UnitDep, std::string_view sKey) {
  // A parameter in the block keeps the whole block alive; the block never grows, so the
  // parameters in it never move.
  auto param = block_ && block_->size() < block_->capacity() ? Ptr(block_, &block_->emplace_back())
                                                             : std::make_shared<Parameter>();
  param->ZorName = std::move(ZorName);
  param->Value = (Value.isNull() || IsUnused(Value)) ? Variant(std::string()) : std::move(Value);
  param->DefaultVal = std::move(DefaultVal);
  param->CmbxValList = std::move(CmbxValList);
  param->TrnName = std::move(TrnName);
  param->UnitDependent = UnitDep;
  return Append(std::move(param), sKey);
}

void ParamList::Reserve(std::size_t count) {
  ItemCollection::Reserve(count);
  block_ = std::make_shared<std::vector<Parameter>>();
  block_->reserve(count);
}

Relations::Ptr Relations::add(std::int16_t OrdinalNo, std::string ItemName, std::string_view sKey) {
  auto child = std::make_shared<RelationData>();
  child->OrdinalNo = OrdinalNo;
  child->ItemName = std::move(ItemName);
  return Append(std::move(child), sKey);
}

SPVItems::Ptr SPVItems::add(const SPVItem& iItem, std::string_view sKey) {
  // A member-wise copy shares the shared_ptr members and copies the motion list.
  return Append(std::make_shared<SPVItem>(iItem), sKey);
}

SPVItems::Ptr SPVItems::Item(const Variant& vntIndexKey) const {
  return ItemCollection::Item(std::string_view(KeyText(vntIndexKey)));
}

SPVItems::Ptr SPVItems::Find(const Variant& vntIndexKey) const {
  return ItemCollection::Find(KeyText(vntIndexKey));
}

const Parameter& Param(const SPVItem& item, std::string_view zorName) {
  // The writers ask for the same names item after item, mostly from their tables: the position
  // where a name was found last is tried first.
  struct Hint {
    const char* name = nullptr;
    std::size_t position = 0;
  };
  thread_local std::array<Hint, 512> hints;
  Hint& hint = hints[(reinterpret_cast<std::uintptr_t>(zorName.data()) >> 3) % hints.size()];
  if (hint.name != zorName.data()) hint = {zorName.data(), static_cast<std::size_t>(-1)};
  if (const Parameter* found = item.Params->Get(zorName, hint.position)) return *found;
  return item.Params->At(zorName);  // throws as a lookup of a missing name does
}

}  // namespace sparvo
