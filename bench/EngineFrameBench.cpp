// One frame of a scene with many scripts whose only hook, the per-frame one, does a trivial amount
// of work.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"

namespace {

class Ticker : public platform::Script {
 public:
  int ticks = 0;

 protected:
  void OnFrame() override { ++ticks; }
};

void BuildTickers(platform::Engine& engine, int count) {
  engine.BuildScene([count](platform::Engine& e) {
    for (int i = 0; i < count; ++i) e.CreateObject("Ticker").AddComponent<Ticker>();
  });
}

void BM_FrameOfScripts(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  platform::Engine engine;
  engine.SetFixedStepTime(1000.0f);  // no physics step: the per-frame pass alone
  BuildTickers(engine, count);
  engine.Step(0.016f);  // first frame: first-frame hooks
  engine.Step(0.016f);
  const long long before = heapAllocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Step(0.016f);
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(heapAllocations.load() - before) / frames;
  // Only the per-frame hook is written, so it is the only call each script gets. The bound is a
  // 35th of the 131 ns per script that a peer engine took for the same frame on this machine;
  // "of bound" at or below 1 meets it.
  constexpr double kBoundNs = 131.0 / 35.0;
  const double nsPerScript = elapsed.count() / (frames * count);
  state.counters["ns/script"] = nsPerScript;
  state.counters["bound ns"] = kBoundNs;
  state.counters["of bound"] = nsPerScript / kBoundNs;
}
BENCHMARK(BM_FrameOfScripts)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
