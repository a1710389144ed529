#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sparvo {

// A lookup or insertion that the collection rules refuse. Callers probing for an optional
// element catch it and treat it as absence.
class CollectionError : public std::runtime_error {
 public:
  enum class Kind { NotFound, OutOfRange, DuplicateKey };
  CollectionError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Keys compare without regard to letter case (ASCII folding, as the host's names are).
std::string FoldKey(std::string_view key);
// Two names that are one key.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Hash and equality of keys without regard to letter case, for lookups by any text without a
// folded copy (ASCII keys fold in place; others through FoldKey).
struct FoldedKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const;
};
struct FoldedKeyEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

// Insertion-ordered collection of shared elements, positions counted from 1, optional unique
// case-insensitive keys. An element added with an empty key is reachable only by position.
//
// The keys and their index live in a table that collections built alike share: a collection
// started with another's keys (UseKeysOf) and given the same keys in the same order keeps no
// table of its own, so the many parameter lists of one level hold one table between them. The
// first change that departs from a shared table copies the part in use.
template <class T>
class KeyedCollection {
 public:
  using Ptr = std::shared_ptr<T>;

 private:
  // Declared before the iterator and the table that name them.
  struct Key {
    std::size_t hash = 0;    // of the key, folded
    std::uint32_t size = 0;  // 0: reachable only by position
    // Most keys fit here: a lookup compares them without a visit to the heap, and adding one
    // allocates nothing.
    std::array<char, 32> shortKey{};
    std::string longKey;  // a key longer than shortKey

    bool Keyed() const { return size != 0; }
    std::string_view View() const {
      return size <= shortKey.size() ? std::string_view(shortKey.data(), size)
                                     : std::string_view(longKey);
    }
  };
  // The index is open addressing over a power of two of slots, at most half of them used: a
  // lookup is a few probes in one array, no node to follow. A slot holds the key's position
  // plus one (0 when empty) and the high half of its hash.
  struct IndexSlot {
    std::uint32_t held = 0;
    std::uint32_t tag = 0;
  };
  // A collection uses the table's first keys, one per element; a table shared by collections
  // of different sizes holds the longest one's.
  struct KeyTable {
    std::vector<Key> keys;
    std::vector<IndexSlot> index;
    std::size_t keyed = 0;  // slots in use
  };

 public:
  void Add(Ptr element, std::string_view key = {}) {
    const std::size_t n = elements_.size();
    // The same key at the same place as the table's: the table's first n + 1 keys are unique.
    if (keys_ && keys_->keys.size() > n && keys_->keys[n].size == key.size() &&
        keys_->keys[n].View() == key) {
      elements_.push_back(std::move(element));
      return;
    }
    std::size_t hash = 0;
    if (!key.empty()) {
      hash = FoldedKeyHash{}(key);
      if (Find(key, hash) != kNone) {
        throw CollectionError(CollectionError::Kind::DuplicateKey,
                              "duplicate key: " + std::string(key));
      }
    }
    KeyTable& table = OwnTable();
    Key& entry = table.keys.emplace_back();
    entry.hash = hash;
    entry.size = static_cast<std::uint32_t>(key.size());
    if (key.size() <= entry.shortKey.size()) {
      std::copy(key.begin(), key.end(), entry.shortKey.begin());
    } else {
      entry.longKey = key;
    }
    elements_.push_back(std::move(element));
    if (!key.empty()) Index(table, n);
  }

  const Ptr& Item(std::string_view key) const { return elements_[IndexOf(key)]; }
  const Ptr& Item(long position) const { return elements_[CheckedPosition(position)]; }

  bool Contains(std::string_view key) const { return Find(key, FoldedKeyHash{}(key)) != kNone; }
  // The element under the key, or nullptr; for callers that test instead of catching.
  Ptr Find(std::string_view key) const {
    const std::size_t i = Find(key, FoldedKeyHash{}(key));
    return i == kNone ? nullptr : elements_[i];
  }
  // The element under the key, or nullptr, without taking a share of it.
  T* Get(std::string_view key) const {
    const std::size_t i = Find(key, FoldedKeyHash{}(key));
    return i == kNone ? nullptr : elements_[i].get();
  }

  // As Get, trying first the position the hint names: collections made from one template hold
  // their keys at the same positions. The hint becomes the position found.
  T* Get(std::string_view key, std::size_t& hint) const {
    if (!key.empty() && hint < elements_.size() && keys_->keys[hint].View() == key) {
      return elements_[hint].get();
    }
    const std::size_t i = Find(key, FoldedKeyHash{}(key));
    if (i == kNone) return nullptr;
    hint = i;
    return elements_[i].get();
  }

  // The key of the element at a position from 0, as it was added; empty for one without.
  std::string_view KeyAt(std::size_t index) const { return keys_->keys[index].View(); }

