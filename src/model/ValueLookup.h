#pragma once

// Lookups in a parameter's value list, shared by the pages, the derived values and the job-file
// writers.

#include <cstdint>
#include <memory>
#include <string>

#include "model/ItemModel.h"
#include "util/Variant.h"

namespace sparvo::Utils {

// ValueIndex of the first entry whose ValueName equals the value's text exactly (letter case
// counts); -1 when none does, also for a Null value. A missing list throws std::invalid_argument,
// so a writer that meets one fails instead of writing a made-up code.
std::int16_t GetValueIndexByName(const Variant& value, const std::shared_ptr<ValueList>& list);

// ValueName of the first entry with that index; "" when none. A missing list throws as above.
std::string GetValueNameByIndex(std::int16_t index, const std::shared_ptr<ValueList>& list);

}  // namespace sparvo::Utils
