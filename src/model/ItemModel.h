#pragma once

// The in-memory picture of the host tree: items, their parameters, children and combo choices.
// Objects are shared through std::shared_ptr; a collection holds references to its elements.
// Lookups that find nothing throw CollectionError (util/KeyedCollection.h); callers probing for
// an optional element catch it or use Find.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/InternedText.h"
#include "util/KeyedCollection.h"
#include "util/Variant.h"

namespace sparvo {

class IZorTreeNode;  // the host tree node interface (host/HostInterfaces.h)

// Item, Count, Remove and enumeration, shared by the four collections; each adds its own `add`.
template <class T>
class ItemCollection {
 public:
  using Ptr = std::shared_ptr<T>;

  Ptr Item(std::string_view key) const { return items_.Item(key); }
  Ptr Item(long position) const { return items_.Item(position); }
  // The element under the key, or nullptr, for callers that test instead of catching.
  Ptr Find(std::string_view key) const { return items_.Find(key); }
  // The element under the key without taking a share of it: throws as Item, or nullptr as Find.
  const T& At(std::string_view key) const { return *items_.Item(key); }
  T* Get(std::string_view key) const { return items_.Get(key); }
  T* Get(std::string_view key, std::size_t& hint) const { return items_.Get(key, hint); }
  long Count() const { return items_.Count(); }
  void Reserve(std::size_t count) { items_.Reserve(count); }
  // The key of the element at a position from 0.
  std::string_view KeyAt(std::size_t index) const { return items_.KeyAt(index); }
  // See KeyedCollection::UseKeysOf.
  void UseKeysOf(const ItemCollection& other) { items_.UseKeysOf(other.items_); }
  bool SharesKeysWith(const ItemCollection& other) const {
    return items_.SharesKeysWith(other.items_);
  }
  void Remove(std::string_view key) { items_.Remove(key); }
  void Remove(long position) { items_.Remove(position); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 protected:
  // An empty key adds the element without a key; a duplicate key throws and adds nothing.
  Ptr Append(Ptr element, std::string_view sKey) {
    items_.Add(element, sKey);
    return element;
  }

 private:
  KeyedCollection<T> items_;
};

// One entry of a combo box.
class ValueListItem {
 public:
  std::string ValueName;
  std::int16_t ValueIndex = 0;  // the entry's code, also its position in the combo box
};

class ValueList : public ItemCollection<ValueListItem> {
 public:
  Ptr add(std::string ValueName, std::int16_t ValueIndex, std::string_view sKey = {});
};

// The report header label lists of a parameter template.
struct ParamLabels {
  std::string Label1, Label2, Label3;
};

class Parameter {
 public:
  InternedText ZorName;  // host attribute name, the key in a ParamList
  Variant Value;
  Variant DefaultVal;
  InternedText TrnName;  // output and display name
  // Shared with the template: all items of a level offer the same choices.
  std::shared_ptr<ValueList> CmbxValList;
  // Only templates carry labels: an item's parameters leave them null, which reads as empty.
  std::shared_ptr<const ParamLabels> Labels;
  std::int16_t Visible = 0;    // report column: 1 shown, 0 offered, other never offered
  bool UnitDependent = false;  // a length, scaled by the unit factor

  const ParamLabels& ReportLabels() const {
    static const ParamLabels kNone;
    return Labels ? *Labels : kNone;
  }
};

// The spare parameters: lines of the user's own that every level may carry.
inline constexpr std::array<std::string_view, 5> kSpareParamNames = {
    "RAVODAV::SPARE_1", "RAVODAV::SPARE_2", "RAVODAV::SPARE_3", "RAVODAV::SPARE_4",
    "RAVODAV::SPARE_5"};

// Parameter templates of one level of the defaults file, in file order.
using ParamArray = std::vector<std::shared_ptr<Parameter>>;

// The keys of a parameter list in their order, shared by the lists built alike from one set of
// templates: a lookup checks a name against it, which stays in the cache, instead of against
// the list's own entries.
struct ParamLayout {
  std::vector<std::string> keys;
  // The positions looked up so far, one bit each: what a walk asks for ahead of the next item.
  mutable std::vector<std::uint64_t> read;

  void MarkRead(std::size_t position) const {
    read[position / 64] |= std::uint64_t{1} << (position % 64);
  }
};

class ParamList : public ItemCollection<Parameter> {
 public:
  // A value "UNUSED" (any case) or null is stored as empty text, so a switched-off spare
  // parameter arrives empty. Labels stay empty and Visible 0: only templates carry them.
  Ptr add(InternedText ZorName, InternedText TrnName, Variant Value, Variant DefaultVal,
          std::shared_ptr<ValueList> CmbxValList, bool UnitDep, std::string_view sKey = {});

  // Room for that many parameters, the next ones made in one block: an item's parameters lie
  // together, and a load allocates once per item instead of once per parameter. With a list
  // given, an empty list starts with its keys, and keeps no index of its own while it is given
  // the same keys in the same order.
  void Reserve(std::size_t count, const ParamList* like = nullptr);

