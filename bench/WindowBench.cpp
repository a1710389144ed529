// The main window on generated assembly documents of 1,000 and 10,000 locations, offscreen: the
// whole open as the user waits for it (the tree read from the host, the window's load: the
// electrode tree filled, the first page loaded and laid out), the window's load by itself, and a
// node switch between two locations with a pending change (store, load, layout); beside them the
// host's own parse of the document.
//
//   window_bench [--benchmark_filter=...]
//
// What to read: WholeOpen/10000 within 0.25 times ParseDocument/10000 (and well under 1 s), and
// NodeSwitch under 16 ms; all grow no worse than linearly (BigO).

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <optional>

#include "GeneratedTrees.h"
#include "host/HostGlobals.h"
#include "host/HostTree.h"
#include "host/TreeGlobals.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "ui/main/MainEDM.h"

namespace {

using namespace sparvo;
using bench::Shared;

struct LoadedTree {
  explicit LoadedTree(int locations)
      : session(standin::Document::Load(Shared().Document(locations))) {
    ResetTreeGlobals();
    gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session.Factory(), [](auto*) {});
    loaded = Utils::LoadHostTree(session.TreeRoot());
  }
  standin::HostSession session;
  bool loaded = false;
};

void WindowLoad(benchmark::State& state) {
  LoadedTree tree(static_cast<int>(state.range(0)));
  if (!tree.loaded) state.SkipWithError("the load failed");
  for (auto _ : state) {
    MainEDM window;
    window.Load();
    benchmark::DoNotOptimize(window.sLastSelNode);
  }
  state.SetComplexityN(state.range(0));
}

// From a host session on the parsed document to the window showing its first page.
void WholeOpen(benchmark::State& state) {
  standin::HostSession session(
      standin::Document::Load(Shared().Document(static_cast<int>(state.range(0)))));
  gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session.Factory(), [](auto*) {});
  std::optional<MainEDM> window;
  for (auto _ : state) {
    // The window and tree of the iteration before are not part of this open.
    state.PauseTiming();
    window.reset();
    ResetTreeGlobals();
    state.ResumeTiming();
    if (!Utils::LoadHostTree(session.TreeRoot())) {
      state.SkipWithError("the load failed");
      return;
    }
    window.emplace();
    window->Load();
    benchmark::DoNotOptimize(window->sLastSelNode);
  }
  state.SetComplexityN(state.range(0));
}

void SwitchNodes(benchmark::State& state) {
  LoadedTree items(static_cast<int>(state.range(0)));
  if (!items.loaded) state.SkipWithError("the load failed");
  MainEDM window;
  window.Load();
  auto* tree = window.Get<QTreeWidget>("tvElecTree");
  QTreeWidgetItem* electrode = tree->topLevelItem(0)->child(0)->child(0);
  QTreeWidgetItem* locations[] = {electrode->child(0), electrode->child(1)};
  int next = 0;
  for (auto _ : state) {
    window.Controls().Widget("cmd_Array", 1)->setEnabled(true);
    tree->setCurrentItem(locations[next]);
    next = 1 - next;
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(bench::ParseDocument)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(WholeOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(WindowLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(SwitchNodes)
    ->Name("NodeSwitch")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