  long Count() const { return static_cast<long>(elements_.size()); }
  // Room for that many elements, keyed or not, without growing on the way. A collection that
  // shares its keys makes room for its elements only.
  void Reserve(std::size_t count) {
    elements_.reserve(count);
    if (keys_ && !Owns()) return;
    KeyTable& table = OwnTable();
    table.keys.reserve(count);
    std::size_t wanted = 16;
    while (wanted < count * 2) wanted *= 2;
    if (wanted > table.index.size()) Rehash(table, wanted);
  }

  // Starts an empty collection with the keys of another: adding the same keys in the same
  // order then keeps no table of its own.
  void UseKeysOf(const KeyedCollection& other) {
    if (elements_.empty()) keys_ = other.keys_;
  }
  // Both use one table of keys.
  bool SharesKeysWith(const KeyedCollection& other) const { return keys_ && keys_ == other.keys_; }

  void Remove(std::string_view key) { Erase(IndexOf(key)); }
  void Remove(long position) { Erase(CheckedPosition(position)); }

  // Enumeration in insertion order yields the shared element pointers.
  using const_iterator = typename std::vector<Ptr>::const_iterator;
  const_iterator begin() const { return elements_.begin(); }
  const_iterator end() const { return elements_.end(); }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t CheckedPosition(long position) const {
    if (position < 1 || position > Count()) {
      throw CollectionError(CollectionError::Kind::OutOfRange,
                            "position out of range: " + std::to_string(position));
    }
    return static_cast<std::size_t>(position - 1);
  }

  std::size_t IndexOf(std::string_view key) const {
    const std::size_t i = Find(key, FoldedKeyHash{}(key));
    if (i == kNone) {
      throw CollectionError(CollectionError::Kind::NotFound, "key not found: " + std::string(key));
    }
    return i;
  }

  // The position of the key among this collection's elements, or kNone.
  std::size_t Find(std::string_view key, std::size_t hash) const {
    if (!keys_ || keys_->index.empty()) return kNone;
    const KeyTable& table = *keys_;
    const std::size_t mask = table.index.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
      const IndexSlot& slot = table.index[s];
      if (slot.held == 0) return kNone;
      // The tag spares a visit to the entries of other keys.
      if (slot.tag == tag && EqualsNoCase(table.keys[slot.held - 1].View(), key)) {
        // Keys are unique in a table: one past this collection's elements is not in it.
        return slot.held - 1 < elements_.size() ? slot.held - 1 : kNone;
      }
    }
  }

  // The table is this collection's alone and holds only its keys.
  bool Owns() const {
    return keys_ && keys_.use_count() == 1 && keys_->keys.size() == elements_.size();
  }

  // A table to change: this collection's own, made from the keys in use when it had none or
  // shared one.
  KeyTable& OwnTable() {
    if (Owns()) return *keys_;
    auto table = std::make_shared<KeyTable>();
    if (keys_) {
      table->keys.assign(keys_->keys.begin(),
                         keys_->keys.begin() + static_cast<std::ptrdiff_t>(elements_.size()));
    }
    std::size_t wanted = 16;
    while (wanted < (table->keys.size() + 1) * 2) wanted *= 2;
    Rehash(*table, wanted);
    keys_ = std::move(table);
    return *keys_;
  }

  static void Rehash(KeyTable& table, std::size_t slotCount) {
    table.index.assign(slotCount, IndexSlot{});
    table.keyed = 0;
    for (std::size_t i = 0; i < table.keys.size(); ++i) {
      if (table.keys[i].Keyed()) Place(table, i);
    }
  }

  // Puts the keyed key at that position into the index, growing it when it would be more
  // than half full.
  static void Index(KeyTable& table, std::size_t position) {
    if ((table.keyed + 1) * 2 > table.index.size()) {
      table.index.assign(std::max<std::size_t>(16, table.index.size() * 2), IndexSlot{});
      table.keyed = 0;
      for (std::size_t i = 0; i < table.keys.size(); ++i) {
        if (i != position && table.keys[i].Keyed()) Place(table, i);
      }
    }
    Place(table, position);
  }

  static void Place(KeyTable& table, std::size_t position) {
    const std::size_t mask = table.index.size() - 1;
    const std::size_t hash = table.keys[position].hash;
    std::size_t s = hash & mask;
    while (table.index[s].held != 0) s = (s + 1) & mask;
    table.index[s] = {static_cast<std::uint32_t>(position + 1),
                      static_cast<std::uint32_t>(hash >> 32)};
    ++table.keyed;
  }

  void Erase(std::size_t i) {
    KeyTable& table = OwnTable();
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(i));
    table.keys.erase(table.keys.begin() + static_cast<std::ptrdiff_t>(i));
    // Rare: the index is made again for the positions that moved.
    Rehash(table, table.index.size());
  }

  std::vector<Ptr> elements_;
  std::shared_ptr<KeyTable> keys_;  // null until the first element
};

}  // namespace sparvo
