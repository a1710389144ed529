/*
 * Drops every held host object and clears both call flags, so tests start clean.
 */
#include "host/HostGlobals.h"

namespace sparvo {

void ResetHostGlobals() {
  gObjectFactory.reset();
  gHostApp.reset();
  gSuiteDM.reset();
  gSketcher.reset();
  gPickTool.reset();
  gCommands.reset();
  gReportMode = false;
  gToolsNumbered = false;
}

}  // namespace sparvo
