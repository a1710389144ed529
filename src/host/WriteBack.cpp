#include "host/WriteBack.h"

#include <cstdint>
#include <exception>

#include "host/HostInterfaces.h"
#include "host/ItemWalk.h"
#include "host/TreeGlobals.h"

namespace sparvo::Utils {
namespace {

// The value as the host stores it; false when a length cannot be converted (it is then written
// as held).
bool HostValue(const Parameter& param, Variant& value) {
  value = param.Value;
  if (!param.UnitDependent || detail::IsEmptyValue(value)) return true;
  if (!Vb::IsNumeric(value)) return false;
  value = Vb::CDbl(value) * gUnitFactor;
  return true;
}

bool WritesAttributes(IZorTreeNode& host) {
  return dynamic_cast<IZorTreeRoot*>(&host) || dynamic_cast<IZorTreeElectrode*>(&host) ||
         dynamic_cast<IZorTreeLocation*>(&host);
}

// Writes the item's parameters; false when any of them failed.
bool WriteItem(const SPVItem& item) {
  if (!item.IThis) return item.Params->Count() == 0;
  IZorTreeNode& host = *item.IThis;
  if (!WritesAttributes(host)) return true;
  bool ok = true;
  for (const auto& param : *item.Params) {
    try {
      Variant value;
      ok = HostValue(*param, value) && ok;
      host.SetNamedValue(param->ZorName, value);
    } catch (const std::exception&) {
      ok = false;
    }
  }
  return ok;
}

}  // namespace

bool SaveItemsToHost(bool iReport) {
  const auto& items = iReport ? gReportItems : gItems;
  if (!items) return false;
  const auto head = items->Find(iReport ? gReportItemName : gRootName);
  Parameter* version = head ? ParamOrNull(*head, "RAVODAV::FLAG_VER") : nullptr;
  if (version) version->Value = std::int16_t{2};
  bool ok = version != nullptr;
  for (const auto& item : *items) ok = WriteItem(*item) && ok;
  return ok;
}

}  // namespace sparvo::Utils
