// Every family's one-file writer, and the exchange export, on generated trees of 1,000 and
// 10,000 locations, each beside one plain buffered write of the same bytes.
//
//   writers_bench [--benchmark_filter=...]
//   SPARVO_BENCH_DIR=/dev/shm writers_bench    (the folder written into; default: the temp folder)
//
// What to read: <family>/Writer/N stays within twice <family>/PlainWrite/N, and Writer/10000
// within 12 times Writer/1000. The writers put a file in place through a temporary file that is
// flushed to the disk before the rename; the plain write is not flushed, so on a disk the
// difference is mostly the flush: compare on a memory file system for the writers' own cost.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "GeneratedTrees.h"
#include "host/HostTree.h"
#include "host/TreeGlobals.h"
#include "model/Globals.h"
#include "output/Charmilles.h"
#include "output/Dpc.h"
#include "output/ExchangeExport.h"
#include "output/Output.h"
#include "output/Standard.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "util/TextFile.h"

namespace {

namespace fs = std::filesystem;
using namespace sparvo;

// A family's one-file writer and the file it writes. One line per family.
struct Family {
  const char* name;
  bool (*write)(const fs::path& path);
  const char* file;
};

constexpr Family kFamilies[] = {
    {"Standard", Output::WriteStandardFile, "job.erp"},
    {"Charmilles", Output::WriteCharmillesFile, "job.txt"},
    {"CharmillesDpc", OutputDPC::WriteDpcJobFile, "job.xmlj"},
    {"ExchangeExport", ExportEDM::ExportEdmXml, "job.xml"},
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

// The lists the DPControl job reads: two pieces, and two tools on every electrode.
void FillDpcLists() {
  const SPVItem& component = Output::ItemOf(gRootName);
  component.Params->Item("SPV::DPC_PART_LIST")->Value =
      "1#Base#1#10#0#0#-40#0#2#Lid#2#10#100#50#-40#90";
  for (const auto& ucs : *component.Relations) {
    for (const auto& electrode : *Output::ItemOf(ucs->ItemName).Relations) {
      Output::ItemOf(electrode->ItemName).Params->Item("SPV::DPC_TOOL_LIST")->Value =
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
  ResetTreeGlobals();
  session = std::make_unique<standin::HostSession>(
      standin::Document::Load(bench::Shared().Document(locations)));
  if (!Utils::LoadHostTree(session->TreeRoot())) throw std::runtime_error("the tree does not load");
  FillDpcLists();
  current = locations;
}

void Writer(benchmark::State& state, const Family& family) {
  UseTree(static_cast<int>(state.range(0)));
  const fs::path file = BenchFolder() / family.file;
  for (auto _ : state) {
    if (!family.write(file)) {
      state.SkipWithError("the writer failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file)));
}

void PlainWrite(benchmark::State& state, const Family& family) {
  UseTree(static_cast<int>(state.range(0)));
  const fs::path file = BenchFolder() / family.file;
  if (!family.write(file)) {
    state.SkipWithError("the writer failed");
    return;
  }
  int error = 0;
  const std::string bytes = ReadWholeFile(file, error);
  const fs::path plain = BenchFolder() / (std::string("plain-") + family.file);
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

void RegisterPair(const Family& family, int size) {
  using Run = void (*)(benchmark::State&, const Family&);
  const std::pair<const char*, Run> kinds[] = {{"/Writer", Writer}, {"/PlainWrite", PlainWrite}};
  for (const auto& [kind, run] : kinds) {
    benchmark::RegisterBenchmark((std::string(family.name) + kind).c_str(), run, family)
        ->Arg(size)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // By size first, so that each tree is loaded once.
  for (int size : kSizes) {
    for (const Family& family : kFamilies) {
      RegisterPair(family, size);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
