#pragma once

// Runs the built torvelin-e in a scratch folder with its own registry hives and install folder.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/util/TempRegistry.h"

namespace sparvo::test {

struct HostRun {
  int status = -1;
  std::string out;
  std::string err;
};

class HostProcess {
 public:
  explicit HostProcess(const std::filesystem::path& folder) : folder_(folder) {}

  std::filesystem::path machineHive() const { return folder_ / "machine.ini"; }
  std::filesystem::path dataHome() const { return folder_ / "data-home"; }

  HostRun Run(const std::vector<std::string>& args) const {
    const auto outFile = folder_ / "stdout.txt";
    const auto errFile = folder_ / "stderr.txt";
    std::vector<std::string> env = {
        "TORVELIN_REGISTRY_MACHINE=" + machineHive().string(),
        "TORVELIN_REGISTRY_USER=" + (folder_ / "user.ini").string(),
        "XDG_DATA_HOME=" + dataHome().string(),
        "XDG_CONFIG_HOME=" + (folder_ / "config-home").string(),
        "HOME=" + folder_.string(),
    };
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    std::vector<std::string> argv = {TORVELIN_E};
    argv.insert(argv.end(), args.begin(), args.end());

    const pid_t pid = ::fork();
    if (pid == 0) {
      std::vector<char*> cargs, cenv;
      for (auto& a : argv) cargs.push_back(a.data());
      for (auto& e : env) cenv.push_back(e.data());
      cargs.push_back(nullptr);
      cenv.push_back(nullptr);
      if (!std::freopen(outFile.c_str(), "w", stdout) ||
          !std::freopen(errFile.c_str(), "w", stderr)) {
        ::_exit(127);
      }
      ::execve(cargs[0], cargs.data(), cenv.data());
      ::_exit(127);
    }
    HostRun run;
    int raw = 0;
    if (pid > 0 && ::waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace sparvo::test
