#pragma once

#include <filesystem>
#include <iosfwd>

#include "standin/CommandLine.h"

namespace sparvo::standin {

// Where torvelin-e finds what it installs and registers by default.
struct HostSetup {
  std::filesystem::path dataSource;      // the project's data/ folder
  std::filesystem::path defaultLibrary;  // libZorSparvo.so built beside the host; empty: none
  std::filesystem::path installFolder;   // where the install step puts RootE and LocalDataDir
};

// Runs one command of torvelin-e; the exit status (ExitStatus). Results go to `out`, messages to
// `err`.
int RunCommand(const CommandLine& line, const HostSetup& setup, std::ostream& out,
               std::ostream& err);

}  // namespace sparvo::standin
