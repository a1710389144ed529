/*
 * Parses the compiled-in English string table once, on the first call, and serves its texts whole;
 * a number the table lacks gives an empty text.
 */
#include "util/OwnTexts.h"

#include <cstddef>
#include <string_view>

namespace sparvo {

// Generated at build time from data/strings/sparvo-en.txt (util.cmake).
extern const unsigned char kOwnTextData[];
extern const std::size_t kOwnTextSize;

const StringTable& OwnTextTable() {
  static const StringTable table = StringTable::Parse(
      std::string_view(reinterpret_cast<const char*>(kOwnTextData), kOwnTextSize));
  return table;
}

std::string OwnText(int ownNumber) {
  const std::string* text = OwnTextTable().Find(ownNumber);
  return text ? *text : std::string();
}

}  // namespace sparvo
