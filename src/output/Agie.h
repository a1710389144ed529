#pragma once

// The "AGIE (WINSTAT)" ERP job file (.erp): a "[COMPONENT]" section, then for every burn
// location its electrode section and its machining section. One file per run; the family has
// no multi-file mode.

#include <filesystem>

#include "model/ItemModel.h"
#include "output/Family.h"
#include "util/TextFile.h"

namespace sparvo::Output {

// The family's row in the family table: one file, per-node output, no multi-file mode.
Family AgieFamily();

// One file for the whole component; false when it could not be written whole, and then an
// existing file of that name stays as it was.
bool WriteAgieFile(const std::filesystem::path& path);

// Per node into an open file; each returns false at the first failure and writes nothing more.
// The component writes its section and spare lines, then its UCSs.
bool WriteAgieComponent(AtomicTextFile& file, const SPVItem& component);
// A UCS writes nothing of its own, only its electrodes.
bool WriteAgieUcs(AtomicTextFile& file, const SPVItem& ucs);
// Every location of the electrode, then the electrode's spare lines.
bool WriteAgieElectrode(AtomicTextFile& file, const SPVItem& electrode);
// The location's electrode section, its machining section and its spare lines.
bool WriteAgieLocation(AtomicTextFile& file, const SPVItem& location);

}  // namespace sparvo::Output
