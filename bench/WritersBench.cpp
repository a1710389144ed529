// Every family's one-file writer, and the exchange export, on generated trees of 1,000 and
// 10,000 locations, each beside one plain buffered write of the same bytes; the same writers on
// one electrode holding all the locations; and every family's multi-file run, one file a
// location, on a memory file system and on the disk.
//
//   writers_bench [--benchmark_filter=...]
//   SPARVO_BENCH_DIR=/dev/shm writers_bench    (the folder written into; default: the temp folder)
//   SPARVO_BENCH_DISK_DIR=...                  (the multi-file runs' disk folder; default /var/tmp)
//
// A family joins once its row in the family table has a one-file operation (a multi-file run
// once it has a location-file writer).
//
// What to read, all CPU time but the multi-file runs (real time):
// - <family>/Writer/N against <family>/PlainWrite/N, and Writer/1000 divided by 1,000: the time a
//   location costs (goal: 10 us, the exchange export 20 us).
// - Writer/10000 against Writer/1000, and OneElectrode/10000 against OneElectrode/1000 (goal:
//   within 12 times).
// - MultiFiles/Memory/4000 against MultiFiles/Memory/400 (goal: within 12 times), and
//   MultiFiles/Disk/1000 against MultiFiles/Memory/1000 (goal: within 5 times).
// - <family>/PlainFiles/... against <family>/MultiFiles/...: the same files, written with the
//   least a run must do (replace the folder, write each file beside its target, one flush,
//   rename): the part of a multi-file ratio that is the file system's own.
// The writers flush their temporary file to the disk before the rename, the plain write does
// not: on a memory file system the flush costs nothing and the figures compare the writers' own
// work.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GeneratedTrees.h"
#include "host/HostTree.h"
#include "host/TreeGlobals.h"
#include "model/Globals.h"
#include "output/ExchangeExport.h"
#include "output/Family.h"
#include "output/MainWindowServices.h"
#include "output/RunVariables.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "util/TextFile.h"

namespace {

namespace fs = std::filesystem;
using namespace sparvo;

// What is timed: the one-file operation of every family of the family table that has one (the
// Output command's call, Ingersoll in its first variant), and the exchange export.
struct Writer {
  std::string name;
  std::function<bool(const fs::path& path)> write;
};

std::vector<Writer> Writers() {
  std::vector<Writer> writers;
  for (const Output::Family& family : Output::Families()) {
    if (!family.writeFile) continue;
    writers.push_back({std::string(family.name),
                       [&family](const fs::path& path) { return family.WriteFile(path, 1); }});
  }
  writers.push_back({"Exchange export", ExportEDM::ExportEdmXml});
  return writers;
}

// What the writers ask of the main window: the NC program in location order, every message
// answered with its first button and not shown.
class QuietWindow : public Output::MainWindowServices {
 public:
  std::string FolderName() override { return "jobs"; }
  std::string DestinationPath() override { return destination; }
  bool OutputByLocation() override { return true; }
  MsgAnswer Message(const std::string&, MsgButtons buttons, MsgIcon) override {
    return DefaultAnswer(buttons);
  }
  void WaitSeconds(double) override {}

