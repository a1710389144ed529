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

const Parameter* ParamOrNull(const SPVItem& item, std::string_view zorName) {
  if (!item.Params) return nullptr;
  // The writers ask for the same names item after item, mostly from their tables: the position
  // where a name was found last is tried first. A name is known by the address of its text; two
  // ways a set keep two names that meet in one set from pushing each other out.
  struct Hint {
    const char* name = nullptr;
    std::size_t position = static_cast<std::size_t>(-1);
  };
  constexpr std::size_t kSets = 1024;
  thread_local std::array<std::array<Hint, 2>, kSets> hints;
  const auto address = reinterpret_cast<std::uintptr_t>(zorName.data());
  auto& set = hints[(address * 0x9E3779B97F4A7C15ULL) >> 54];  // the top 10 bits
  static_assert(kSets == 1024);
  Hint* hint = set[0].name == zorName.data()   ? &set[0]
               : set[1].name == zorName.data() ? &set[1]
                                               : nullptr;
  if (!hint) {
    // The newer of the two stays; the new name takes the older one's way.
    set[1] = set[0];
    set[0] = {zorName.data()};
    hint = &set[0];
  }
  return item.Params->Get(zorName, hint->position);
}

const Parameter& Param(const SPVItem& item, std::string_view zorName) {
  if (const Parameter* found = ParamOrNull(item, zorName)) return *found;
  if (!item.Params) throw std::logic_error("the item has no parameters");
  return item.Params->At(zorName);  // throws as a lookup of a missing name does
}

}  // namespace sparvo
