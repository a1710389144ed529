#pragma once

// The windows the add-in's entry calls show, on the toolkit. Free of toolkit headers, so that
// the add-in's entry file includes it without them.

#include <memory>

#include "host/WindowHost.h"

namespace sparvo {

// The main window shown modally by the edit call, loaded hidden by the report call, and
// unloaded at the report call's end. Installs the toolkit's services when the host runs a
// toolkit application; without one (a call that shows no window) nothing is installed.
std::shared_ptr<WindowHost> MakeMainWindowHost();

}  // namespace sparvo
