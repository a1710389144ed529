#pragma once

// Turning the host's electrode tree into items: one SPVItem per component, UCS, electrode and
// location in gItems, the report item in gReportItems, each with the parameters the defaults file
// declares for its level and their values read from the host's attributes. The load only reads
// the host; what it sets reaches the host through Utils::SaveItemsToHost.

#include <cstdint>
#include <memory>
#include <string_view>

#include "host/HostInterfaces.h"
#include "host/TreeGlobals.h"
#include "model/ItemModel.h"

namespace sparvo::Utils {

// Builds gXmlIni, gItems, gReportItems, gRootName, gReportItemName, gUnitFactor, gFlagVer and the
// templates, then runs the derived-value passes. False, and nothing replaced, when there is no
// root; false with text 4524 when the defaults file cannot be loaded. A host failure while the
// component itself is read reaches the caller; below the component a failing step is skipped.
bool LoadHostTree(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot);

// One item for the host object with its parameters, in no collection yet. For a component this
// also sets gFlagVer and gUnitFactor. Numeric attributes take gFractionSep, which the load reads
// once before its first item. A failure to read the object's name or units throws.
SPVItem CreateItemFromHostObject(const std::shared_ptr<IZorTreeNode>& iHostObject,
                                 std::string_view iParentName,
                                 const ParamArray* iTemplates = nullptr);

void FillNumericAttrNames();

// The first character of the locale's fractional separator.
std::string GetFractionSeparator();

// For a numeric attribute name, the value becomes its text in the locale with every "." and then
// every "," replaced by gFractionSep; other names leave the value as it is.
void LocalizeNumberText(std::string_view iName, Variant& ioValue);

// Add the flag parameter read from the host ("0" when the host has no value or fails); a flag
// the item already has is left as it is. AddFlagVerParam also sets gFlagVer.
void AddFlagNewParam(const std::shared_ptr<IZorTreeNode>& iHostObject, SPVItem& ioItem);
void AddFlagVerParam(const std::shared_ptr<IZorTreeNode>& iHostObject, SPVItem& ioItem);

}  // namespace sparvo::Utils
