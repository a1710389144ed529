/*
 * Splits file-dialog filter strings into description and pattern pairs, derives a default
 * extension from a filter, and keeps the process-wide dialog, folder, program and settings
 * services. Each service lives in a Slot that is empty until used. Get builds the default
 * (NoDialogs, NoPrograms or MemorySettingsStore) when nothing is installed, and Set replaces the
 * service. Passing nullptr empties the slot, so the next Get makes a fresh default, and a memory
 * store that was cleared this way loses its values.
 */
#include "platform/Services.h"

#include "util/Vb.h"

namespace sparvo {

// Splits on every bar, then reads the fields two at a time as description and patterns.
// "Text|*.txt|All|*.*" gives four fields and two filters; an odd count leaves the last description
// without patterns, and it gets "*".
std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<FileFilter> filters;
  std::vector<std::string> fields;
  std::size_t start = 0;
  // The <= keeps a trailing empty field: "A|" yields "A" and "", giving the filter {"A", "*"}. An
  // empty string yields one empty field, which is then skipped as an all-empty pair.
  while (start <= filter.size()) {
    const std::size_t bar = filter.find('|', start);
    const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
    fields.emplace_back(filter.substr(start, end - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  for (std::size_t i = 0; i < fields.size(); i += 2) {
    const std::string description = Vb::Trim(fields[i]);
    std::string patterns;
    if (i + 1 < fields.size()) {
      // " *.erp; *.txt" -> "*.erp;*.txt": the blanks are layout, not part of a pattern.
      std::string_view rest = fields[i + 1];
      while (!rest.empty()) {
        const std::size_t semi = rest.find(';');
        const std::string one = Vb::Trim(rest.substr(0, semi));
        // Empty pieces from doubled or trailing semicolons are skipped, so "*.a;;*.b;" becomes
        // "*.a;*.b".
        if (!one.empty()) patterns += (patterns.empty() ? "" : ";") + one;
        rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
      }
    }
    // A pair with neither a description nor any non-blank pattern is dropped, so stray bars such
    // as "||" add no entry.
    if (description.empty() && patterns.empty()) continue;
    filters.push_back({description, patterns.empty() ? "*" : patterns});
  }
  return filters;
}

// Looks only at the first pattern. "*.erp;*.txt" gives "erp", while "*.*", "*.tar.gz" and "*.e?p"
// give "" because what follows "*." is not a plain name.
std::string FilterExtension(const FileFilter& filter) {
  const std::string_view patterns = filter.patterns;
  const std::string_view first = patterns.substr(0, patterns.find(';'));
  if (!first.starts_with("*.")) return {};
  const std::string_view extension = first.substr(2);
  if (extension.empty() || extension.find_first_of("*?[]./\\") != std::string_view::npos) {
    return {};
  }
  return std::string(extension);
}

// Checks only the part after the last '/', so a dot in a folder name does not count: "/a.b/job"
// under "*.erp" becomes "/a.b/job.erp". A name with any dot, such as "job.txt", stays as it is,
// and so does a path ending in '/', whose name is empty.
std::string WithFilterExtension(const std::string& path, const FileFilter& filter) {
  const std::string extension = FilterExtension(filter);
  const std::size_t slash = path.rfind('/');
  const std::string_view name =
      std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  if (extension.empty() || name.empty() || name.find('.') != std::string_view::npos) return path;
  return path + "." + extension;
}

namespace {

// Cancels every dialog: code without a window asks nobody.
class NoDialogs : public FileDialogService, public FolderBrowserService {
 public:
  // An empty FileChoice is the cancelled answer: path "" and filterIndex 0.
  FileChoice SaveFile(const FileDialogRequest&) override { return {}; }
  FileChoice OpenFile(const FileDialogRequest&) override { return {}; }
  std::string BrowseForFolder(const std::string&, const std::string&, bool) override { return {}; }
};

class NoPrograms : public ProgramService {
 public:
  // Reports every start as failed, so callers take their could-not-start path.
  bool Start(const std::vector<std::string>&) override { return false; }
};

// Holds one service, created on demand from Default or installed through Set.
template <class Service, class Default>
class Slot {
 public:
  Service& Get() { return *Ensure(); }
  void Set(std::shared_ptr<Service> service) { service_ = std::move(service); }

 private:
  std::shared_ptr<Service>& Ensure() {
    // Because Set(nullptr) leaves the slot empty, the next Get builds a new default here rather
    // than bringing back an earlier object.
    if (!service_) service_ = std::make_shared<Default>();
    return service_;
  }
  std::shared_ptr<Service> service_;
};

// A function-local static, built on the first call, so a service can be used from other static
// initialisers without depending on initialisation order.
Slot<FileDialogService, NoDialogs>& FileDialogSlot() {
  static Slot<FileDialogService, NoDialogs> slot;
  return slot;
}
Slot<FolderBrowserService, NoDialogs>& FolderSlot() {
  static Slot<FolderBrowserService, NoDialogs> slot;
  return slot;
}
Slot<ProgramService, NoPrograms>& ProgramSlot() {
  static Slot<ProgramService, NoPrograms> slot;
  return slot;
}
Slot<SettingsStore, MemorySettingsStore>& SettingsSlot() {
  static Slot<SettingsStore, MemorySettingsStore> slot;
  return slot;
}

}  // namespace

FileDialogService& FileDialogs() {
  return FileDialogSlot().Get();
}
void SetFileDialogService(std::shared_ptr<FileDialogService> service) {
  FileDialogSlot().Set(std::move(service));
}
FolderBrowserService& FolderBrowser() {
  return FolderSlot().Get();
}
void SetFolderBrowserService(std::shared_ptr<FolderBrowserService> service) {
  FolderSlot().Set(std::move(service));
}
ProgramService& Programs() {
  return ProgramSlot().Get();
}
void SetProgramService(std::shared_ptr<ProgramService> service) {
  ProgramSlot().Set(std::move(service));
}
SettingsStore& Settings() {
  return SettingsSlot().Get();
}
void SetSettingsStore(std::shared_ptr<SettingsStore> service) {
  SettingsSlot().Set(std::move(service));
}

}  // namespace sparvo
