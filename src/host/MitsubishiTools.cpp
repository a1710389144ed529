#include "host/MitsubishiTools.h"

#include <cstdint>
#include <limits>

#include "host/HostGlobals.h"
#include "model/Globals.h"
#include "util/Vb.h"

namespace sparvo::Utils {

void NumberMitsubishiTools() {
  if (gToolsNumbered) return;
  std::int16_t toolNumber = 10;
  const SPVItems& items = *gItems;
  for (const auto& ucs : *items.Item(gRootName)->Relations) {
    for (const auto& electrode : *items.Item(ucs->ItemName)->Relations) {
      // Tool numbers are 16-bit on every machine: a tree with more electrodes fails the call
      // rather than handing out negative numbers.
      if (toolNumber == std::numeric_limits<std::int16_t>::max()) {
        throw Vb::VbError(Vb::VbError::Kind::Overflow, "more tools than tool numbers");
      }
      ++toolNumber;
      for (const auto& location : *items.Item(electrode->ItemName)->Relations) {
        // A location whose templates lack the tool number keeps none; the others are numbered.
        if (const auto tool = items.Item(location->ItemName)->Params->Find("SPV::MTSB_TOOL")) {
          tool->Value = toolNumber;
        }
      }
    }
  }
  gToolsNumbered = true;
}

}  // namespace sparvo::Utils
