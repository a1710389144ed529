/*
 * Builds the family table once and answers lookups into it by machine-list index or exact name.
 * Each Family operation first starts a run, which clears the shared warning flag, failure message
 * and file error and then calls the family's own startRun. It then dispatches through the row's
 * function pointers. A missing one-file or per-node operation gives false; a missing location-file
 * writer is reported through ShowOutputFailure.
 */
#include <algorithm>
#include <exception>

#include "output/Agie.h"
#include "output/Charmilles.h"
#include "output/Dpc.h"
#include "output/Family.h"
#include "output/Ingersoll.h"
#include "output/Makino.h"
#include "output/Mitsubishi.h"
#include "output/Standard.h"

namespace sparvo::Output {

// A function-local static built on the first call, so the pointers handed out by FamilyAt and
// FindFamily stay valid for the program's life.
const std::array<Family, kFamilyCount>& Families() {
  // One line a family, in the machine list's order.
  // clang-format off
  static const std::array<Family, kFamilyCount> rows = {
      StandardFamily(),
      AgieFamily(),
      MitsubishiFamily(),
      IngersollFamily(),
      MakinoFamily(),
      CharmillesFamily(),
      OutputDPC::DpcFamily(),
  };
  // clang-format on
  return rows;
}

const Family* FamilyAt(int machineIndex) {
  // For example, -1 or 7 gives nullptr instead of reading past the seven rows.
  if (machineIndex < 0 || machineIndex >= kFamilyCount) return nullptr;
  return &Families()[static_cast<std::size_t>(machineIndex)];
}

const Family* FindFamily(std::string_view machineName) {
  const auto& rows = Families();
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const Family& family) { return family.name == machineName; });
  return row == rows.end() ? nullptr : &*row;
}

namespace {

void StartRun(const Family& family) {
  // Cleared here so that a warning, message or error from the previous run does not carry into
  // this one.
  gStartZWarned = false;
  gRunFailure.clear();
  gFileError = {};
  if (family.startRun) family.startRun();
}

// The multi-file run of the item at the level, the component when the item is nullptr.
void RunLocationFiles(const Family& family, const SPVItem* item, Level level) {
  StartRun(family);
  if (!family.writeLocationFile) {
    ShowOutputFailure();
    return;
  }
  RunMultiFiles([&](const std::filesystem::path& folder) {
    // A null item stands for the whole component, looked up by gRootName.
    return WriteFilesOfNode(family.writeLocationFile, item ? *item : ItemOf(gRootName), level,
                            folder);
  });
}

}  // namespace

std::string Family::Filter() const {
  // A tree-built filter takes precedence over the fixed text.
  return filterOf ? filterOf() : std::string(filter);
}

bool Family::WriteFile(const std::filesystem::path& path, FilterIndex filterIndex) const {
  StartRun(*this);
  // The run is started even when the family has no one-file operation; the && then gives false
  // without calling it.
  return writeFile && writeFile(path, filterIndex);
}

void Family::WriteMultiFiles() const {
  RunLocationFiles(*this, nullptr, Level::Component);
}

bool Family::WriteNodeFile(const std::filesystem::path& path, const SPVItem& item, Level level,
                           FilterIndex filterIndex) const {
  StartRun(*this);
  return writeNode && WriteOneFile(path, [&](AtomicTextFile& file) {
           return writeNode(file, item, level, filterIndex);
         });
}

void Family::WriteFilesOfNode(const SPVItem& item, Level level) const {
  RunLocationFiles(*this, &item, level);
}

}  // namespace sparvo::Output
