#pragma once

// The stand-in host's geometry objects: the assembly and its part models, instances, entities,
// procedures, the measure service, the sketcher and the pick tool, answered from the document's
// B-rep geometry (geometry/Geometry.h).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// What a pick in a tool offers under the filter its helper was given: the document's named faces
// and its datum planes, of the types the filter lets through (both kinds without a filter).
std::vector<std::pair<std::string, std::shared_ptr<IZorEntity>>> PickChoices(
    HostState& state, const std::shared_ptr<IZorEntityFilter>& filter);
// The user's choice among the names: the next scripted pick, else the chooser; nothing when the
// pick ends without a choice. A scripted name the pick does not offer throws HostError.
std::optional<std::size_t> ChoosePick(HostState& state, const std::string& prompt,
                                      const std::vector<std::string>& names);

}  // namespace sparvo::standin
