// The demo level with 50 monsters hunting the player: one whole frame (trees, agents, physics,
// triggers and the rest of the level), and the allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/SceneFile.h"

namespace {

constexpr int kMonsters = 50;
constexpr float kFrame = 1.0f / 60.0f;

// Searches depth first, the object itself before its children, and returns the first match, or
// null when the subtree has none.
platform::SceneObject* Named(platform::SceneObject& object, const std::string& name) {
  if (object.Name() == name) return &object;
  for (platform::Transform* child : object.GetTransform().Children()) {
    if (platform::SceneObject* found = Named(child->Owner(), name)) return found;
  }
  return nullptr;
}

void BM_DemoWithFiftyMonsters(benchmark::State& state) {
  platform::Engine engine;
  platform::AssetStore& store = engine.System<platform::AssetStore>();
  store.SetRoot(GAME_SOURCE_DIR);
  const platform::SceneFile& level = store.Load<platform::SceneFile>("Assets/_Scenes/Demo.scene");
  engine.BuildScene([&](platform::Engine& e) { level.Build(e); });
  engine.Step(kFrame);
  engine.SetTimeScale(1.0f);  // past the menu
  platform::SceneObject* monster = nullptr;
  for (platform::SceneObject* root : engine.Roots()) {
    // The first match is kept; later roots are no longer searched.
    if (!monster) monster = Named(*root, "Monster");
  }
  // Starts at 1 because the level's own monster is the first of the 50. The 49 copies stand in
  // rows of ten, 1.8 apart: copy 1 at x -6.2, z 1.0 and copy 49 at x 8.2, z 8.2.
  for (int i = 1; i < kMonsters; ++i) {
    platform::SceneObject& copy = platform::Instantiate(*monster, monster->GetTransform().Parent());
    copy.GetTransform().SetPosition({static_cast<float>(i % 10) * 1.8f - 8.0f, 0.0f,
                                     static_cast<float>(i / 10) * 1.8f + 1.0f});
  }
  // Four seconds of game time pass before the count is taken, so allocations of the start-up stay
  // out of it.
  for (int i = 0; i < 240; ++i) engine.Step(kFrame);
  const long long before = heapAllocations.load();
  for (auto _ : state) engine.Step(kFrame);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(heapAllocations.load() - before) / frames;
  // Rate and invert together turn the frame count into time per frame.
  state.counters["ns/frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DemoWithFiftyMonsters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
