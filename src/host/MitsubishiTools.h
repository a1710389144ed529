#pragma once

namespace sparvo::Utils {

// Sets "SPV::MTSB_TOOL" of every location in gItems to its electrode's running number: 11 for
// the first electrode in tree order, then 12, and so on; every electrode takes a number, also
// one without locations. Does nothing when gToolsNumbered is set, and sets it. Throws
// Vb::VbError (overflow), with gToolsNumbered left false, when a number would pass 32767.
void NumberMitsubishiTools();

}  // namespace sparvo::Utils
