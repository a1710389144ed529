#pragma once

// Runs the built torvelin-e in a scratch folder with its own registry hives and install folder.
// Its windows go to Qt's offscreen platform; a run that hangs is killed after a minute.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestFiles.h"

namespace sparvo::test {

struct HostRun {
  int status = -1;
  int signal = 0;  // the signal that ended the host, if one did
  std::string out;
  std::string err;
};

class HostProcess {
 public:
  explicit HostProcess(const std::filesystem::path& folder) : folder_(folder) {}

  std::filesystem::path machineHive() const { return folder_ / "machine.ini"; }
  std::filesystem::path dataHome() const { return folder_ / "data-home"; }
  // The Qt platform of the host's windows.
  void SetQtPlatform(std::string platform) { qtPlatform_ = std::move(platform); }
  // The largest file the host may write, in bytes (the shell's `ulimit -f`).
  void SetFileSizeLimit(rlim_t bytes) { fileSizeLimit_ = bytes; }

  HostRun Run(const std::vector<std::string>& args) const {
    const auto outFile = folder_ / "stdout.txt";
    const auto errFile = folder_ / "stderr.txt";
    std::vector<std::string> env = {
        "TORVELIN_REGISTRY_MACHINE=" + machineHive().string(),
        "TORVELIN_REGISTRY_USER=" + (folder_ / "user.ini").string(),
        "XDG_DATA_HOME=" + dataHome().string(),
        "XDG_CONFIG_HOME=" + (folder_ / "config-home").string(),
        "HOME=" + folder_.string(),
        "QT_QPA_PLATFORM=" + qtPlatform_,
    };
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    // Qt's runtime folder, which it wants private to the user.
    const auto runtime = folder_ / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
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
      // Both survive execve: a host whose event loop never ends fails the test, without a core.
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      if (fileSizeLimit_ != RLIM_INFINITY) {
        const rlimit fileSize{fileSizeLimit_, fileSizeLimit_};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
      }
      ::alarm(60);
      ::execve(cargs[0], cargs.data(), cenv.data());
      ::_exit(127);
    }
    HostRun run;
    int raw = 0;
    if (pid > 0 && ::waitpid(pid, &raw, 0) == pid) {
      if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
      if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
    }
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
  }

 private:
  std::filesystem::path folder_;
  std::string qtPlatform_ = "offscreen";
  rlim_t fileSizeLimit_ = RLIM_INFINITY;
};

// A scratch folder holding a host and a copy of the shipped sample as docs/insert.json, beside
// the sample's data folder docs/drawings.
struct SampleSetup {
  SampleSetup() : host(scratch.path()) {
    std::filesystem::create_directories(scratch.path() / "docs" / "drawings");
    std::filesystem::copy_file(kSampleDocument, document);
  }

  static inline const std::filesystem::path kSampleDocument =
      std::filesystem::path(SPARVO_SOURCE_DIR) / "data" / "samples" / "mould-insert.json";

  TempDir scratch;
  HostProcess host;
  const std::filesystem::path document = scratch.path() / "docs" / "insert.json";
};

}  // namespace sparvo::test
