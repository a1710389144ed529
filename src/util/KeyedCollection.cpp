#include "util/KeyedCollection.h"

#include "util/Vb.h"

namespace sparvo {

std::string FoldKey(std::string_view key) {
  // The accented letters of the ANSI code page fold through their capitals, so "Ä1" and "ä1"
  // are one key, as the host compares names; plain ASCII folds to small letters.
  std::string folded = Vb::UCase(key);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return FoldKey(a) == FoldKey(b);
}

}  // namespace sparvo
