/*
 * Derives parameter values from the loaded item tree (gItems, whose component item is named
 * gRootName) and stores them with SetParam. Each function starts from the component and walks its
 * electrodes and their child locations through ForEachElectrode and ForEachChild. Single values
 * are wrapped in SkipOnFailure, so one failing value leaves the others intact.
 * ComputeLocationZLevels reads Z coordinates from the host nodes behind the items (IThis) and
 * converts them with gUnitFactor.
 */
#include "host/DerivedValues.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "host/HostInterfaces.h"
#include "host/ItemWalk.h"
#include "host/LocationPositions.h"
#include "util/Attempt.h"
#include "util/FormUtils.h"

namespace sparvo::Utils {
namespace {

using detail::ForEachChild;
using detail::ForEachElectrode;
using detail::SetParam;

std::shared_ptr<SPVItem> Component() {
  // Empty without gItems or without an item of that name; every caller then does nothing.
  return gItems ? gItems->Find(gRootName) : nullptr;
}

// A set-up is new until "1" is stored in the component's "RAVODAV::FLAG_NEW".
bool IsNewSetUp(const SPVItem& component) {
  const Parameter* flag = ParamOrNull(component, "RAVODAV::FLAG_NEW");
  if (!flag) return true;
  try {
    // For example, "1" marks the set-up as loaded before; "0", "" or a value that cannot become
    // text counts as new.
    return Vb::CStr(flag->Value) != "1";
  } catch (const Vb::VbError&) {
    return true;
  }
}

// A count and the information text that the pages keep after its first ",".
Variant CountInfo(long count, const Variant& old) {
  // The old value passes through Vb::CStr, which can throw; callers wrap this in SkipOnFailure so
  // the parameter keeps its value.
  return std::to_string(count) + "," + GetDelimitedField(Vb::CStr(old), ",", 2);
}

std::optional<double> NumberParam(const SPVItem& item, std::string_view name) {
  const Parameter* p = ParamOrNull(item, name);
  // Nothing when the item lacks the parameter; otherwise whatever Vb::NumericValue gives for its
  // value.
  return p ? Vb::NumericValue(p->Value) : std::nullopt;
}

HostPoint OriginOf(const std::shared_ptr<IZorTreePosition>& position) {
  // A missing placement throws, so the ResultOrNothing calls around it give no value instead of a
  // crash.
  if (!position) throw HostError("no placement");
  return position->GetOrigin();
}

// The burn UCS's origin, else the blank position, else the burn-area position.
std::optional<double> BurnOriginZ(const SPVItem& electrode) {
  if (!electrode.IThis) return std::nullopt;
  IZorTreeNode& host = *electrode.IThis;
  // Each next source is asked only when the one before gives no value.
  if (auto z = ResultOrNothing([&] { return OriginOf(host.BurnUCS())[2]; })) return z;
  if (auto z = ResultOrNothing([&] { return host.BlankPosition()[2]; })) return z;
  return ResultOrNothing([&] { return host.BurnAreaPosition()[2]; });
}

std::optional<double> PositionZ(const SPVItem& location) {
  if (!location.IThis) return std::nullopt;
  return ResultOrNothing([&] { return OriginOf(location.IThis->Position())[2]; });
}

// A level of the burn: host Z above the burn origin plus the electrode's own offset, in
// document units.
std::optional<double> BurnLevel(std::optional<double> dz, std::optional<double> offset) {
  if (!dz || !offset) return std::nullopt;
  // For example, dz 30, offset -5 and gUnitFactor 10 give 2.5. Either input missing leaves the
  // level uncomputed.
  return detail::Round4((*dz + *offset) / gUnitFactor);
}

}  // namespace

void InitAgieNames() {
  auto component = Component();
  if (!component) return;
  // Read once, so every electrode follows the same decision.
  const bool isNew = IsNewSetUp(*component);
  ForEachElectrode([&](SPVItem& electrode) {
    // For a new set-up the family name is reset to the electrode's item name; otherwise the stored
    // family stays.
    if (isNew) SetParam(electrode, "SPV::AGIE_FAMILYNAME", electrode.ItemName);
    const Parameter* family = ParamOrNull(electrode, "SPV::AGIE_FAMILYNAME");
    // An electrode without a family parameter leaves its locations' machine names as loaded.
    if (!family) return;
    ForEachChild(electrode, [&](SPVItem& location, long number) {
      SkipOnFailure([&] {
        // For example, family "E1" and child number 3 give "E1_3". A conversion failure skips only
        // this location.
        SetParam(location, "SPV::AGIE_MACH_NAME",
                 Vb::CStr(family->Value) + "_" + std::to_string(number));
      });
    });
  });
}

void UpdateCountsAndUnits() {
  auto component = Component();
  if (!component) return;
  if (Parameter* total = ParamOrNull(*component, "SPV::MTSB_TOTAL_NUM")) {
    long count = 0;
    // The total is the sum of the relation counts of the component's children.
    ForEachChild(*component, [&](SPVItem& ucs, long) { count += ucs.Relations->Count(); });
    // The pages keep the count as a 16-bit number.
    if (count <= std::numeric_limits<std::int16_t>::max()) {
      SkipOnFailure([&] { total->Value = CountInfo(count, total->Value); });
      SetParam(*component, "SPV::MTSB_ECOUNT", std::to_string(count));
    }
  }
  // Only a unit value of exactly 1.0 counts as millimetres; every other value is written as
  // "inch".
  SetParam(*component, "RAVODAV::UNIT", component->Units == 1.0 ? "mm" : "inch");

  ForEachElectrode([](SPVItem& electrode) {
    SetParam(electrode, "RAVODAV::UCS", electrode.ParentName);
    Parameter* points = ParamOrNull(electrode, "SPV::MTSB_MACH_PNTS");
    if (!points) return;
    // The two point-count parameters are written only for electrodes that have
    // "SPV::MTSB_MACH_PNTS".
    const long count = electrode.Relations->Count();
    SkipOnFailure([&] { points->Value = CountInfo(count, points->Value); });
    SetParam(electrode, "SPV::MTSB_PCOUNT", std::to_string(count));
    SetParam(electrode, "SPV::MKNO_PCOUNT", std::to_string(count));
  });
}

void InitIngersollIdentName() {
  auto component = Component();
  if (component && IsNewSetUp(*component)) {
    SetParam(*component, "SPV::INGR_IDNT_NAME", component->ItemName);
  }
}

void ComputeLocationZLevels() {
  ForEachElectrode([](SPVItem& electrode) {
    // These three values are read once per electrode and shared by all of its locations.
    const std::optional<double> originZ = BurnOriginZ(electrode);
    const std::optional<double> topOffset = NumberParam(electrode, "RAVODAV::TOP_Z");
    const std::optional<double> bottomOffset = NumberParam(electrode, "RAVODAV::BOTTOM_Z");
    ForEachChild(electrode, [&](SPVItem& location, long) {
      // Levels that cannot be computed keep their loaded values; nothing is carried over from
      // the previous location.
      SkipOnFailure([&] {
        std::optional<double> dz;
        if (originZ) {
          // For example, a burn origin at Z 10 and a location at Z 40 give dz 30.
          if (auto z = PositionZ(location)) dz = *z - *originZ;
        }
        const std::optional<double> top = BurnLevel(dz, topOffset);
        const std::optional<double> bottom = BurnLevel(dz, bottomOffset);
        if (top) SetParam(location, "SPARVO::TopZ", *top);
        if (bottom) SetParam(location, "SPARVO::BottomZ", *bottom);
        if (top && bottom) {
          const std::string delta = detail::Fmt4(*top - *bottom);
          SetParam(location, "SPARVO::Delta", delta);
          // Each location overwrites this value, so the electrode keeps the delta of the last
          // location that had both levels.
          SetParam(electrode, "SPV::DPC_DEPTH", delta);
        }
      });
      // It reads "SPARVO::BottomZ", so it runs after the levels.
      SkipOnFailure([&] { ComputeLocationPositions(location); });
    });
  });
}

}  // namespace sparvo::Utils
