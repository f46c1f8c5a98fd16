// The multitool at rest: many players' tools idling, each blade swinging on its endless sequence,
// the light attack counting no cooldown, the scanner off.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "Character/LightAttackController.h"
#include "Character/MultiToolShatters.h"
#include "Character/ScannerController.h"
#include "Multitool/Shatter.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "support/FieldAssign.h"

namespace {

constexpr int kBladesPerTool = 3;
constexpr float kFrame = 0.016f;

// Builds one player with its tool, three blades under a common group, a meter and both
// controllers. The parts come first because the controllers' fields are then pointed at them. The
// group is returned so that the caller can ask whether it still idles.
MultiToolShatters& MakeMultitool(platform::Engine& e) {
  platform::SceneObject& player = e.CreateObject("Player");
  platform::SceneObject& tool = e.CreateObject("Multitool", &player.GetTransform());
  auto& group = e.CreateObject("Blades", &tool.GetTransform()).AddComponent<MultiToolShatters>();
  AssignField(group, "_idleAngle", 25.0f);
  AssignField(group, "_idleAnimTime", 0.6f);
  AssignField(group, "_idleWaitTime", 1.5f);
  AssignField(group, "_shatterIdleEnableDelay", 0.01f);
  for (int i = 0; i < kBladesPerTool; ++i) {
    e.CreateObject("Blade", &group.Owner().GetTransform()).AddComponent<Shatter>();
  }
  auto& meter = e.CreateObject("Meter", &player.GetTransform()).AddComponent<platform::UiImage>();
  auto& attack = player.AddComponent<LightAttackController>();
  AssignField(attack, "_shatters", &group);
  AssignField(attack, "_multiToolTransform", &tool.GetTransform());
  AssignField(attack, "_cooldownSlider", &meter);
  auto& scanner = player.AddComponent<ScannerController>();
  AssignField(scanner, "_multiToolTransform", &tool.GetTransform());
  return group;
}

// Stepped until every blade swings, so that each frame after it is a steady one.
std::vector<MultiToolShatters*> BuildIdlingMultitools(platform::Engine& engine, int count) {
  std::vector<MultiToolShatters*> groups;
  // Ten frames of 0.016 s stay far below this step time.
  engine.SetFixedStepTime(1000.0f);  // no physics step: the frame's own passes alone
  engine.BuildScene([&](platform::Engine& e) {
    for (int i = 0; i < count; ++i) groups.push_back(&MakeMultitool(e));
  });
  // Makes 0.16 s in all, well past the 0.01 s set as the enable delay above.
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);
  return groups;
}

void BM_MultitoolsIdlingOneFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  platform::Engine engine;
  const std::vector<MultiToolShatters*> groups = BuildIdlingMultitools(engine, count);
  // Taken after the build and the first frames, so only the measured frames' allocations count.
  const long long before = heapAllocations.load();
  for (auto _ : state) engine.Step(kFrame);
  const double frames = static_cast<double>(state.iterations());
  for (const MultiToolShatters* group : groups) {
    // Checked after the loop, outside the timed part. A group that stopped would make the frames
    // cheaper than the case being measured, so the run is reported as an error instead of a
    // figure.
    if (!group->IsIdling()) state.SkipWithError("a blade group stopped idling");
  }
  state.counters["allocs/frame"] = static_cast<double>(heapAllocations.load() - before) / frames;
  // With 100 tools each frame counts as 300 blades, and the inverted rate gives the time for one.
  state.counters["ns/blade"] = benchmark::Counter(frames * count * kBladesPerTool,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MultitoolsIdlingOneFrame)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
