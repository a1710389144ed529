#pragma once

// The host's install step: the folders the add-in reads through the host's registry values
// "LocalDataDir" (SPVIni.xml) and "RootE" (Resource/English/ZorExternalRc.txt).

#include <filesystem>
#include <string>
#include <vector>

namespace sparvo::standin {

struct InstallResult {
  std::filesystem::path rootE;
  std::filesystem::path localDataDir;
  std::vector<std::string> notes;  // one line per file installed or left alone
};

// $XDG_DATA_HOME/torvelin, else ~/.local/share/torvelin.
std::filesystem::path DefaultInstallFolder();

// Installs into `folder` from the project's data folder `dataSource` and writes "RootE" and
// "LocalDataDir" into the machine hive. A SPVIni.xml already installed is kept: it holds the
// user's saved defaults. Throws std::runtime_error naming what failed.
InstallResult InstallHostData(const std::filesystem::path& dataSource,
                              const std::filesystem::path& folder);

}  // namespace sparvo::standin