  // Takes the layout of the cache, or makes the cache this list's layout, when every parameter
  // so far was added into the block in order; otherwise the list goes without one. A list
  // given that took the cache's layout and shares its keys with this one has them checked.
  void ShareLayout(std::shared_ptr<const ParamLayout>& cache, const ParamList* like = nullptr);
  // Null while the list has no layout.
  const ParamLayout* Layout() const { return layout_.get(); }
  // The parameter at a position of the layout, which the caller checked against its keys.
  Parameter* AtLayoutPosition(std::size_t position) const { return blockData_ + position; }

  // Removing moves the later parameters: the layout no longer holds.
  void Remove(std::string_view key) {
    layout_.reset();
    ItemCollection::Remove(key);
  }
  void Remove(long position) {
    layout_.reset();
    ItemCollection::Remove(position);
  }

  ParamList() = default;
  // A copy shares the parameters and their layout, not the room left for new ones.
  ParamList(const ParamList& other)
      : ItemCollection(other), layout_(other.layout_), blockData_(other.blockData_) {}
  ParamList& operator=(const ParamList& other) {
    ItemCollection::operator=(other);
    block_.reset();
    layout_ = other.layout_;
    blockData_ = other.blockData_;
    return *this;
  }

 private:
  std::shared_ptr<std::vector<Parameter>> block_;
  std::shared_ptr<const ParamLayout> layout_;
  Parameter* blockData_ = nullptr;  // the block's first parameter while the layout holds
};

// One child of an item.
class RelationData {
 public:
  std::int16_t OrdinalNo = 0;  // position under the host parent, from 0
  std::string ItemName;        // the child's item key
};

class Relations : public ItemCollection<RelationData> {
 public:
  Ptr add(std::int16_t OrdinalNo, std::string ItemName, std::string_view sKey = {});
};

// One burn motion step of a location, in host units. Linear step: from point, to point, Angle 0.
// Rotation step: both points 0 and the angle.
struct MotionEntry {
  std::array<double, 3> FromPoint{};
  std::array<double, 3> ToPoint{};
  double Angle = 0;

  friend bool operator==(const MotionEntry&, const MotionEntry&) = default;
};

class SPVItem {
 public:
  std::shared_ptr<IZorTreeNode> IThis;  // the host tree object this item mirrors
  std::string ParentName;               // the parent's item key; empty for the component
  std::shared_ptr<sparvo::ParamList> Params = std::make_shared<sparvo::ParamList>();
  std::string ItemName;  // the host's name, untrimmed
  std::string ItemTrnName;
  std::shared_ptr<sparvo::Relations> Relations = std::make_shared<sparvo::Relations>();
  double Units = 0;  // the host's unit value for the component and electrodes (1.0 = mm)
  std::vector<MotionEntry> MotionList;
};

class SPVItems : public ItemCollection<SPVItem> {
 public:
  // Stores a new item that shares iItem's host object, Params and Relations, and holds a copy of
  // its MotionList: a value changed through either item is seen through both.
  Ptr add(const SPVItem& iItem, std::string_view sKey = {});

  // The argument is turned into text and trimmed, then looked up as a key: there is no lookup by
  // position, Item(1) looks for the key "1".
  Ptr Item(const Variant& vntIndexKey) const;
  Ptr Find(const Variant& vntIndexKey) const;
};

// The item's parameter of that name; throws when the item has none.
const Parameter& Param(const SPVItem& item, std::string_view zorName);
// As Param, null where the item has no such parameter.
Parameter* ParamOrNull(const SPVItem& item, std::string_view zorName);
// The name made of the two texts, kept for the life of the thread: parameter lookups know a name
// by the address of its text, which a name made afresh at each call would not keep.
std::string_view JoinedName(std::string_view stem, std::string_view tail);

// A parameter name a walk looks up item after item: the position where it was found in one
// item is tried first in the next item of the same layout, without hashing the name. The name's
// text must outlive the slot; a slot serves one thread.
class ParamSlot {
 public:
  explicit ParamSlot(std::string_view zorName = {}) : name_(zorName) {}
  std::string_view Name() const { return name_; }
  // As ParamOrNull.
  Parameter* In(const SPVItem& item) const;

 private:
  std::string_view name_;
  mutable const ParamLayout* layout_ = nullptr;
  mutable std::size_t position_ = 0;
};

// Asks the memory for the parameter's value, ahead of reading it.
inline void PrefetchValue(const Parameter& param) {
  // A value may straddle two cache lines: its type is kept after its text.
  __builtin_prefetch(&param.Value);
  __builtin_prefetch(reinterpret_cast<const char*>(&param.Value) + sizeof param.Value - 1);
}

// Asks the memory, ahead of a walk, for what it reads of the items it visits next: the items
// in the order given, then for each the parameters looked up in items like it. The walk tells
// which item it writes now.
class ItemPrefetch {
 public:
  // Forgets what was read of items like the first before: a walk asks only for what its own
  // visits read.
  explicit ItemPrefetch(std::vector<const SPVItem*> items);
  void Writing(std::size_t index) const;

 private:
  std::vector<const SPVItem*> items_;  // null for one that is not there
};

}  // namespace sparvo
