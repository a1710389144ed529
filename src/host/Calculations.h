#pragma once

// The connection to the running host and the query for its active assembly.

#include <memory>

#include "host/HostInterfaces.h"

namespace sparvo::Calculations {

// Creates the access object and the four service objects through gObjectFactory. False, after
// text 4503, when the access object cannot be created (the objects held before stay), or, after
// text 4504, when no host application runs (gHostApp is then empty). A service object that
// cannot be created throws HostError.
bool ConnectToHost();

// Drops the application and the four service objects.
void ReleaseHost();

// The model of the active document when that document is an assembly. Otherwise (also when there
// is no active document) shows text 4505, or 4506 when the document has no assembly model,
// releases the host connection and returns nullptr. Throws HostError without a connection.
std::shared_ptr<IZorAssembly> GetActiveAssembly();

}  // namespace sparvo::Calculations
