#pragma once

// The "CHARMILLES" job files: one command file (.txt) with a set point per location, then one
// record per location and the closing tool change; or, in multi-file mode, one small .c file per
// location holding its end position.

#include <cstdint>
#include <filesystem>

#include "model/ItemModel.h"
#include "output/Family.h"
#include "util/TextFile.h"

namespace sparvo::Output {

// The family's row in the family table.
Family CharmillesFamily();

// The running location number k of the command file; kept while the system stays loaded.
inline std::int16_t gCharmillesLocNo = 0;

// One file for the whole component; false when it could not be written whole.
bool WriteCharmillesFile(const std::filesystem::path& path);

// The component writes the "SEP" lines of every location, the records of every location and
// "TCH,0,M", each pass numbering the locations from 1.
bool WriteCharmillesComponent(AtomicTextFile& file, const SPVItem& component);
// Per node (the tree popup): the records of the locations below the node only. Each location
// keeps the number it has in the component's file, so its "GOP" and "TCH" match the set points
// that file defines.
bool WriteCharmillesUcs(AtomicTextFile& file, const SPVItem& ucs);
bool WriteCharmillesElectrode(AtomicTextFile& file, const SPVItem& electrode);
bool WriteCharmillesLocation(AtomicTextFile& file, const SPVItem& location);

// The multi-file run of the whole component, closing with the count message.
void WriteCharmillesMultiFiles();

// One file per location below the node, into the folder; false when a file could not be written.
bool WriteCharmillesFilesOfComponent(const SPVItem& component, const std::filesystem::path& folder);
bool WriteCharmillesFilesOfUcs(const SPVItem& ucs, const std::filesystem::path& folder);
bool WriteCharmillesFilesOfElectrode(const SPVItem& electrode, const std::filesystem::path& folder);
// "<electrode key>_<location name>.c", the case kept; the location count plays no part.
bool WriteCharmillesLocationFile(const SPVItem& location, const std::filesystem::path& folder,
                                 std::int16_t locationCount = 1);

}  // namespace sparvo::Output
