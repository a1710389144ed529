#include "model/ValueLookup.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "util/Vb.h"

namespace sparvo::Utils {
namespace {

const ValueList& Checked(const std::shared_ptr<ValueList>& list) {
  if (!list) throw std::invalid_argument("no value list");
  return *list;
}

}  // namespace

std::int16_t GetValueIndexByName(const Variant& value, const std::shared_ptr<ValueList>& list) {
  const ValueList& entries = Checked(list);
  // Null compares as unequal to every name.
  if (value.isNull()) return -1;
  // A text is compared as it is, without a copy.
  const std::string converted = value.isText() ? std::string() : Vb::CStr(value);
  const std::string_view name = value.isText() ? std::string_view(value.text()) : converted;
  for (const auto& entry : entries) {
    if (entry->ValueName == name) return entry->ValueIndex;
  }
  return -1;
}

std::string GetValueNameByIndex(std::int16_t index, const std::shared_ptr<ValueList>& list) {
  for (const auto& entry : Checked(list)) {
    if (entry->ValueIndex == index) return entry->ValueName;
  }
  return "";
}

}  // namespace sparvo::Utils
