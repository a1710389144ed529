#pragma once

// The "INGERSOLL" job file: one record of key lines per burn location, in three variants chosen
// by the save dialog's filter index: 1 the full format (.zjq), 2 the standard format (.ing) with
// the technology keys in the first record of each electrode, 3 the minimal format (.ing) with
// positions, electrodes and orbit only. Any other number writes what 3 writes.

#include <filesystem>
#include <string_view>

#include "model/ItemModel.h"
#include "output/Family.h"
#include "util/TextFile.h"

namespace sparvo::Output {

// The family's row in the family table: each run sets gIngrCavityListPending first.
Family IngersollFamily();

// One file for the whole component; false when it could not be written whole.
bool WriteIngersollFile(const std::filesystem::path& path, FilterIndex variant);

// Per node into an open file: every location below the node, each electrode's first location
// with the first-location flag set; each stops at the first false.
bool WriteIngersollComponent(AtomicTextFile& file, const SPVItem& component, FilterIndex variant);
bool WriteIngersollUcs(AtomicTextFile& file, const SPVItem& ucs, FilterIndex variant);
bool WriteIngersollElectrode(AtomicTextFile& file, const SPVItem& electrode, FilterIndex variant);
// One record. In the full variant it carries the component's cavity list while
// gIngrCavityListPending is set, and clears it. False when the component or electrode item or a
// parameter is missing, or when a start or end value of X, Y, C or the bottom Z is no number.
bool WriteIngersollLocation(AtomicTextFile& file, const SPVItem& location, FilterIndex variant,
                            bool firstLocation);

// The cavity lines of a list of cells joined by "#", five a row (name, X, Y, Z, C): a
// "CavityList:" line whenever the name differs from the row before, then the four coordinates.
// Cells after the last complete row are not written.
void WriteIngersollCavityList(std::string_view cavityList, AtomicTextFile& file);

}  // namespace sparvo::Output
