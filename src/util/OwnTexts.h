#pragma once

#include <string>

#include "util/StringTable.h"

namespace sparvo {

// The system's own English texts (data/strings/sparvo-en.txt, compiled in). They stand at the
// text number minus 4000: text 4512 is OwnText(512).
const StringTable& OwnTextTable();

// The whole text, or "" when the table has none with that number.
std::string OwnText(int ownNumber);

}  // namespace sparvo
