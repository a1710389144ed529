#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/Registry.h"

namespace sparvo::test {

// Sets an environment variable for a scope, restoring (or unsetting) it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A fresh folder, removed with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sparvo-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Executable files of the given names in a fresh folder, the only folder PATH names for the
// scope: the programs a test lets the system find.
class ProgramsOnPath {
 public:
  explicit ProgramsOnPath(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      WriteFile(dir_.path() / name, "#!/bin/sh\n");
      std::filesystem::permissions(dir_.path() / name, std::filesystem::perms::owner_all);
    }
  }
  std::string operator()(const std::string& name) const { return (dir_.path() / name).string(); }

 private:
  TempDir dir_;
  ScopedEnv path_{"PATH", dir_.path().string()};
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a file whose lines end in CR LF, without their ends; a last line without an end
// counts too.
inline std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  const std::string text = ReadFile(path);
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Both hives as files in a temporary folder, named through the environment for the scope.
class TempRegistry {
 public:
  TempRegistry()
      : machineEnv_("TORVELIN_REGISTRY_MACHINE", (dir_.path() / "hives/machine.ini").string()),
        userEnv_("TORVELIN_REGISTRY_USER", (dir_.path() / "hives/user.ini").string()) {}

  // A registry whose host key names the folder as the host's root, with an English resource
  // table holding the given texts (none: no table at all).
  explicit TempRegistry(const std::vector<std::pair<int, std::string>>& texts) : TempRegistry() {
    Write(Registry::Hive::LocalMachine,
          "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\nRootE=" + dir_.path().string() + "\n");
    if (texts.empty()) return;
    std::string table;
    for (const auto& [number, text] : texts) table += std::to_string(number) + '\t' + text + '\n';
    WriteFile(dir_.path() / "Resource" / "English" / "ZorExternalRc.txt", table);
  }

  const std::filesystem::path& dir() const { return dir_.path(); }
  std::filesystem::path Path(Registry::Hive hive) const {
    return dir_.path() / "hives" /
           (hive == Registry::Hive::LocalMachine ? "machine.ini" : "user.ini");
  }
  void Write(Registry::Hive hive, const std::string& ini) const { WriteFile(Path(hive), ini); }
  std::string Read(Registry::Hive hive) const { return ReadFile(Path(hive)); }

 private:
  TempDir dir_;
  ScopedEnv machineEnv_;
  ScopedEnv userEnv_;
};

}  // namespace sparvo::test
