# cmake -DINPUT=table.txt -DOUTPUT=file.cpp -P EmbedStringTable.cmake
# Writes the table's bytes unchanged into a C++ array; the program parses them at first use.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 24 row)
string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; edit that file instead.
#include <cstddef>
namespace sparvo {
extern const unsigned char kOwnTextData[];
extern const std::size_t kOwnTextSize;
const unsigned char kOwnTextData[] = {
${bytes}0};
const std::size_t kOwnTextSize = ${size};
}  // namespace sparvo
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
