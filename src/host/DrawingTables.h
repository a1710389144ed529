#pragma once

// The drawing tables: CSV files of the marked burn locations for the host's drawings, written
// straight from the host tree (no items, no texts, no connection needed).

#include <cstdint>
#include <memory>
#include <string>

#include "host/HostInterfaces.h"
#include "util/TextFile.h"

namespace sparvo::Utils {

// The most fractional digits a cell can have: a double carries no more. A table asked for more
// is not written.
inline constexpr std::int32_t kMaxTableDigits = 15;

// Writes the assembly table (rows named electrode ":" location) or the electrode table (rows
// named by the location) into the host's data folder, the data-folder object created through
// the factory. Returns the path of the complete file, or "" when none was written: iNumDigits
// above kMaxTableDigits, no folder or component name, a file that cannot be written. Units of 0
// give the header alone (no row can be divided by them); negative units divide as any other.
std::string GetAssyDrawingTable(IZorObjectFactory& iFactory,
                                const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot, double iDwgUnits,
                                std::int32_t iNumDigits);
std::string GetElDrawingTable(IZorObjectFactory& iFactory,
                              const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot, double iDwgUnits,
                              std::int32_t iNumDigits);

// The header and one row per listed location: a location is listed when it, its electrode, its
// UCS or the component is marked. A node the host fails to deliver is skipped with everything
// below it; a row that cannot be computed, or whose numbers are not finite, is left out. Throws
// when the root fails.
void WriteDrawingTable(AtomicTextFile& file, IZorTreeRoot& root, double iDwgUnits, bool iAssembly,
                       std::int32_t iNumDigits);

}  // namespace sparvo::Utils
