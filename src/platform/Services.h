#pragma once

// The window services besides message boxes: file dialogs, the folder browser, starting a
// program and the per-user settings store. Each is an interface with a scripted implementation
// for tests; the toolkit implementations live in platform/qt/. Without an installed service, the
// dialogs answer "cancelled", no program starts and settings live in memory only.

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace sparvo {

// ---------------------------------------------------------------------------------------------
// File dialogs.

// One entry of a filter string "desc|pattern|desc|pattern": the description as the user reads
// it and the patterns (";"-separated, blanks around them dropped).
struct FileFilter {
  std::string description;
  std::string patterns;
  bool operator==(const FileFilter&) const = default;
};

// The pairs of a filter string, in order. A description without a pattern after it gets "*".
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

// The extension the filter's files take, from its first pattern "*.ext" with a plain ext ("erp"
// of "*.erp"); "" when the first pattern is "*", "*.*" or holds other wildcards.
std::string FilterExtension(const FileFilter& filter);
// A save dialog's path with the chosen filter's extension appended when its file name has none
// (no "."): "dpc-job" under "*.xmlj" becomes "dpc-job.xmlj".
std::string WithFilterExtension(const std::string& path, const FileFilter& filter);

struct FileDialogRequest {
  std::string title;
  std::string filter;      // "desc|pattern|..."
  int filterIndex = 1;     // the filter shown first, from 1
  std::string fileName;    // proposed name or path
  std::string initialDir;  // the folder it opens in; "" for the dialog's own choice
  bool overwritePrompt = false;
};

struct FileChoice {
  std::string path;     // "" when the user cancelled
  int filterIndex = 0;  // the filter chosen, from 1; 0 when cancelled
};

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  virtual FileChoice SaveFile(const FileDialogRequest& request) = 0;
  virtual FileChoice OpenFile(const FileDialogRequest& request) = 0;
};

// ---------------------------------------------------------------------------------------------
// Folder browser, programs, settings.

class FolderBrowserService {
 public:
  virtual ~FolderBrowserService() = default;
  // The chosen folder's full path; "" when cancelled. A non-empty initial folder is preselected.
  virtual std::string BrowseForFolder(const std::string& initialFolder, const std::string& title,
                                      bool includeFiles) = 0;
};

class ProgramService {
 public:
  virtual ~ProgramService() = default;
  // Starts argv[0] with the other elements as its arguments, never through a shell, and does not
  // wait for it. False when it could not be started (or argv is empty).
  virtual bool Start(const std::vector<std::string>& argv) = 0;
};

// The per-user settings: application, section, key -> text.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string GetSetting(const std::string& app, const std::string& section,
                                 const std::string& key, const std::string& fallback) = 0;
  virtual void SaveSetting(const std::string& app, const std::string& section,
                           const std::string& key, const std::string& value) = 0;
};

// ---------------------------------------------------------------------------------------------
// Scripted implementations: answers queued, requests recorded, never blocking.

class ScriptedServiceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ScriptedFileDialogs : public FileDialogService {
 public:
  struct Asked {
    bool save;
    FileDialogRequest request;
  };
  void Queue(FileChoice choice) { answers_.push_back(std::move(choice)); }
  const std::vector<Asked>& asked() const { return asked_; }
  FileChoice SaveFile(const FileDialogRequest& request) override { return Answer(true, request); }
  FileChoice OpenFile(const FileDialogRequest& request) override { return Answer(false, request); }

 private:
  FileChoice Answer(bool save, const FileDialogRequest& request) {
    asked_.push_back({save, request});
    if (answers_.empty()) throw ScriptedServiceError("no file queued for: " + request.title);
    FileChoice choice = std::move(answers_.front());
    answers_.pop_front();
    return choice;
  }
  std::deque<FileChoice> answers_;
  std::vector<Asked> asked_;
};

class ScriptedFolderBrowser : public FolderBrowserService {
 public:
  struct Asked {
    std::string initialFolder, title;
    bool includeFiles;
  };
  void Queue(std::string folder) { answers_.push_back(std::move(folder)); }
  const std::vector<Asked>& asked() const { return asked_; }
  std::string BrowseForFolder(const std::string& initialFolder, const std::string& title,
                              bool includeFiles) override {
    asked_.push_back({initialFolder, title, includeFiles});
    if (answers_.empty()) throw ScriptedServiceError("no folder queued for: " + title);
    std::string folder = std::move(answers_.front());
    answers_.pop_front();
    return folder;
  }

 private:
  std::deque<std::string> answers_;
  std::vector<Asked> asked_;
};

class ScriptedPrograms : public ProgramService {
 public:
  explicit ScriptedPrograms(bool starts = true) : starts_(starts) {}
  const std::vector<std::vector<std::string>>& started() const { return started_; }
  bool Start(const std::vector<std::string>& argv) override {
    if (argv.empty()) return false;
    started_.push_back(argv);
    return starts_;
  }

 private:
  bool starts_;
  std::vector<std::vector<std::string>> started_;
};

// Settings in memory: the scripted store of the tests and the store of a process without a
// window toolkit.
class MemorySettingsStore : public SettingsStore {
 public:
  using Key = std::tuple<std::string, std::string, std::string>;
  std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                         const std::string& fallback) override {
    const auto found = values_.find({app, section, key});
    return found == values_.end() ? fallback : found->second;
  }
  void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) override {
    values_[{app, section, key}] = value;
  }
  const std::map<Key, std::string>& values() const { return values_; }

 private:
  std::map<Key, std::string> values_;
};

// ---------------------------------------------------------------------------------------------
// The process-wide services; installing nullptr brings back the default.

FileDialogService& FileDialogs();
void SetFileDialogService(std::shared_ptr<FileDialogService> service);
FolderBrowserService& FolderBrowser();
void SetFolderBrowserService(std::shared_ptr<FolderBrowserService> service);
ProgramService& Programs();
void SetProgramService(std::shared_ptr<ProgramService> service);
SettingsStore& Settings();
void SetSettingsStore(std::shared_ptr<SettingsStore> service);

}  // namespace sparvo
