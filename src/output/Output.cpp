#include "output/Output.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "host/HostInterfaces.h"
#include "model/Globals.h"
#include "output/PageServices.h"
#include "util/Attempt.h"
#include "util/BMath.h"
#include "util/FormUtils.h"
#include "util/KeyedCollection.h"
#include "util/Vb.h"

namespace sparvo::Output {
namespace {

Level Below(Level level) {
  return static_cast<Level>(static_cast<int>(level) + 1);
}

}  // namespace

bool FamilyWriter::Begin(Level, AtomicTextFile&, const SPVItem&) {
  return true;
}

bool FamilyWriter::End(Level, AtomicTextFile&, const SPVItem&) {
  return true;
}

bool WriteNode(FamilyWriter& writer, AtomicTextFile& file, const SPVItem& item, Level level) {
  try {
    if (!writer.Begin(level, file, item)) return false;
    if (level != Level::Location) {
      for (const auto& relation : *item.Relations) {
        if (!WriteNode(writer, file, ItemOf(relation->ItemName), Below(level))) return false;
      }
    }
    return writer.End(level, file, item);
  } catch (const std::exception&) {
    return false;
  }
}

bool WriteOneFile(const std::filesystem::path& path,
                  const std::function<bool(AtomicTextFile&)>& write) {
  try {
    AtomicTextFile file(path);
    return write(file) && file.Commit();
  } catch (const std::exception&) {
    return false;
  }
}

bool WriteFilesOfNode(const LocationFileWriter& writeFile, const SPVItem& item, Level level,
                      const std::filesystem::path& folder) {
  try {
    switch (level) {
      case Level::Location:
        return writeFile(item, folder, 1);
      case Level::Electrode: {
        const auto count = static_cast<std::int16_t>(item.Relations->Count() > 1 ? 2 : 1);
        for (const auto& relation : *item.Relations) {
          if (!writeFile(ItemOf(relation->ItemName), folder, count)) return false;
        }
        return true;
      }
      default:
        for (const auto& relation : *item.Relations) {
          if (!WriteFilesOfNode(writeFile, ItemOf(relation->ItemName), Below(level), folder)) {
            return false;
          }
        }
        return true;
    }
  } catch (const std::exception&) {
    return false;
  }
}

bool WriteFileInFolder(const std::filesystem::path& folder, std::string_view fileName,
                       const std::function<void(AtomicTextFile&)>& write) {
  try {
    const std::string name = FileNamePart(fileName);
    if (!IsOneSegment(name)) return false;
    AtomicTextFile file(folder / name);
    write(file);
    if (!file.Commit()) return false;
    ++gMultiFileCount;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::int16_t GetElectrodeIndex(const SPVItem& electrode) {
  std::int16_t n = 1;
  try {
    const SPVItem& ucs = ItemOf(electrode.ParentName);
    const SPVItem& component = ItemOf(ucs.ParentName);
    for (const auto& ucsRelation : *component.Relations) {
      const auto u = gItems->Find(Variant(ucsRelation->ItemName));
      if (!u) continue;
      for (const auto& relation : *u->Relations) {
        const auto e = gItems->Find(Variant(relation->ItemName));
        if (e && EqualsNoCase(e->ItemName, electrode.ItemName) &&
            EqualsNoCase(u->ItemName, ucs.ItemName)) {
          return n;
        }
        ++n;
      }
    }
  } catch (const std::exception&) {
  }
  return n;
}

std::int16_t GetLocationIndex(const SPVItem& location) {
  std::int16_t n = 1;
  try {
    const SPVItem& electrode = ItemOf(location.ParentName);
    for (const auto& relation : *electrode.Relations) {
      const auto l = gItems->Find(Variant(relation->ItemName));
      if (l && EqualsNoCase(l->ItemName, location.ItemName)) return n;
      ++n;
    }
  } catch (const std::exception&) {
  }
  return n;
}

std::string GetMitsubishiOutputKind() {
  try {
    const std::string s = AsText(Param(ItemOf(gRootName), "SPV::MTSB_EPX_VER").Value);
    return Vb::Trim(s) == "Default" ? "*.NC" : s;
  } catch (const std::exception&) {
    return "";
  }
}

std::string GetFirstWord(std::string_view text) {
  const auto p = text.find(' ');
  return p == std::string_view::npos ? "" : std::string(text.substr(0, p));
}

std::array<double, 3> GetBurnBlankOrigin(const SPVItem& location) {
  std::array<double, 3> v{0, 0, 0};
  const SPVItem* electrode = nullptr;
  const SPVItem* ucs = nullptr;
  try {
    electrode = &ItemOf(location.ParentName);
    ucs = &ItemOf(electrode->ParentName);
  } catch (const std::exception&) {
  }
  auto node = [](const SPVItem* item) {
    if (!item || !item->IThis) throw HostError("no host object");
    return item->IThis;
  };
  // A host may answer with no object instead of failing; both leave out what needs it.
  auto present = [](const std::optional<std::shared_ptr<IZorTreePosition>>& placement) {
    if (!placement || !*placement) throw HostError("no placement");
    return *placement;
  };
  const auto b = ResultOrNothing([&] { return node(electrode)->BlankPosition(); });
  const auto t = ResultOrNothing([&] { return node(ucs)->Transform(); });
  const auto o = ResultOrNothing([&] { return present(t)->GetOrigin(); });
  const auto m = ResultOrNothing([&] { return present(t)->GetMatrix(); });
  const auto p = ResultOrNothing([&] { return node(&location)->GetBurnPosition(); });
  const auto q = ResultOrNothing([&] { return present(p)->GetOrigin(); });
  const auto n = ResultOrNothing([&] { return present(p)->GetMatrix(); });

  if (b && o) {
    for (int k = 0; k < 3; ++k) v[k] = (*b)[k] - (*o)[k];
  }
  if (m) BMath::TransformByTransposedMatrix(v, *m);
  if (n) BMath::TransformByMatrix(v, *n);
  if (q) {
    for (int k = 0; k < 3; ++k) v[k] += (*q)[k];
  }
  if (m) BMath::TransformByMatrix(v, *m);
  if (o) {
    for (int k = 0; k < 3; ++k) v[k] += (*o)[k];
  }
  return v;
}

bool WriteSpareLines(AtomicTextFile& file, const SPVItem& item, OnFailure onFailure) {
  if (!HasAllSpareParams(item.Params)) return true;
  for (std::string_view name : kSpareParamNames) {
    try {
      const Parameter& spare = Param(item, name);
      if (!EqualsNoCase(AsText(spare.DefaultVal), "UNUSED")) {
        file.WriteLine(spare.TrnName + " = " + AsText(spare.Value));
      }
    } catch (const std::exception&) {
      if (onFailure == OnFailure::Stop) return false;
    }
  }
  return true;
}

std::int16_t ComboIndex(const Parameter& parameter) {
  return Utils::GetValueIndexByName(parameter.Value, parameter.CmbxValList);
}

std::int16_t ComboCode(const Parameter& parameter) {
  return static_cast<std::int16_t>(ComboIndex(parameter) + 1);
}

void PrintLine(AtomicTextFile& file, std::initializer_list<Variant> items) {
  std::string line;
  for (const Variant& item : items) line += Vb::PrintItem(item);
  file.WriteLine(line);
}

const SPVItem& ItemOf(std::string_view key) {
  if (!gItems) throw std::logic_error("no item tree is loaded");
  return *gItems->Item(Variant(key));
}

const Parameter& Param(const SPVItem& item, std::string_view zorName) {
  return *item.Params->Item(zorName);
}

std::string AsText(const Variant& value) {
  return value.isNull() ? std::string() : Vb::CStr(value);
}

std::string F4(const Variant& value) {
  return Vb::Format(value, "0.0000");
}

}  // namespace sparvo::Output
