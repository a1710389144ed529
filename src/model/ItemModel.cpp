#include "model/ItemModel.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <unordered_set>

#include <array>
#include <cstdint>

#include "util/Vb.h"

namespace sparvo {

namespace {

bool IsUnused(const Variant& value) {
  // Only ASCII texts equal an ASCII word without regard to case, and only of its length.
  constexpr std::string_view kUnused = "UNUSED";
  return value.isText() && value.text().size() == kUnused.size() &&
         EqualsNoCase(value.text(), kUnused);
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

ParamList::Ptr ParamList::add(InternedText ZorName, InternedText TrnName, Variant Value,
                              Variant DefaultVal, std::shared_ptr<ValueList> CmbxValList,
                              bool UnitDep, std::string_view sKey) {
  // A parameter in the block keeps the whole block alive; the block never grows, so the
  // parameters in it never move.
  auto param = block_ && block_->size() < block_->capacity() ? Ptr(block_, &block_->emplace_back())
                                                             : std::make_shared<Parameter>();
  param->ZorName = ZorName;
  param->Value = (Value.isNull() || IsUnused(Value)) ? Variant(std::string()) : std::move(Value);
  param->DefaultVal = std::move(DefaultVal);
  param->CmbxValList = std::move(CmbxValList);
  param->TrnName = TrnName;
  param->UnitDependent = UnitDep;
  return Append(std::move(param), sKey);
}

void ParamList::Reserve(std::size_t count, const ParamList* like) {
  if (like && Count() == 0) UseKeysOf(*like);
  ItemCollection::Reserve(count);
  block_ = std::make_shared<std::vector<Parameter>>();
  block_->reserve(count);
}

void ParamList::ShareLayout(std::shared_ptr<const ParamLayout>& cache, const ParamList* like) {
  layout_.reset();
  blockData_ = nullptr;
  const auto count = static_cast<std::size_t>(Count());
  // A refused add leaves its parameter in the block: the positions would no longer agree.
  if (!block_ || block_->size() != count || count == 0) return;
  // Each parameter is the block's at its position and kept under its own name there.
  std::size_t i = 0;
  for (const auto& param : *this) {
    if (param.get() != &(*block_)[i] || KeyAt(i) != param->ZorName) return;
    ++i;
  }
  auto same = [&] {
    if (!cache || cache->keys.size() != count) return false;
    // Its first keys were the cache's and still are: a shared table's keys do not change.
    if (like && like->layout_ == cache && like->Count() >= Count() && SharesKeysWith(*like)) {
      return true;
    }
    std::size_t k = 0;
    for (const auto& param : *this) {
      if (cache->keys[k++] != param->ZorName) return false;
    }
    return true;
  };
  if (!same()) {
    auto made = std::make_shared<ParamLayout>();
    made->keys.reserve(count);
    for (const auto& param : *this) made->keys.push_back(param->ZorName);
    made->read.assign((count + 63) / 64, 0);
    cache = std::move(made);
  }
  layout_ = cache;
  blockData_ = block_->data();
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

Parameter* ParamOrNull(const SPVItem& item, std::string_view zorName) {
  if (!item.Params) return nullptr;
  const ParamList& list = *item.Params;
  const ParamLayout* layout = list.Layout();
  // The writers ask for the same names item after item, mostly from their tables: the position
  // where a name was found last in items of the same layout is tried first. A name is known by
  // the address of its text; two ways a set keep two hints that meet in one set (one name in
  // two levels, say) from pushing each other out.
  struct Hint {
    const char* name = nullptr;
    const ParamLayout* layout = nullptr;
    std::size_t position = static_cast<std::size_t>(-1);
  };
  constexpr std::size_t kSets = 1024;
  thread_local std::array<std::array<Hint, 2>, kSets> hints;
  const auto key = reinterpret_cast<std::uintptr_t>(zorName.data()) ^
                   (reinterpret_cast<std::uintptr_t>(layout) >> 4);
  auto& set = hints[(key * 0x9E3779B97F4A7C15ULL) >> 54];  // the top 10 bits
  static_assert(kSets == 1024);
  auto matches = [&](const Hint& h) { return h.name == zorName.data() && h.layout == layout; };
  Hint* hint = matches(set[0]) ? &set[0] : matches(set[1]) ? &set[1] : nullptr;
  if (!hint) {
    // The newer of the two stays; the new hint takes the older one's way.
    set[1] = set[0];
    set[0] = {zorName.data(), layout};
    hint = &set[0];
  }
  if (layout && hint->position < layout->keys.size() && layout->keys[hint->position] == zorName) {
    layout->MarkRead(hint->position);
    return list.AtLayoutPosition(hint->position);
  }
  return list.Get(zorName, hint->position);
}

Parameter* ParamSlot::In(const SPVItem& item) const {
  const ParamList* list = item.Params.get();
  if (!list) return nullptr;
  const ParamLayout* layout = list->Layout();
  if (layout && layout == layout_) {
    layout->MarkRead(position_);
    return list->AtLayoutPosition(position_);
  }
  Parameter* found = ParamOrNull(item, name_);
  if (found && layout) {
    const auto first = reinterpret_cast<std::uintptr_t>(list->AtLayoutPosition(0));
    const auto at = reinterpret_cast<std::uintptr_t>(found);
    // A parameter added after the layout was made lies outside it.
    if (at >= first && (at - first) / sizeof(Parameter) < layout->keys.size()) {
      layout_ = layout;
      position_ = (at - first) / sizeof(Parameter);
    }
  }
  return found;
}

std::string_view JoinedName(std::string_view stem, std::string_view tail) {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  // Nodes never move: the texts stay where they were made.
  thread_local std::unordered_set<std::string, Hash, std::equal_to<>> names;
  std::array<char, 128> buffer;
  std::string longer;
  std::string_view joined;
  if (stem.size() + tail.size() <= buffer.size()) {
    std::copy(tail.begin(), tail.end(), std::copy(stem.begin(), stem.end(), buffer.begin()));
    joined = std::string_view(buffer.data(), stem.size() + tail.size());
  } else {
    longer = std::string(stem) + std::string(tail);
    joined = longer;
  }
  auto it = names.find(joined);
  if (it == names.end()) it = names.emplace(joined).first;
  return *it;
}

namespace {

void PrefetchParams(const SPVItem& item) {
  const ParamList* list = item.Params.get();
  const ParamLayout* layout = list ? list->Layout() : nullptr;
  if (!layout) return;
  for (std::size_t word = 0; word < layout->read.size(); ++word) {
    for (std::uint64_t bits = layout->read[word]; bits != 0; bits &= bits - 1) {
      const std::size_t position = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      PrefetchValue(*list->AtLayoutPosition(position));
    }
  }
}

}  // namespace

ItemPrefetch::ItemPrefetch(std::vector<const SPVItem*> items) : items_(std::move(items)) {
  for (const SPVItem* item : items_) {
    if (!item || !item->Params) continue;
    if (const ParamLayout* layout = item->Params->Layout()) {
      std::fill(layout->read.begin(), layout->read.end(), 0);
    }
    break;
  }
}

void ItemPrefetch::Writing(std::size_t index) const {
  // Each step reads what the step before asked for: the item, then its list, then the
  // parameters, a few items ahead of the one written.
  auto at = [&](std::size_t ahead) {
    return index + ahead < items_.size() ? items_[index + ahead] : nullptr;
  };
  if (const SPVItem* item = at(4)) __builtin_prefetch(item);
  if (const SPVItem* item = at(2)) __builtin_prefetch(item->Params.get());
  if (const SPVItem* item = at(1)) PrefetchParams(*item);
}

const Parameter& Param(const SPVItem& item, std::string_view zorName) {
  if (const Parameter* found = ParamOrNull(item, zorName)) return *found;
  if (!item.Params) throw std::logic_error("the item has no parameters");
  return item.Params->At(zorName);  // throws as a lookup of a missing name does
}

}  // namespace sparvo
