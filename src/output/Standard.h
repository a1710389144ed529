#pragma once

// The "<Standard>" ERP job file (.erp): a "[COMPONENT]" section, then one electrode section per
// burn location; or, in multi-file mode, one .erp file per location holding its section.

#include <cstdint>
#include <filesystem>

#include "model/ItemModel.h"
#include "output/Family.h"
#include "util/TextFile.h"

namespace sparvo::Output {

// The family's row in the family table.
Family StandardFamily();

// One file for the whole component; false when it could not be written whole.
bool WriteStandardFile(const std::filesystem::path& path);

// Per node into an open file: the component writes its section and then its UCSs; the UCS and
// electrode write the location sections below them; each stops at the first false.
bool WriteStandardComponent(AtomicTextFile& file, const SPVItem& component);
bool WriteStandardUcs(AtomicTextFile& file, const SPVItem& ucs);
bool WriteStandardElectrode(AtomicTextFile& file, const SPVItem& electrode);
// False only when the location's electrode item is missing; a line whose value cannot be had is
// left out.
bool WriteStandardLocation(AtomicTextFile& file, const SPVItem& location);

// The multi-file run of the whole component, closing with the count message.
void WriteStandardMultiFiles();

// One file per location below the node, into the folder; false when a file could not be written.
bool WriteStandardFilesOfComponent(const SPVItem& component, const std::filesystem::path& folder);
bool WriteStandardFilesOfUcs(const SPVItem& ucs, const std::filesystem::path& folder);
bool WriteStandardFilesOfElectrode(const SPVItem& electrode, const std::filesystem::path& folder);
// The file is named after the electrode's key alone when the location count is 1, else after the
// key, "_" and the location's name; the name is upper case, the folder kept as it is.
bool WriteStandardLocationFile(const SPVItem& location, const std::filesystem::path& folder,
                               std::int16_t locationCount);

}  // namespace sparvo::Output
