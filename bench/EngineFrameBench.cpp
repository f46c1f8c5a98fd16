// One frame of a scene with many scripts whose per-frame hook does a trivial amount of work.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Engine.h"

namespace {

std::atomic<long long> allocations{0};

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
  const long long before = allocations.load();
  for (auto _ : state) engine.Step(0.016f);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / frames;
  // Each script gets three hook calls a frame: per-frame, after-frame and interface-draw.
  const auto perCall = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
  state.counters["ns/script"] = benchmark::Counter(frames * count, perCall);
  state.counters["ns/hook"] = benchmark::Counter(frames * count * 3, perCall);
}
BENCHMARK(BM_FrameOfScripts)->Arg(10000);

}  // namespace

// Counts every heap allocation of the process; the pass under test should make none.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

BENCHMARK_MAIN();
