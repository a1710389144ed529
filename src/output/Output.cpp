/*
 * Shared machinery of the output writers. WriteNode walks the item tree level by level through a
 * FamilyWriter's Begin and End. WriteOneFile and WriteFileInFolder write through AtomicTextFile,
 * and the latter batches the many files of WriteFilesOfNode under gFileBatch and refuses a second
 * location with the same file name. A NumberedRun made at each entry point installs one RunNumbers
 * for the outermost call only, so the electrode and location numbers are built once per run and
 * shared by nested calls. The rest covers electrode and burn placement from the host, the spare
 * parameter lines, and small text and combo helpers.
 */
#include "output/Output.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "host/HostInterfaces.h"
#include "model/Globals.h"
#include "model/ValueLookup.h"
#include "output/PageServices.h"
#include "util/Attempt.h"
#include "util/BMath.h"
#include "util/FormUtils.h"
#include "util/KeyedCollection.h"
#include "util/Vb.h"

namespace sparvo::Output {
// The defaults do nothing and succeed, so a writer overrides only the levels it needs.
bool FamilyWriter::Begin(Level, AtomicTextFile&, const SPVItem&) {
  return true;
}

bool FamilyWriter::End(Level, AtomicTextFile&, const SPVItem&) {
  return true;
}

// Begin runs before the children and End after them, and a false from either or from a child stops
// the walk at once; the children of a location are not walked, and any exception below becomes
// false here.
bool WriteNode(FamilyWriter& writer, AtomicTextFile& file, const SPVItem& item, Level level) {
  try {
    // Only the outermost node's NumberedRun owns the numbering, and the inner ones leave it in
    // place.
    const NumberedRun run;
    if (!writer.Begin(level, file, item)) return false;
    if (level != Level::Location) {
      const bool written = EachChildItem(
          item, [&](const SPVItem& child) { return WriteNode(writer, file, child, Below(level)); });
      if (!written) return false;
    }
    return writer.End(level, file, item);
  } catch (const std::exception&) {
    return false;
  }
}

bool WriteOneFile(const std::filesystem::path& path,
                  const std::function<bool(AtomicTextFile&)>& write) {
  try {
    const NumberedRun run;
    AtomicTextFile file(path);
    // The file is committed only when write returns true, and a failed commit records its reason
    // in gFileError.
    return write(file) && file.Commit(&gFileError);
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

// The files of the multi-file walk in progress; nullptr outside one.
AtomicFileBatch* gFileBatch = nullptr;
// Files written between two flushes: one flush for a run of usual size, and a bound on the
// temporary files a run cut short leaves in its folder (which the next run replaces).
constexpr std::size_t kFilesPerFlush = 1024;

bool WriteFilesOfLevel(const LocationFileWriter& writeFile, const SPVItem& item, Level level,
                       const std::filesystem::path& folder) {
  switch (level) {
    case Level::Location:
      // A lone location is passed a count of 1.
      return writeFile(item, folder, 1);
    case Level::Electrode: {
      // Each file is passed 2 when the electrode has more than one location and 1 otherwise, so an
      // electrode with three locations writes three files, each passed 2.
      const auto count = static_cast<std::int16_t>(item.Relations->Count() > 1 ? 2 : 1);
      for (const auto& relation : *item.Relations) {
        if (!writeFile(ItemOf(relation->ItemName), folder, count)) return false;
      }
      return true;
    }
    default:
      // Levels above Electrode go down one level per call until Electrode is reached.
      for (const auto& relation : *item.Relations) {
        if (!WriteFilesOfLevel(writeFile, ItemOf(relation->ItemName), Below(level), folder)) {
          return false;
        }
      }
      return true;
  }
}

}  // namespace

bool WriteFilesOfNode(const LocationFileWriter& writeFile, const SPVItem& item, Level level,
                      const std::filesystem::path& folder) {
  try {
    const NumberedRun run;
    // A call made inside a running walk writes into the outer batch, which is committed at the
    // outer walk's end.
    if (gFileBatch) return WriteFilesOfLevel(writeFile, item, level, folder);
    // The files written before a failure are put in place all the same, as each would be alone.
    AtomicFileBatch batch;
    gFileBatch = &batch;
    bool written = false;
    try {
      written = WriteFilesOfLevel(writeFile, item, level, folder);
    } catch (const std::exception&) {
    }
    // Cleared before the commit, so no later file can join this batch.
    gFileBatch = nullptr;
    // The file that stopped the walk keeps its reason.
    return batch.Commit(gFileError.error == 0 ? &gFileError : nullptr) && written;
  } catch (const std::exception&) {
    // Cleared here too, so an exception never leaves gFileBatch pointing at the ended batch.
    gFileBatch = nullptr;
    return false;
  }
}

bool WriteFileInFolder(const SPVItem& location, const std::filesystem::path& folder,
                       std::string_view fileName,
                       const std::function<void(AtomicTextFile&)>& write) {
  try {
    const std::string name = FileNamePart(fileName);
    // A name that is not a single path segment is refused before anything is written.
    if (!IsOneSegment(name)) return false;
    const std::string place = location.ParentName + ":" + Vb::Trim(location.ItemName);
    // Another location's file of the same name would silently replace this one's.
    if (const auto earlier = gMultiFileNames.find(name); earlier != gMultiFileNames.end()) {
      // The clash text reads "name: earlier place, this place", where each place is the parent
      // name and the trimmed item name.
      gMultiFileClash = name + ": " + earlier->second + ", " + place;
      return false;
    }
    AtomicTextFile file(folder / name);
    write(file);
    if (gFileBatch) {
      // Inside a batch the file only joins it, and once kFilesPerFlush files are pending the batch
      // is committed early.
      if (!file.Commit(*gFileBatch, &gFileError)) return false;
      if (gFileBatch->Pending() >= kFilesPerFlush && !gFileBatch->Commit(&gFileError)) {
        return false;
      }
    } else if (!file.Commit(&gFileError)) {
      return false;
    }
    // The name is recorded only after its file is committed, so a file that failed does not block
    // a later one of the same name.
    gMultiFileNames.emplace(name, place);
    ++gMultiFileCount;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

RunNumbers* gRunNumbers = nullptr;

// The entry under the key, made when there is none yet; made tells which.
template <class Map>
typename Map::mapped_type& Entry(Map& map, std::string_view key, bool& made) {
  auto it = map.find(key);
  made = it == map.end();
  // A new entry starts value-initialized.
  if (made) it = map.emplace(std::string(key), typename Map::mapped_type{}).first;
  return it->second;
}

}  // namespace

// The first question about a component numbers all of its electrodes at once, keyed by the
// component's name. One counter runs through the UCSs in relation order and through each UCS's
// electrodes, so the numbering continues from one UCS to the next, and a relation whose item is
// not found still uses up a number. With UCS A holding two electrodes and UCS B one, B's electrode
// gets the third number.
std::int16_t RunNumbers::Electrode(const SPVItem& electrode) {
  try {
    const SPVItem& ucs = ItemOf(electrode.ParentName);
    const SPVItem& component = ItemOf(ucs.ParentName);
    bool made = false;
    ComponentNumbers& numbers = Entry(components_, ucs.ParentName, made);
    if (made) {
      for (const auto& ucsRelation : *component.Relations) {
        const auto u = gItems->Find(Variant(ucsRelation->ItemName));
        // A UCS that cannot be found is skipped and uses no numbers.
        if (!u) continue;
        Numbered& names = numbers.byUcs[u->ItemName];
        for (const auto& relation : *u->Relations) {
          // Names equal but for case share the number of the first.
          if (const auto e = gItems->Find(Variant(relation->ItemName))) {
            names.first.emplace(e->ItemName, numbers.next);
          }
          ++numbers.next;
        }
      }
    }
    const auto names = numbers.byUcs.find(ucs.ItemName);
    // An electrode or UCS missing from the table gets next, the number after the last one handed
    // out, and any failure gives 1.
    if (names == numbers.byUcs.end()) return numbers.next;
    const auto it = names->second.first.find(electrode.ItemName);
    return it == names->second.first.end() ? numbers.next : it->second;
  } catch (const std::exception&) {
    return 1;
  }
}

std::int16_t RunNumbers::Location(const SPVItem& location) {
  try {
    // A walk asks for an electrode's locations one after the other.
    if (!lastElectrode_ || location.ParentName != lastElectrodeKey_) {
      // On a change of parent, the electrode's locations are numbered in relation order the first
      // time, and a relation whose item is not found still uses a number.
      const SPVItem& electrode = ItemOf(location.ParentName);
      bool made = false;
      Numbered& numbers = Entry(electrodes_, location.ParentName, made);
      if (made) {
        for (const auto& relation : *electrode.Relations) {
          if (const auto sibling = gItems->Find(Variant(relation->ItemName))) {
            numbers.first.emplace(sibling->ItemName, numbers.next);
          }
          ++numbers.next;
        }
      }
      lastElectrode_ = &numbers;
      lastElectrodeKey_ = location.ParentName;
    }
    const Numbered& numbers = *lastElectrode_;
    const auto it = numbers.first.find(location.ItemName);
    // A location missing from the table gets next, and any failure gives 1.
    return it == numbers.first.end() ? numbers.next : it->second;
  } catch (const std::exception&) {
    return 1;
  }
}

NumberedRun::NumberedRun() {
  // A run already in place is shared, and this object then owns nothing.
  if (gRunNumbers) return;
  own_ = std::make_unique<RunNumbers>();
  gRunNumbers = own_.get();
}

NumberedRun::~NumberedRun() {
  // Only the owner clears the pointer, so an inner run that ends leaves the outer numbering in
  // place.
  if (own_) gRunNumbers = nullptr;
}

std::int16_t GetElectrodeIndex(const SPVItem& electrode) {
  if (gRunNumbers) return gRunNumbers->Electrode(electrode);
  // Outside a run, a temporary table is built for this one answer and then dropped.
  return RunNumbers().Electrode(electrode);
}

std::int16_t GetLocationIndex(const SPVItem& location) {
  if (gRunNumbers) return gRunNumbers->Location(location);
  return RunNumbers().Location(location);
}

std::string GetMitsubishiOutputKind() {
  try {
    const std::string kind = AsText(Param(ItemOf(gRootName), "SPV::MTSB_EPX_VER").Value);
    // The kind is compared trimmed but returned untrimmed, and a failure to read it gives "".
    return Vb::Trim(kind) == "Default" ? "*.NC" : kind;
  } catch (const std::exception&) {
    return "";
  }
}

namespace {

const std::shared_ptr<IZorTreeNode>& HostNode(const SPVItem* item) {
  // A null item, as when the UCS lookup failed, throws just as a missing host object does, so the
  // parts that need it are left out.
  if (!item || !item->IThis) throw HostError("no host object");
  return item->IThis;
}

// A host may answer with no object instead of failing; both leave out what needs it.
const std::shared_ptr<IZorTreePosition>& Present(
    const std::optional<std::shared_ptr<IZorTreePosition>>& placement) {
  if (!placement || !*placement) throw HostError("no placement");
  return *placement;
}

}  // namespace

ElectrodePlacement GetElectrodePlacement(const SPVItem& electrode) {
  const SPVItem* ucs = nullptr;
  try {
    // A missing parent leaves ucs null, and only its placement parts are then left out.
    ucs = &ItemOf(electrode.ParentName);
  } catch (const std::exception&) {
  }
  ElectrodePlacement placement;
  // Each part is read on its own, so a part that fails leaves only itself empty.
  placement.blank = ResultOrNothing([&] { return HostNode(&electrode)->BlankPosition(); });
  const auto ucsPlacement = ResultOrNothing([&] { return HostNode(ucs)->Transform(); });
  placement.ucsOrigin = ResultOrNothing([&] { return Present(ucsPlacement)->GetOrigin(); });
  placement.ucsMatrix = ResultOrNothing([&] { return Present(ucsPlacement)->GetMatrix(); });
  return placement;
}

std::array<double, 3> GetBurnBlankOrigin(const SPVItem& location) {
  const SPVItem* electrode = nullptr;
  try {
    electrode = &ItemOf(location.ParentName);
  } catch (const std::exception&) {
  }
  // Without a parent electrode, an empty placement is used.
  return GetBurnBlankOrigin(location,
                            electrode ? GetElectrodePlacement(*electrode) : ElectrodePlacement{});
}

std::array<double, 3> GetBurnBlankOrigin(const SPVItem& location,
                                         const ElectrodePlacement& placement) {
  const auto burn = ResultOrNothing([&] { return HostNode(&location)->GetBurnPosition(); });
  const auto burnOrigin = ResultOrNothing([&] { return Present(burn)->GetOrigin(); });
  const auto burnMatrix = ResultOrNothing([&] { return Present(burn)->GetMatrix(); });

  const auto& [blank, ucsOrigin, ucsMatrix] = placement;
  // The blank is taken relative to the UCS origin, turned into UCS axes by the transposed UCS
  // matrix, rotated by the burn matrix and shifted by the burn origin, then brought back by the
  // UCS matrix and origin. Each missing part skips only its own step. With no matrices, a blank at
  // (10,0,0), a UCS origin at (2,0,0) and a burn origin at (1,1,0) give (11,1,0), and with nothing
  // known the result is (0,0,0).
  std::array<double, 3> origin{0, 0, 0};
  if (blank && ucsOrigin) {
    for (int axis = 0; axis < 3; ++axis) origin[axis] = (*blank)[axis] - (*ucsOrigin)[axis];
  }
  if (ucsMatrix) BMath::TransformByTransposedMatrix(origin, *ucsMatrix);
  if (burnMatrix) BMath::TransformByMatrix(origin, *burnMatrix);
  if (burnOrigin) {
    for (int axis = 0; axis < 3; ++axis) origin[axis] += (*burnOrigin)[axis];
  }
  if (ucsMatrix) BMath::TransformByMatrix(origin, *ucsMatrix);
  if (ucsOrigin) {
    for (int axis = 0; axis < 3; ++axis) origin[axis] += (*ucsOrigin)[axis];
  }
  return origin;
}

namespace {

bool WriteSpares(AtomicTextFile& file, const SPVItem& item, OnFailure onFailure,
                 SpareSlots* spareSlots) {
  // As a rule all five are kept under their names: one lookup each.
  std::array<const Parameter*, kSpareParamNames.size()> spares{};
  // An item without parameters leaves every entry null; with spareSlots, each name is looked up
  // through spareSlots' entry for it.
  for (std::size_t k = 0; k < spares.size() && item.Params; ++k) {
    spares[k] =
        spareSlots ? spareSlots->byName[k].In(item) : ParamOrNull(item, kSpareParamNames[k]);
  }
  const bool keyed =
      std::ranges::all_of(spares, [](const Parameter* spare) { return spare != nullptr; });
  // When the keyed lookup misses one of the five and HasAllSpareParams is false, nothing is
  // written and the call succeeds.
  if (!keyed && !HasAllSpareParams(item.Params)) return true;
  for (std::size_t k = 0; k < spares.size(); ++k) {
    try {
      // When the keyed lookup missed, each spare is fetched by Param, which can throw for the one
      // that is absent.
      const Parameter& spare = keyed ? *spares[k] : Param(item, kSpareParamNames[k]);
      // A text default, as nearly all are, is compared where it lies.
      const Variant& fallback = spare.DefaultVal;
      // A spare whose default is "UNUSED", in any case, is left out of the file.
      const bool unused = fallback.isText() ? EqualsNoCase(fallback.text(), "UNUSED")
                                            : EqualsNoCase(AsText(fallback), "UNUSED");
      if (!unused) {
        // Written as the spare's display name, then " = ", then its value as text.
        file.WriteLine(spare.TrnName + " = " + AsText(spare.Value));
      }
    } catch (const std::exception&) {
      // With Stop, the first failing spare ends the call with false; otherwise it is skipped and
      // the rest are written.
      if (onFailure == OnFailure::Stop) return false;
    }
  }
  return true;
}

}  // namespace

bool WriteSpareLines(AtomicTextFile& file, const SPVItem& item, OnFailure onFailure) {
  return WriteSpares(file, item, onFailure, nullptr);
}

bool WriteSpareLines(AtomicTextFile& file, const SPVItem& item, OnFailure onFailure,
                     SpareSlots& spareSlots) {
  return WriteSpares(file, item, onFailure, &spareSlots);
}

std::int16_t ComboIndex(const Parameter& parameter) {
  return Utils::GetValueIndexByName(parameter.Value, parameter.CmbxValList);
}

std::int16_t ComboCode(const Parameter& parameter) {
  // The combo code counts from 1, so the first list entry, index 0, gives code 1.
  return static_cast<std::int16_t>(ComboIndex(parameter) + 1);
}

void PrintLine(AtomicTextFile& file, std::initializer_list<Variant> items) {
  std::string line;
  // Each item is added in its print form, with no separators between them.
  for (const Variant& item : items) line += Vb::PrintItem(item);
  file.WriteLine(line);
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view by) {
  std::string out(text);
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not replaced again: replacing "a" by "aa" in "aa" gives "aaaa".
  for (auto p = out.find(what); p != std::string::npos; p = out.find(what, p + by.size())) {
    out.replace(p, what.size(), by);
  }
  return out;
}

std::vector<std::string> ListCells(std::string_view list) {
  std::vector<std::string> cells;
  // An empty list has no cells rather than one empty cell.
  if (list.empty()) return cells;
  std::size_t start = 0;
  // Cells are split at each '#' and empty ones are kept: "a##b" gives "a", "" and "b", and a
  // trailing '#' adds an empty last cell.
  for (auto p = list.find('#'); p != std::string_view::npos; p = list.find('#', start)) {
    cells.emplace_back(list.substr(start, p - start));
    start = p + 1;
  }
  cells.emplace_back(list.substr(start));
  return cells;
}

std::string AsText(const Variant& value) {
  // A null value gives empty text instead of going through CStr.
  return value.isNull() ? std::string() : Vb::CStr(value);
}

std::string F4(const Variant& value) {
  // The pattern is built once and shared by every call.
  static const Vb::NumberPattern kFourPlaces("0.0000");
  return Vb::Format(value, kFourPlaces);
}

}  // namespace sparvo::Output
