#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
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
    std::string key;
    Ptr element;
  };

 public:
  void Add(Ptr element, std::string_view key = {}) {
    if (!key.empty()) {
      auto [it, inserted] = index_.emplace(std::string(key), entries_.size());
      if (!inserted) {
        throw CollectionError(CollectionError::Kind::DuplicateKey,
                              "duplicate key: " + std::string(key));
      }
    }
    entries_.push_back({std::string(key), std::move(element)});
  }

  const Ptr& Item(std::string_view key) const { return entries_[IndexOf(key)].element; }
  const Ptr& Item(long position) const { return entries_[CheckedPosition(position)].element; }

  bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }
  // The element under the key, or nullptr; for callers that test instead of catching.
  Ptr Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].element;
  }

  long Count() const { return static_cast<long>(entries_.size()); }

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
  std::size_t CheckedPosition(long position) const {
    if (position < 1 || position > Count()) {
      throw CollectionError(CollectionError::Kind::OutOfRange,
                            "position out of range: " + std::to_string(position));
    }
    return static_cast<std::size_t>(position - 1);
  }

  std::size_t IndexOf(std::string_view key) const {
    auto it = index_.find(key);
    if (it == index_.end()) {
      throw CollectionError(CollectionError::Kind::NotFound, "key not found: " + std::string(key));
    }
    return it->second;
  }

  void Erase(std::size_t i) {
    if (!entries_[i].key.empty()) index_.erase(index_.find(std::string_view(entries_[i].key)));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::size_t j = i; j < entries_.size(); ++j) {
      if (!entries_[j].key.empty()) index_.find(std::string_view(entries_[j].key))->second = j;
    }
  }

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, FoldedKeyHash, FoldedKeyEqual> index_;
};

}  // namespace sparvo
