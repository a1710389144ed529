#pragma once

// The "MITSUBISHI" job files, chosen by the component's output kind: the EPX position exchange
// file in version 0,9 or 1,0 (.epx), or the NC program (.nc) in location or operation order.
// Every writer appends to a file its caller opened and ends at its first failure with false.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/ItemModel.h"
#include "output/Family.h"
#include "output/Output.h"
#include "util/TextFile.h"

namespace sparvo::Output {

// The output kinds, compared exactly: any other text selects the NC program.
inline constexpr std::string_view kMitsubishiEpx09 = "*.EPX version 0,9";
inline constexpr std::string_view kMitsubishiEpx10 = "*.EPX version 1,0";
// What GetMitsubishiOutputKind gives for the stored "Default".
inline constexpr std::string_view kMitsubishiNc = "*.NC";

// The number of the next "[edm" section of a version 1,0 file. Only a whole version 1,0 file
// starts it at 0 again; it lives as long as the library, so an electrode written by itself
// numbers its sections on from where the last write stopped.
inline std::int32_t gMitsubishiEdmCount = 0;

// The family's row: the save dialog's filter names the stored kind, and the file and per-node
// operations choose their writers by the kind.
Family MitsubishiFamily();

// "Mitsubishi format (Ver ", the stored "SPV::MTSB_EPX_VER" as it stands, and ") *nc| *.nc" for
// the NC kind or ") *epx| *.epx" for any other.
std::string MitsubishiFilter();

// The family's one-file operation: the kind that GetMitsubishiOutputKind gives, for the whole
// component. False when the file cannot be written whole; an existing file then stays as it was.
bool WriteMitsubishiFile(const std::filesystem::path& path);

// The tree popup's output of one node, by the output kind: the component as version 0,9, 1,0
// or, for any other kind, the whole NC program; the UCS walk; the electrode in either version
// (false for any other kind, whose program is only ever written whole); the location as version
// 0,9 or else 1,0.
bool WriteMitsubishiNode(AtomicTextFile& file, const SPVItem& item, Level level);

// Every electrode of the UCS with the electrode writer of the current kind.
bool WriteMitsubishiUcs(AtomicTextFile& file, const SPVItem& ucs);

// Version 0,9: the header, the UCSs and "[end of file]"; per location and holder slot in use a
// block closed by the location's point line.
bool WriteMitsubishiEpx09Component(AtomicTextFile& file, const SPVItem& component);
bool WriteMitsubishiEpx09Electrode(AtomicTextFile& file, const SPVItem& electrode);
bool WriteMitsubishiEpx09Location(AtomicTextFile& file, const SPVItem& location);

// Version 1,0: the header (it sets gMitsubishiEdmCount to 0) and the UCSs; per holder slot in
// use an "[edm" section holding every location of the electrode.
bool WriteMitsubishiEpx10Component(AtomicTextFile& file, const SPVItem& component);
bool WriteMitsubishiEpx10Electrode(AtomicTextFile& file, const SPVItem& electrode);
bool WriteMitsubishiEpx10Location(AtomicTextFile& file, const SPVItem& location);

// The holder slots in use over every electrode of the component. Throws when a slot is not a
// number or an item is missing.
std::int32_t CountMitsubishiHolders(const SPVItem& component);

// The NC program: header, NC lines in the order the main window's option gives, the holder and
// work offset tables, "%".
bool WriteMitsubishiNcComponent(AtomicTextFile& file, const SPVItem& component);
// The electrode's spare lines, then the NC lines of its locations (location order).
bool WriteMitsubishiNcElectrode(AtomicTextFile& file, const SPVItem& electrode);
// One NC line for the location and its electrode's holder slot (1 to 4), then the location's
// spare lines. An empty "SPARVO::StartZ" takes its default, which the item keeps.
bool WriteMitsubishiNcLocation(AtomicTextFile& file, const SPVItem& location, int slot);
// "/DEF-T" and "/DEF-W" with the holders and work offsets of the whole component. Throws on a
// failure.
void WriteMitsubishiNcDefinitions(AtomicTextFile& file, const SPVItem& component);

}  // namespace sparvo::Output