  std::string destination;  // where the multi-file runs make their folder
};

constexpr int kSizes[] = {1000, 10000};
// Electrodes of one location each: a multi-file run writes one file for each.
constexpr int kMemoryRuns[] = {400, 1000, 4000};
constexpr int kDiskRuns[] = {1000};

// A folder of this run's own under the folder the variable names, or under the fallback.
class Folder {
 public:
  explicit Folder(const char* variable, const fs::path& fallback) {
    const char* chosen = std::getenv(variable);
    path_ = (chosen ? fs::path(chosen) : fallback) /
            ("sparvo-writers-bench-" + std::to_string(getpid()));
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& BenchFolder() {
  static Folder folder("SPARVO_BENCH_DIR", fs::temp_directory_path());
  return folder.path();
}

const fs::path& MemoryFolder() {
  static Folder folder("SPARVO_BENCH_MEMORY_DIR", "/dev/shm");
  return folder.path();
}

const fs::path& DiskFolder() {
  static Folder folder("SPARVO_BENCH_DISK_DIR", "/var/tmp");
  return folder.path();
}

QuietWindow& Window() {
  static QuietWindow window;
  return window;
}

// The lists the DPControl job reads: two pieces, and two tools on every electrode.
void FillDpcLists() {
  const SPVItem& component = ItemOf(gRootName);
  component.Params->Item("SPV::DPC_PART_LIST")->Value =
      "1#Base#1#10#0#0#-40#0#2#Lid#2#10#100#50#-40#90";
  for (const auto& ucs : *component.Relations) {
    for (const auto& electrode : *ItemOf(ucs->ItemName).Relations) {
      ItemOf(electrode->ItemName).Params->Item("SPV::DPC_TOOL_LIST")->Value =
          "T1#0.3#1#11#0#0#50.5#0#4#0.8#T2#0.15#2#12#10#0#50#90#4#0.8";
    }
  }
}

// The tree of that many locations, so many to an electrode, loaded once and kept while the
// benchmarks of its shape run; the host session stays open for the writers' host calls.
void UseTree(int locations, int perElectrode) {
  static std::pair<int, int> current;
  static std::unique_ptr<standin::HostSession> session;
  if (current == std::pair{locations, perElectrode}) return;
  Output::SetMainWindow(&Window());
  ResetTreeGlobals();
  session = std::make_unique<standin::HostSession>(
      standin::Document::Load(bench::Shared().Document(locations, perElectrode)));
  if (!Utils::LoadHostTree(session->TreeRoot())) throw std::runtime_error("the tree does not load");
  FillDpcLists();
  current = {locations, perElectrode};
}

void Write(benchmark::State& state, const Writer& writer) {
  UseTree(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const fs::path file = BenchFolder() / "job.file";
  for (auto _ : state) {
    if (!writer.write(file)) {
      state.SkipWithError("the writer failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file)));
}

void PlainWrite(benchmark::State& state, const Writer& writer) {
  UseTree(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const fs::path file = BenchFolder() / "job.file";
  if (!writer.write(file)) {
    state.SkipWithError("the writer failed");
    return;
  }
  int error = 0;
  const std::string bytes = ReadWholeFile(file, error);
  const fs::path plain = BenchFolder() / "plain.file";
  for (auto _ : state) {
    std::FILE* out = std::fopen(plain.c_str(), "wb");
    bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out) written = std::fclose(out) == 0 && written;
    if (!written) {
      state.SkipWithError("the plain write failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The family's whole multi-file run into the folder, each run replacing the last one's files.
void MultiFiles(benchmark::State& state, const Output::Family* family, const fs::path* folder) {
  const int files = static_cast<int>(state.range(0));
  UseTree(files, 1);
  Window().destination = folder->string();
  for (auto _ : state) {
    family->WriteMultiFiles();
    if (Output::gMultiFileCount != files) {
      state.SkipWithError("the run did not write every file");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * files);
}

// The files of one run of the family, written again each time with nothing but the file system's
// calls a run needs: the folder replaced, each file written beside its target and closed, one
// flush of the file system, the renames.
void PlainFiles(benchmark::State& state, const Output::Family* family, const fs::path* folder) {
  const int files = static_cast<int>(state.range(0));
  UseTree(files, 1);
  Window().destination = folder->string();
  family->WriteMultiFiles();
  const fs::path jobs = *folder / Window().FolderName();
  std::vector<std::pair<std::string, std::string>> written;  // name, bytes
  for (const auto& entry : fs::directory_iterator(jobs)) {
    int error = 0;
    written.emplace_back(entry.path().filename().string(), ReadWholeFile(entry.path(), error));
  }
  if (written.size() != static_cast<std::size_t>(files)) {
    state.SkipWithError("the run did not write every file");
    return;
  }
  for (auto _ : state) {
    fs::remove_all(jobs);
    fs::create_directory(jobs);
    const int dir = ::open(jobs.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool ok = dir >= 0;
    for (const auto& [name, bytes] : written) {
      const int fd = ::openat(dir, ("." + name + ".tmp").c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      ok = ok && fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == std::ssize(bytes);
      if (fd >= 0) ok = ::close(fd) == 0 && ok;
    }
    ok = ok && ::syncfs(dir) == 0;
    for (const auto& [name, bytes] : written) {
      ok = ok && ::renameat(dir, ("." + name + ".tmp").c_str(), dir, name.c_str()) == 0;
    }
    if (dir >= 0) ::close(dir);
    if (!ok) {
      state.SkipWithError("the plain write failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * files);
}

void RegisterPair(const Writer& writer, int size) {
  using Run = void (*)(benchmark::State&, const Writer&);
  const std::pair<const char*, Run> kinds[] = {{"/Writer", Write}, {"/PlainWrite", PlainWrite}};
  for (const auto& [kind, run] : kinds) {
    benchmark::RegisterBenchmark((writer.name + kind).c_str(), run, writer)
        ->Args({size, 10})
        ->Unit(benchmark::kMillisecond);
  }
}

void RegisterMultiFiles(const Output::Family& family, const char* kind, const fs::path& folder,
                        int files) {
  using Run = void (*)(benchmark::State&, const Output::Family*, const fs::path*);
  const std::pair<const char*, Run> ways[] = {{"/MultiFiles/", MultiFiles},
                                              {"/PlainFiles/", PlainFiles}};
  for (const auto& [way, run] : ways) {
    benchmark::RegisterBenchmark((std::string(family.name) + way + kind).c_str(), run, &family,
                                 &folder)
        ->Arg(files)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // By shape first, so that each tree is loaded once.
  static const std::vector<Writer> writers = Writers();
  for (int size : kSizes) {
    for (const Writer& writer : writers) RegisterPair(writer, size);
  }
  for (int size : kSizes) {
    for (const Writer& writer : writers) {
      benchmark::RegisterBenchmark((writer.name + "/OneElectrode").c_str(), Write, writer)
          ->Args({size, size})
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (int files : kMemoryRuns) {
    for (const Output::Family& family : Output::Families()) {
      if (family.HasMultiFiles()) RegisterMultiFiles(family, "Memory", MemoryFolder(), files);
      if (family.HasMultiFiles() && std::ranges::find(kDiskRuns, files) != std::end(kDiskRuns)) {
        RegisterMultiFiles(family, "Disk", DiskFolder(), files);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
