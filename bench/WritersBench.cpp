// Every family's one-file writer, and the exchange export, on generated trees of 1,000 and
// 10,000 locations, each beside one plain buffered write of the same bytes.
//
//   writers_bench [--benchmark_filter=...]
//   SPARVO_BENCH_DIR=/dev/shm writers_bench    (the folder written into; default: the temp folder)
//
// A family joins once its row in the family table has a one-file operation.
//
// What to read: <family>/Writer/N against <family>/PlainWrite/N (goal: within twice), and
// Writer/10000 against Writer/1000 (goal: within 12 times). The writers flush their temporary
// file to the disk before the rename, the plain write does not: on a memory file system the
// flush costs nothing and the figures compare the writers' own work.

#include <benchmark/benchmark.h>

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
  std::string DestinationPath() override { return BenchFolderName(); }
  bool OutputByLocation() override { return true; }
  MsgAnswer Message(const std::string&, MsgButtons buttons, MsgIcon) override {
    return DefaultAnswer(buttons);
  }
  void WaitSeconds(double) override {}

 private:
  static std::string BenchFolderName();
};

constexpr int kSizes[] = {1000, 10000};

class Folder {
 public:
  Folder() {
    const char* chosen = std::getenv("SPARVO_BENCH_DIR");
    path_ = (chosen ? fs::path(chosen) : fs::temp_directory_path()) /
            ("sparvo-writers-bench-" + std::to_string(getpid()));
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& BenchFolder() {
  static Folder folder;
  return folder.path();
}

std::string QuietWindow::BenchFolderName() {
  return BenchFolder().string();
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

// The tree of that many locations, loaded once and kept while the benchmarks of its size run;
// the host session stays open for the writers' host calls.
void UseTree(int locations) {
  static int current = 0;
  static std::unique_ptr<standin::HostSession> session;
  if (current == locations) return;
  static QuietWindow window;
  Output::SetMainWindow(&window);
  ResetTreeGlobals();
  session = std::make_unique<standin::HostSession>(
      standin::Document::Load(bench::Shared().Document(locations)));
  if (!Utils::LoadHostTree(session->TreeRoot())) throw std::runtime_error("the tree does not load");
  FillDpcLists();
  current = locations;
}

void Write(benchmark::State& state, const Writer& writer) {
  UseTree(static_cast<int>(state.range(0)));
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
  UseTree(static_cast<int>(state.range(0)));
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

void RegisterPair(const Writer& writer, int size) {
  using Run = void (*)(benchmark::State&, const Writer&);
  const std::pair<const char*, Run> kinds[] = {{"/Writer", Write}, {"/PlainWrite", PlainWrite}};
  for (const auto& [kind, run] : kinds) {
    benchmark::RegisterBenchmark((writer.name + kind).c_str(), run, writer)
        ->Arg(size)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // By size first, so that each tree is loaded once.
  static const std::vector<Writer> writers = Writers();
  for (int size : kSizes) {
    for (const Writer& writer : writers) RegisterPair(writer, size);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
