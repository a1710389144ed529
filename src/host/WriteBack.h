#pragma once

// Writing the items back to the host as attributes: the set-up lives in the host's document.

namespace sparvo::Utils {

// Writes every parameter of every item of gItems (iReport false) or of the report item in
// gReportItems (iReport true) to the item's host object, after setting the component's (or the
// report item's) "RAVODAV::FLAG_VER" to 2. Unit-dependent numbers are multiplied by gUnitFactor;
// an empty one is written empty. UCS items write nothing. A failing write is skipped and the
// walk goes on; nothing is rolled back. True when nothing failed.
bool SaveItemsToHost(bool iReport);

}  // namespace sparvo::Utils
