#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "standin/CommandLine.h"
#include "standin/Install.h"
#include "standin/Run.h"

using namespace sparvo::standin;

namespace {

HostSetup Setup() {
  HostSetup setup;
  setup.dataSource = SPARVO_DATA_DIR;
#ifdef SPARVO_DEFAULT_LIBRARY
  // Relative to the host's own file, so that a moved build tree still finds its add-in.
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) setup.defaultLibrary = (self.parent_path() / SPARVO_DEFAULT_LIBRARY).lexically_normal();
#endif
  return setup;
}

}  // namespace

int main(int argc, char** argv) {
  // Past the file-size limit a write then fails like any other, and the atomic writer removes
  // its temporary file, instead of the process being killed halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine line;
  try {
    line = ParseCommandLine(args);
  } catch (const UsageError& e) {
    std::cerr << "torvelin-e: " << e.what() << "\n" << kUsage;
    return kExitUsage;
  }
  HostSetup setup = Setup();
  if (line.command == Command::Register) {
    try {
      setup.installFolder = DefaultInstallFolder();
    } catch (const std::exception& e) {
      std::cerr << "torvelin-e: register: " << e.what() << "\n";
      return kExitFailed;
    }
  }
  return RunCommand(line, setup, std::cout, std::cerr);
}
