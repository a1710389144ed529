#pragma once

// The host connection and the state of the host's calls, in one place so that tests can start
// from a clean state. One set for the loaded add-in.

#include <memory>

#include "host/HostInterfaces.h"

namespace sparvo {

// The host's class registry, handed over when the host creates a reporter.
inline std::shared_ptr<IZorObjectFactory> gObjectFactory;

// Held from Calculations::ConnectToHost to Calculations::ReleaseHost.
inline std::shared_ptr<IZorApplication> gHostApp;
inline std::shared_ptr<IZorSuiteDM> gSuiteDM;
inline std::shared_ptr<IZorSuiteSketcher> gSketcher;
inline std::shared_ptr<IZorSuitePickTool> gPickTool;
inline std::shared_ptr<IZorSuiteCommands> gCommands;

// The current call came through CreateReport; the report window reads it when it loads.
inline bool gReportMode = false;
// The Mitsubishi tool numbers of this edit call are assigned.
inline bool gToolsNumbered = false;

// Back to the state of a freshly loaded add-in: no factory, no connection, both flags false.
void ResetHostGlobals();

}  // namespace sparvo
