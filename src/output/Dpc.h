#pragma once

// The "CHARMILLES - DPC" job file (.xmlj): one DPControl job, an XML document declared
// windows-1252, holding the component's pieces, one point per burn location, the electrodes'
// tools and one shape per electrode with its technology fields and setting tables.

#include <cstdint>
#include <filesystem>

#include "output/Family.h"

namespace sparvo::OutputDPC {

// The family's row in the family table: the one-file operation alone.
Output::Family DpcFamily();

// Numbers of the last shape, tool and point of the current run: each run numbers them from 1
// over the whole file, in walk order.
inline std::int16_t gDpcShapeNo = 0;
inline std::int16_t gDpcToolNo = 0;
inline std::int16_t gDpcPointNo = 0;

// Writes the job of the whole component to the path, replacing an existing file only when the
// whole document could be built and saved. The job is named after the file name less its last
// five characters (the extension ".xmlj"). False on any failure: a file name shorter than five
// characters, a list row lacking a cell, a pass count that is not a number, a missing parameter
// or item, more than 32767 shapes, tools or points, a file that cannot be written. A value read
// as a number that is none (a location's start Z or clear distance, an electrode's pass count)
// and the numbering limit leave their message in Output::gRunFailure: the value with its field
// and item, or the limit.
bool WriteDpcJobFile(const std::filesystem::path& path);

}  // namespace sparvo::OutputDPC
