// One frame of a scene with many scripts whose per-frame hook does a trivial amount of work.
#include <benchmark/benchmark.h>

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
  for (auto _ : state) engine.Step(0.016f);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(heapAllocations.load() - before) / frames;
  // Each script gets three hook calls a frame: per-frame, after-frame and interface-draw.
  const auto perCall = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
  state.counters["ns/script"] = benchmark::Counter(frames * count, perCall);
  state.counters["ns/hook"] = benchmark::Counter(frames * count * 3, perCall);
}
BENCHMARK(BM_FrameOfScripts)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
