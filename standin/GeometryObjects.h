#pragma once

// The stand-in host's geometry objects: the assembly and its part models, instances, entities,
// procedures, the measure service, the sketcher and the pick tool, answered from the document's
// B-rep geometry (geometry/Geometry.h).

#include <memory>

#include "host/HostInterfaces.h"

namespace sparvo::standin {

struct HostState;

// The document's assembly model; built on first use. Throws HostError when the document's
// geometry cannot be built.
std::shared_ptr<IZorAssembly> AssemblyOf(HostState& state);
// The model of the active instance: the assembly while its root instance is active.
std::shared_ptr<IZorModel> ActiveModelOf(HostState& state);

std::shared_ptr<IZorObject> MakeSketcher(std::shared_ptr<HostState> state);
std::shared_ptr<IZorObject> MakePickTool(std::shared_ptr<HostState> state);

}  // namespace sparvo::standin
