// Playing scripted steps: a long chain of instant steps in one sequence, and many animated steps
// advancing in one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "Actions/ActionSequence.h"
#include "Actions/DummyAction.h"
#include "Actions/MoveAction.h"
#include "AllocationCounter.h"
#include "platform/core/Curve.h"
#include "platform/core/Engine.h"
#include "support/FieldAssign.h"

namespace {

struct CompletionCount {
  long long count = 0;
  void OnStop() { ++count; }
};

// The whole chain plays inside each PlayAction. Bound: no allocation per step ("allocs/step" 0).
void BM_InstantChainInOneSequence(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  platform::Engine engine;
  ActionSequence* sequence = nullptr;
  engine.BuildScene([&](platform::Engine& e) {
    std::vector<platform::Object*> entries;
    for (int i = 0; i < count; ++i) entries.push_back(&e.CreateObject("step").AddComponent<DummyAction>());
    sequence = &e.CreateObject("chain").AddComponent<ActionSequence>();
    AssignField(*sequence, "_actions", entries);
  });
  CompletionCount done;
  sequence->StopEvent.Subscribe(&done, &CompletionCount::OnStop);
  sequence->PlayAction();  // the entries' handler lists take their capacity
  const long long before = heapAllocations.load();
  for (auto _ : state) sequence->PlayAction();
  const double plays = static_cast<double>(state.iterations());
  if (done.count != state.iterations() + 1) state.SkipWithError("the chain did not complete inside PlayAction");
  state.counters["allocs/play"] = static_cast<double>(heapAllocations.load() - before) / plays;
  state.counters["allocs/step"] = static_cast<double>(heapAllocations.load() - before) / (plays * count);
  state.counters["bound allocs/step"] = 0;
  state.counters["ns/step"] =
      benchmark::Counter(plays * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantChainInOneSequence)->Arg(1000);

// Every step is mid-run for the whole measurement: each frame is one blend pass of each.
void BM_AnimatedStepsInOneFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  platform::Engine engine;
  engine.SetFixedStepTime(1000.0f);  // no physics step: the frame's routine passes alone
  std::vector<MoveAction*> steps;
  engine.BuildScene([&](platform::Engine& e) {
    for (int i = 0; i < count; ++i) {
      auto& step = e.CreateObject("move").AddComponent<MoveAction>();
      AssignField(step, "_target", &e.CreateObject("target").GetTransform());
      AssignField(step, "_finalLocalPosition", platform::Vector3(1.0f, 2.0f, 3.0f));
      AssignField(step, "_animTime", 1.0e9f);
      AssignField(step, "_ease", platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
      steps.push_back(&step);
    }
  });
  for (MoveAction* step : steps) step->PlayAction();
  engine.Step(0.016f);
  engine.Step(0.016f);
  const long long before = heapAllocations.load();
  for (auto _ : state) engine.Step(0.016f);
  const double frames = static_cast<double>(state.iterations());
  for (MoveAction* step : steps) {
    if (step->RunningRoutineCount() != 1) state.SkipWithError("a step stopped running");
  }
  state.counters["allocs/frame"] = static_cast<double>(heapAllocations.load() - before) / frames;
  state.counters["ns/step"] =
      benchmark::Counter(frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatedStepsInOneFrame)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
