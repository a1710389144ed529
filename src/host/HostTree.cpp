#include "host/HostTree.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/DerivedValues.h"
#include "host/ItemWalk.h"
#include "model/Globals.h"
#include "platform/MessageService.h"
#include "util/Attempt.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo {

void ResetTreeGlobals() {
  ResetModelGlobals();
  gXmlIni.reset();
  gReportItemName.clear();
  gFlagVer = 0;
  gReportParams.clear();
  for (auto& name : gNumericAttrNames) name.clear();
  gFractionSep.clear();
}

namespace Utils {
namespace {

constexpr std::string_view kFlagNew = "RAVODAV::FLAG_NEW";
constexpr std::string_view kFlagVer = "RAVODAV::FLAG_VER";

void ShowLoadMessage(const std::string& text) {
  Messages().Show(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// Reads a level's templates; on failure the array keeps what an earlier read left in it.
void ReadTemplates(EDMElementType level, ParamArray& templates, std::int32_t failureText) {
  if (!gXmlIni->GetParamList(level, templates)) {
    ShowLoadMessage(LoadLocalization::Text(failureText));
  }
}

// Before data version 1 these lengths were stored in millimetres whatever the document's unit.
bool StoredWithoutUnit(std::string_view name) {
  return gFlagVer < 1 && (name.find("ORBIT_VALUE") != std::string_view::npos ||
                          name.find("SPARK_GAP") != std::string_view::npos ||
                          name.find("OFFSET") != std::string_view::npos);
}

bool IsNumericAttrName(std::string_view name) {
  static const std::unordered_set<std::string_view> names(kNumericAttrNames.begin(),
                                                          kNumericAttrNames.end());
  return names.count(name) != 0;
}

void AddTemplateParam(IZorTreeNode& host, const Parameter& tmpl, SPVItem& item) {
  Variant value;
  try {
    value = host.GetNamedValue(tmpl.ZorName);
  } catch (const std::exception&) {
    // Read as an absent attribute: the template's default.
  }
  if (detail::IsEmptyValue(value)) value = tmpl.DefaultVal;
  if (tmpl.UnitDependent && !StoredWithoutUnit(tmpl.ZorName) && Vb::IsNumeric(value)) {
    value = Vb::CDbl(value) / gUnitFactor;
  }
  try {
    LocalizeNumberText(tmpl.ZorName, value);
  } catch (const Vb::VbError&) {
    // A value without a text form stays as it is.
  }
  try {
    item.Params->add(tmpl.ZorName, tmpl.TrnName, std::move(value), tmpl.DefaultVal,
                     tmpl.CmbxValList, tmpl.UnitDependent, tmpl.ZorName);
  } catch (const CollectionError&) {
    // Of two templates with one name the first counts.
  }
}

// The flag's value as the host holds it; "0" without a host object, when it holds none or the
// call fails.
Variant ReadFlag(const std::shared_ptr<IZorTreeNode>& host, std::string_view name) {
  if (!host) return Variant("0");
  try {
    Variant value = host->GetNamedValue(std::string(name));
    return value.isEmpty() ? Variant("0") : value;
  } catch (const std::exception&) {
    return Variant("0");
  }
}

void AddFlagParam(SPVItem& item, std::string_view name, const Variant& value) {
  try {
    item.Params->add(std::string(name), "", value, value, nullptr, false, name);
  } catch (const CollectionError&) {
    // The defaults file declares the flag: its parameter stays.
  }
}

std::int16_t Ordinal(std::int32_t index) {
  if (index > std::numeric_limits<std::int16_t>::max()) {
    throw CollectionError(CollectionError::Kind::OutOfRange,
                          "child position beyond " + std::to_string(index));
  }
  return static_cast<std::int16_t>(index);
}

std::shared_ptr<IZorTreeNode> Child(IZorTreeNode& parent, std::int32_t index) {
  auto child = parent.GetItem(index);
  if (!child) throw HostError("no tree object at " + std::to_string(index));
  return child;
}

// The walk below the component. Names that differ only in case or blanks share a key: the first
// object keeps it, the others are neither stored nor related, so no writer meets one item twice,
// and the user learns their names once.
class TreeWalk {
 public:
  TreeWalk(std::string rootHostName, const std::shared_ptr<SPVItem>& component)
      : rootHostName_(std::move(rootHostName)), component_(component) {}

  void Run(IZorTreeNode& root) {
    const std::int32_t count = root.GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
      try {
        auto ucs = Child(root, i);
        auto ucsItem = Store(ucs, Vb::Trim(ucs->GetName()), rootHostName_, nullptr, i, *component_);
        if (ucsItem) WalkUcs(*ucs, *ucsItem);
      } catch (const std::exception&) {
        // A UCS that cannot be read is left out with everything below it.
      }
    }
  }

  const std::vector<std::string>& duplicates() const { return duplicates_; }

 private:
  void WalkUcs(IZorTreeNode& ucs, SPVItem& ucsItem) {
    const std::string ucsHostName = ucs.Name();
    const std::int32_t count = ucs.GetCount();
    for (std::int32_t j = 0; j < count; ++j) {
      try {
        auto electrode = Child(ucs, j);
        const std::string key = Vb::Trim(electrode->GetName());
        auto item = Store(electrode, key, ucsHostName, Templates(eltpElectrode), j, ucsItem);
        if (item) WalkElectrode(*electrode, key, *item);
      } catch (const std::exception&) {
      }
    }
  }

  void WalkElectrode(IZorTreeNode& electrode, const std::string& electrodeKey,
                     SPVItem& electrodeItem) {
    const std::string electrodeHostName = electrode.Name();
    const std::int32_t count = electrode.GetCount();
    for (std::int32_t k = 0; k < count; ++k) {
      try {
        auto location = Child(electrode, k);
        Store(location, electrodeKey + ":" + Vb::Trim(location->GetName()), electrodeHostName,
              Templates(eltpLocation), k, electrodeItem);
      } catch (const std::exception&) {
      }
    }
  }

  // The item of a child under its key, related to its parent; nullptr when the key is taken.
  std::shared_ptr<SPVItem> Store(const std::shared_ptr<IZorTreeNode>& host, const std::string& key,
                                 const std::string& parentHostName, const ParamArray* templates,
                                 std::int32_t index, SPVItem& parent) {
    const std::int16_t ordinal = Ordinal(index);
    if (gItems->Find(key)) {
      duplicates_.push_back(key);
      return nullptr;
    }
    SPVItem item = CreateItemFromHostObject(host, parentHostName, templates);
    if (dynamic_cast<IZorTreeLocation*>(host.get())) AddFlagNewParam(host, item);
    auto stored = gItems->add(item, key);
    parent.Relations->add(ordinal, key);
    return stored;
  }

  // A level's templates, read at its first item: all items of a level share their value lists.
  const ParamArray* Templates(EDMElementType level) {
    if (level == eltpElectrode && !electrodeTemplatesRead_) {
      ReadTemplates(eltpElectrode, gElectrodeParams, kTextNoElectrodeTemplates);
      electrodeTemplatesRead_ = true;
    } else if (level == eltpLocation && !locationTemplatesRead_) {
      ReadTemplates(eltpLocation, gLocationParams, kTextNoLocationTemplates);
      locationTemplatesRead_ = true;
    }
    return level == eltpElectrode ? &gElectrodeParams : &gLocationParams;
  }

  std::string rootHostName_;
  std::shared_ptr<SPVItem> component_;
  bool electrodeTemplatesRead_ = false;
  bool locationTemplatesRead_ = false;
  std::vector<std::string> duplicates_;
};

void ShowDuplicateNames(const std::vector<std::string>& names) {
  std::string text = LoadLocalization::Text(kTextDuplicateNames);
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  ShowLoadMessage(text);
}

}  // namespace

bool LoadHostTree(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot) {
  if (!iJqTreeRoot) return false;
  // The locale does not change during a load: one read serves every template.
  gFractionSep = GetFractionSeparator();
  auto xmlIni = std::make_shared<IXMLIni>();
  gXmlIni = xmlIni;
  if (!xmlIni->LoadXMLIni()) {
    ShowLoadMessage(LoadLocalization::Text(kTextNoDefaultsFile));
    gXmlIni.reset();
    return false;
  }

  gItems = std::make_shared<SPVItems>();
  gReportItems = std::make_shared<SPVItems>();
  const std::string rootHostName = iJqTreeRoot->GetName();
  gRootName = Vb::Trim(rootHostName);
  gReportItemName = "SPVReport";

  ReadTemplates(eltpWorkPiece, gWorkPieceParams, kTextNoWorkPieceTemplates);
  SPVItem componentItem = CreateItemFromHostObject(iJqTreeRoot, "", &gWorkPieceParams);
  AddFlagNewParam(iJqTreeRoot, componentItem);
  auto component = gItems->add(componentItem, gRootName);

  ReadTemplates(eltpReportVals, gReportParams, kTextNoReportTemplates);
  gReportItems->add(CreateItemFromHostObject(iJqTreeRoot, "", &gReportParams), gReportItemName);

  TreeWalk walk(rootHostName, component);
  try {
    walk.Run(*iJqTreeRoot);
  } catch (const std::exception&) {
    // The root's count could not be read: a component without UCSs.
  }
  if (!walk.duplicates().empty()) ShowDuplicateNames(walk.duplicates());

  SkipOnFailure(InitAgieNames);
  SkipOnFailure(UpdateCountsAndUnits);
  SkipOnFailure(InitIngersollIdentName);
  SkipOnFailure(ComputeLocationZLevels);

  if (auto flag = component->Params->Find(kFlagNew)) flag->Value = "1";
  return true;
}

SPVItem CreateItemFromHostObject(const std::shared_ptr<IZorTreeNode>& iHostObject,
                                 std::string_view iParentName, const ParamArray* iTemplates) {
  FillNumericAttrNames();
  if (!iHostObject) throw HostError("no tree object");
  const bool isComponent = dynamic_cast<IZorTreeRoot*>(iHostObject.get()) != nullptr;
  const bool hasUnits = isComponent || dynamic_cast<IZorTreeElectrode*>(iHostObject.get());

  SPVItem item;
  item.ItemName = iHostObject->Name();
  item.ItemTrnName = "NAME";
  item.IThis = iHostObject;
  item.ParentName = Vb::Trim(iParentName);
  item.Units = hasUnits ? iHostObject->Units() : 0;

  if (isComponent) {
    AddFlagVerParam(iHostObject, item);
    gUnitFactor = item.Units > 0 ? item.Units : 1.0;
  }
  if (iTemplates) {
    // The items of a level share the order of their parameters. Each starts with the keys of
    // the level's item before, flags added after the templates included, and shares them.
    struct Level {
      std::shared_ptr<const ParamLayout> layout;
      std::weak_ptr<const ParamList> last;  // the level's item made last
    };
    static std::map<const ParamArray*, Level> levels;
    Level& level = levels[iTemplates];
    const auto like = level.last.lock();
    item.Params->Reserve(iTemplates->size() + 2, like.get());  // and the flags
    for (const auto& tmpl : *iTemplates) {
      // Templates emptied by the main window's unload give no parameters.
      if (tmpl) AddTemplateParam(*iHostObject, *tmpl, item);
    }
    item.Params->ShareLayout(level.layout, like.get());
    level.last = item.Params;
  }
  return item;
}

void FillNumericAttrNames() {
  for (std::size_t i = 0; i < kNumericAttrNames.size(); ++i) {
    gNumericAttrNames[i] = kNumericAttrNames[i];
  }
}

std::string GetFractionSeparator() {
  return std::string(1, Vb::DecimalSeparator());
}

void LocalizeNumberText(std::string_view iName, Variant& ioValue) {
  // A text whose separators are the locale's already stays as it is, without a copy; most
  // values are such texts, so the name is looked up only for the others.
  if (ioValue.isText() && std::ranges::none_of(ioValue.text(), [](char c) {
        return (c == '.' || c == ',') && gFractionSep != std::string_view(&c, 1);
      })) {
    return;
  }
  if (!IsNumericAttrName(iName)) return;
  std::string text;
  for (char c : Vb::CStr(ioValue)) {
    if (c == '.' || c == ',') {
      text += gFractionSep;
    } else {
      text += c;
    }
  }
  ioValue = std::move(text);
}

void AddFlagNewParam(const std::shared_ptr<IZorTreeNode>& iHostObject, SPVItem& ioItem) {
  AddFlagParam(ioItem, kFlagNew, ReadFlag(iHostObject, kFlagNew));
}

void AddFlagVerParam(const std::shared_ptr<IZorTreeNode>& iHostObject, SPVItem& ioItem) {
  const Variant value = ReadFlag(iHostObject, kFlagVer);
  try {
    gFlagVer = Vb::CInt(value);
  } catch (const Vb::VbError&) {
    // A version that cannot be read is the oldest.
    gFlagVer = 0;
  }
  AddFlagParam(ioItem, kFlagVer, value);
}

}  // namespace Utils
}  // namespace sparvo
