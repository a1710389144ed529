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
template <class T>
class KeyedCollection {
 public:
  using Ptr = std::shared_ptr<T>;

 private:
  // Declared before the iterator that names it.
  struct Entry {
    Ptr element;
    std::size_t hash = 0;       // of the key, folded
    std::uint32_t keySize = 0;  // 0: reachable only by position
    // Most keys fit here: a lookup compares them without a visit to the heap, and adding one
    // allocates nothing.
    std::array<char, 32> shortKey{};
    std::string longKey;  // a key longer than shortKey

    bool Keyed() const { return keySize != 0; }
    std::string_view Key() const {
      return keySize <= shortKey.size() ? std::string_view(shortKey.data(), keySize)
                                        : std::string_view(longKey);
    }
  };

 public:
  void Add(Ptr element, std::string_view key = {}) {
    std::size_t hash = 0;
    if (!key.empty()) {
      hash = FoldedKeyHash{}(key);
      if (Slot(key, hash) != kNone) {
        throw CollectionError(CollectionError::Kind::DuplicateKey,
                              "duplicate key: " + std::string(key));
      }
    }
    Entry& entry = entries_.emplace_back();
    entry.element = std::move(element);
    entry.hash = hash;
    entry.keySize = static_cast<std::uint32_t>(key.size());
    if (key.size() <= entry.shortKey.size()) {
      std::copy(key.begin(), key.end(), entry.shortKey.begin());
    } else {
      entry.longKey = key;
    }
    if (!key.empty()) Index(entries_.size() - 1);
  }

  const Ptr& Item(std::string_view key) const { return entries_[IndexOf(key)].element; }
  const Ptr& Item(long position) const { return entries_[CheckedPosition(position)].element; }

  bool Contains(std::string_view key) const { return Find(key, FoldedKeyHash{}(key)) != kNone; }
  // The element under the key, or nullptr; for callers that test instead of catching.
  Ptr Find(std::string_view key) const {
    const std::size_t i = Find(key, FoldedKeyHash{}(key));
    return i == kNone ? nullptr : entries_[i].element;
  }
  // The element under the key, or nullptr, without taking a share of it.
  T* Get(std::string_view key) const {
    const std::size_t i = Find(key, FoldedKeyHash{}(key));
    return i == kNone ? nullptr : entries_[i].element.get();
  }

  // As Get, trying first the position the hint names: collections made from one template hold
  // their keys at the same positions. The hint becomes the position found.
  T* Get(std::string_view key, std::size_t& hint) const {
    if (!key.empty() && hint < entries_.size() && entries_[hint].Key() == key) {
      return entries_[hint].element.get();
    }
    const std::size_t i = Find(key, FoldedKeyHash{}(key));
    if (i == kNone) return nullptr;
    hint = i;
    return entries_[i].element.get();
  }

  long Count() const { return static_cast<long>(entries_.size()); }
  // Room for that many elements, keyed or not, without growing on the way.
  void Reserve(std::size_t count) {
    entries_.reserve(count);
    std::size_t wanted = 16;
    while (wanted < count * 2) wanted *= 2;
    if (wanted > slots_.size()) {
      slots_.assign(wanted, IndexSlot{});
      keyed_ = 0;
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].Keyed()) Place(i);
      }
    }
  }

  void Remove(std::string_view key) { Erase(IndexOf(key)); }
  void Remove(long position) { Erase(CheckedPosition(position)); }

  // Enumeration in insertion order yields the shared element pointers.
  class const_iterator {
   public:
    using Inner = typename std::vector<Entry>::const_iterator;
    explicit const_iterator(Inner it) : it_(it) {}
    const Ptr& operator*() const { return it_->element; }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    Inner it_;
  };
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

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

  // The index is open addressing over a power of two of slots, at most half of them used: a
  // lookup is a few probes in one array, no node to follow. A slot holds the entry's position
  // plus one (0 when empty) and the high half of its key's hash.
  struct IndexSlot {
    std::uint32_t held = 0;
    std::uint32_t tag = 0;
  };
  std::size_t Slot(std::string_view key, std::size_t hash) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
      const IndexSlot& slot = slots_[s];
      if (slot.held == 0) return kNone;
      // The tag spares a visit to the entries of other keys.
      if (slot.tag == tag && EqualsNoCase(entries_[slot.held - 1].Key(), key)) return s;
    }
  }

  std::size_t Find(std::string_view key, std::size_t hash) const {
    const std::size_t s = Slot(key, hash);
    return s == kNone ? kNone : slots_[s].held - 1;
  }

  // Puts the keyed entry at that position into the index, growing it when it would be more
  // than half full.
  void Index(std::size_t position) {
    if ((keyed_ + 1) * 2 > slots_.size()) {
      slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), IndexSlot{});
      keyed_ = 0;
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i != position && entries_[i].Keyed()) Place(i);
      }
    }
    Place(position);
  }

  void Place(std::size_t position) {
    const std::size_t mask = slots_.size() - 1;
    const std::size_t hash = entries_[position].hash;
    std::size_t s = hash & mask;
    while (slots_[s].held != 0) s = (s + 1) & mask;
    slots_[s] = {static_cast<std::uint32_t>(position + 1), static_cast<std::uint32_t>(hash >> 32)};
    ++keyed_;
  }

  void Erase(std::size_t i) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    // Rare: the index is made again for the positions that moved.
    std::fill(slots_.begin(), slots_.end(), IndexSlot{});
    keyed_ = 0;
    for (std::size_t j = 0; j < entries_.size(); ++j) {
      if (entries_[j].Keyed()) Place(j);
    }
  }

  std::vector<Entry> entries_;
  std::vector<IndexSlot> slots_;
  std::size_t keyed_ = 0;  // slots in use
};

}  // namespace sparvo
