#include "util/InternedText.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace sparvo {

namespace {

struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

}  // namespace

constinit const std::string InternedText::kEmpty;

const std::string* InternedText::Intern(std::string_view text) {
  if (text.empty()) return &kEmpty;
  // Never freed: the names are those of the defaults file and the users' spares, a few hundred.
  static auto* texts = new std::unordered_set<std::string, Hash, std::equal_to<>>();
  static std::mutex guard;
  const std::lock_guard lock(guard);
  auto it = texts->find(text);
  if (it == texts->end()) it = texts->emplace(text).first;
  return &*it;  // nodes never move
}

}  // namespace sparvo
