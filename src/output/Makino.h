#pragma once

// The "MAKINO" job files: one EPX file (.epx) with a header for the component and one "[edm]"
// record per burn location; or, in multi-file mode, one macro file (.m) per location holding its
// end position.

#include <cstdint>
#include <filesystem>

#include "model/ItemModel.h"
#include "output/Family.h"
#include "util/TextFile.h"

namespace sparvo::Output {

// The number of the next EPX record. The component writer starts it at 0; a per-node output
// below the component goes on from where the last Makino output left it.
inline std::int16_t gMakinoEdmNo = 0;

// The family's row in the family table.
Family MakinoFamily();

// One EPX file for the whole component; false when it could not be written whole, and then an
// existing file stays as it was.
bool WriteMakinoFile(const std::filesystem::path& path);

// Per node into an open file: the component writes the header lines and restarts the record
// numbers; below it the records of the locations follow; each stops at the first false.
bool WriteMakinoComponent(AtomicTextFile& file, const SPVItem& component);
bool WriteMakinoUcs(AtomicTextFile& file, const SPVItem& ucs);
bool WriteMakinoElectrode(AtomicTextFile& file, const SPVItem& electrode);
// One record; false when the electrode item or a parameter is missing.
bool WriteMakinoLocation(AtomicTextFile& file, const SPVItem& location);

// The multi-file run of the whole component, closing with the count message, or with text 4512
// at the first file that cannot be written (the files written before it stay).
void WriteMakinoMultiFiles();

// One macro file per location below the node, into the folder; false at the first file that
// could not be written.
bool WriteMakinoFilesOfComponent(const SPVItem& component, const std::filesystem::path& folder);
bool WriteMakinoFilesOfUcs(const SPVItem& ucs, const std::filesystem::path& folder);
bool WriteMakinoFilesOfElectrode(const SPVItem& electrode, const std::filesystem::path& folder);
// The file is named after the electrode's key, "_", the location's name and ".m", in the case
// they have; separators in them become "_".
bool WriteMakinoLocationFile(const SPVItem& location, const std::filesystem::path& folder);

}  // namespace sparvo::Output
