/*
 * Installs the host's data. It creates Resource/English and LocalData under the install folder,
 * copies the string table and the defaults file from the project's data folder, and then records
 * both folders under the machine hive's host key. Every helper throws std::runtime_error when it
 * fails, so InstallHostData stops at the first failing step. The folders always exist before
 * anything is copied into them, and the registry values are written only after both files are
 * handled.
 */
#include "standin/Install.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "util/Registry.h"
#include "util/TextFile.h"

namespace sparvo::standin {

namespace fs = std::filesystem;

namespace {

void CreateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The check runs on what is on disk afterwards, so a folder that already exists passes, and a
  // path that is not a folder fails.
  if (ec || !fs::is_directory(folder)) {
    throw std::runtime_error("cannot create the folder " + folder.string());
  }
}

void CopyFile(const fs::path& from, const fs::path& to) {
  int error = 0;
  // ReadWholeFile reports a failure through `error` instead of throwing, and any nonzero value
  // counts as a failed read.
  const std::string bytes = ReadWholeFile(from, error);
  if (error != 0) throw std::runtime_error("cannot read " + from.string());
  if (!AtomicTextFile::WriteAtomically(to, bytes)) {
    throw std::runtime_error("cannot write " + to.string());
  }
}

void SetHostValue(std::string_view name, const fs::path& value) {
  if (!Registry::SetRegString(Registry::Hive::LocalMachine, Registry::kHostKey, name,
                              value.string())) {
    throw std::runtime_error("cannot write " + std::string(name) + " into " +
                             Registry::HivePath(Registry::Hive::LocalMachine).string());
  }
}

}  // namespace

fs::path DefaultInstallFolder() {
  // An XDG_DATA_HOME that is set but empty counts as unset and falls through to the home folder.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return fs::path(data) / "torvelin";
  }
  const char* home = std::getenv("HOME");
  // When HOME is unset or empty, the password entry of the real user id supplies the home folder.
  if (!home || !*home) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home) throw std::runtime_error("no home folder to install into");
  return fs::path(home) / ".local" / "share" / "torvelin";
}

InstallResult InstallHostData(const fs::path& dataSource, const fs::path& folder) {
  InstallResult result;
  // The registry values do not depend on the working directory: "inst/./a/.." from /home/u becomes
  // /home/u/inst/.
  const fs::path base = fs::absolute(folder).lexically_normal();
  result.rootE = base;
  result.localDataDir = base / "LocalData";
  const fs::path resources = result.rootE / "Resource" / "English";
  CreateFolder(resources);
  CreateFolder(result.localDataDir);

  const fs::path texts = dataSource / "strings" / "ZorExternalRc.txt";
  if (fs::is_regular_file(texts)) {
    CopyFile(texts, resources / "ZorExternalRc.txt");
    result.notes.push_back("installed " + (resources / "ZorExternalRc.txt").string());
  } else {
    result.notes.push_back("no " + texts.string() + " to install");
  }

  const fs::path defaults = dataSource / "SPVIni.xml";
  const fs::path installedDefaults = result.localDataDir / "SPVIni.xml";
  // Any existing entry at that path is left untouched, whether or not it is a regular file, so a
  // reinstall never overwrites saved defaults.
  if (fs::exists(installedDefaults)) {
    result.notes.push_back("kept " + installedDefaults.string() + " (it holds saved defaults)");
  } else if (fs::is_regular_file(defaults)) {
    CopyFile(defaults, installedDefaults);
    result.notes.push_back("installed " + installedDefaults.string());
  } else {
    result.notes.push_back("no " + defaults.string() + " to install");
  }

  // The values are written last, so a failed copy leaves the registry as it was.
  SetHostValue("RootE", result.rootE);
  SetHostValue("LocalDataDir", result.localDataDir);
  return result;
}

}  // namespace sparvo::standin
