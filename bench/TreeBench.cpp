// Loading the electrode tree and writing it back, on generated assembly documents of 100, 1,000
// and 10,000 locations (10 per electrode, 10 electrodes per UCS), beside the stand-in host's own
// parse of the same document. The documents hold every catalogue attribute, as a set-up does
// after it was applied once.
//
//   tree_bench [--benchmark_filter=...]
//
// What to read: LoadHostTree and SaveItemsToHost grow linearly (BigO near N); LoadHostTree/10000
// within 0.2 times ParseDocument/10000. Both time what they build, not the freeing of what the
// iteration before built (a window's open starts with no tree).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "GeneratedTrees.h"
#include "host/HostTree.h"
#include "host/TreeGlobals.h"
#include "host/WriteBack.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"

namespace {

namespace fs = std::filesystem;
using namespace sparvo;
using bench::Shared;

void LoadHostTree(benchmark::State& state) {
  ResetTreeGlobals();  // an earlier benchmark's tree is not this one's to free
  standin::HostSession session(
      standin::Document::Load(Shared().Document(static_cast<int>(state.range(0)))));
  const auto root = session.TreeRoot();
  for (auto _ : state) {
    state.PauseTiming();
    ResetTreeGlobals();
    state.ResumeTiming();
    if (!Utils::LoadHostTree(root)) state.SkipWithError("the load failed");
  }
  state.SetComplexityN(state.range(0));
}

void SaveItemsToHost(benchmark::State& state) {
  ResetTreeGlobals();
  standin::HostSession session(
      standin::Document::Load(Shared().Document(static_cast<int>(state.range(0)))));
  if (!Utils::LoadHostTree(session.TreeRoot())) state.SkipWithError("the load failed");
  for (auto _ : state) {
    if (!Utils::SaveItemsToHost(false)) state.SkipWithError("the write-back failed");
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(bench::ParseDocument)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(LoadHostTree)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(SaveItemsToHost)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
