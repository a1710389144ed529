// The "MITSUBISHI" family: the output kind chooses between the EPX writers (MitsubishiEpx.cpp)
// and the NC program (MitsubishiNc.cpp) for the whole component, a node of the tree popup and a
// UCS.

#include <filesystem>
#include <string>

#include "model/Globals.h"
#include "output/Mitsubishi.h"
#include "output/MitsubishiLines.h"
#include "util/Attempt.h"

namespace sparvo::Output {

using namespace Mitsubishi;

bool WriteMitsubishiUcs(AtomicTextFile& file, const SPVItem& ucs) {
  return Guarded([&] {
    const std::string kind = GetMitsubishiOutputKind();
    auto* writeElectrode = kind == kMitsubishiEpx09   ? WriteMitsubishiEpx09Electrode
                           : kind == kMitsubishiEpx10 ? WriteMitsubishiEpx10Electrode
                                                      : WriteMitsubishiNcElectrode;
    return WriteUcsElectrodes(file, ucs, writeElectrode);
  });
}

Family MitsubishiFamily() {
  return {.name = "MITSUBISHI",
          .filterOf = MitsubishiFilter,
          .writeFile = [](const std::filesystem::path& path,
                          FilterIndex) { return WriteMitsubishiFile(path); },
          .writeNode = [](AtomicTextFile& file, const SPVItem& item, Level level,
                          FilterIndex) { return WriteMitsubishiNode(file, item, level); }};
}

std::string MitsubishiFilter() {
  std::string stored;
  SkipOnFailure([&] { stored = AsText(Param(ItemOf(gRootName), "SPV::MTSB_EPX_VER").Value); });
  return "Mitsubishi format (Ver " + stored +
         (GetMitsubishiOutputKind() == kMitsubishiNc ? ") *nc| *.nc" : ") *epx| *.epx");
}

bool WriteMitsubishiFile(const std::filesystem::path& path) {
  return WriteOneFile(path, [](AtomicTextFile& file) {
    const std::string kind = GetMitsubishiOutputKind();
    const SPVItem& component = ItemOf(gRootName);
    if (kind == kMitsubishiEpx09) return WriteMitsubishiEpx09Component(file, component);
    if (kind == kMitsubishiEpx10) return WriteMitsubishiEpx10Component(file, component);
    return WriteMitsubishiNcComponent(file, component);
  });
}

bool WriteMitsubishiNode(AtomicTextFile& file, const SPVItem& item, Level level) {
  const std::string kind = GetMitsubishiOutputKind();
  const bool v09 = kind == kMitsubishiEpx09;
  switch (level) {
    case Level::Component:
      if (v09) return WriteMitsubishiEpx09Component(file, item);
      // An EPX 1,0 header over the NC lines that the UCS walk writes for this kind would be
      // neither file; the component of the NC kind is its whole program.
      if (kind == kMitsubishiEpx10) return WriteMitsubishiEpx10Component(file, item);
      return WriteMitsubishiNcComponent(file, item);
    case Level::Ucs:
      return WriteMitsubishiUcs(file, item);
    case Level::Electrode:
      if (v09) return WriteMitsubishiEpx09Electrode(file, item);
      return kind == kMitsubishiEpx10 && WriteMitsubishiEpx10Electrode(file, item);
    case Level::Location:
      return v09 ? WriteMitsubishiEpx09Location(file, item)
                 : WriteMitsubishiEpx10Location(file, item);
  }
  return false;
}

}  // namespace sparvo::Output
