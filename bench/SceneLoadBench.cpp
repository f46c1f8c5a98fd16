// Loading a scene file of 10,000 objects: reading and checking the text, and building the scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/SceneContent.h"
#include "platform/scene/SceneReader.h"

namespace {

// Generates the text of one large scene in memory and times the stages of loading it: parsing
// alone, reading into content, building from content, and reading plus building together. The
// benchmarks share a single text, so their times describe the same input. Walker is the component
// that every generated object carries, and its registered name and field names have to agree with
// the keys the generator writes. The combined benchmark also keeps its own clock and allocation
// totals, which it turns into averages per load and per object.
class Walker : public platform::Script {
 public:
  float _speed = 0.0f;
  platform::Vector3 _offset{0.0f};
  std::string _label;
  platform::Ref<platform::SceneObject> _leader;
  std::vector<platform::Vector3> _path;

  // These keys must match those under "fields" in SceneText, or the text would no longer describe
  // this component.
  void DeclareFields(platform::FieldVisitor& f) override {
    f("_speed", _speed);
    f("_offset", _offset);
    f("_label", _label);
    f("_leader", _leader);
    f("_path", _path);
  }
};
// Constructed during static initialisation, so the name is in place before a benchmark reads text
// that mentions it.
const platform::RegisterComponent<Walker> registration("Walker");

// `roots` objects, each with `children` children; every object carries a Walker that refers to
// its root.
std::string SceneText(int roots, int children) {
  using Json = nlohmann::ordered_json;
  int id = 0;
  // Each call takes two ids, the object's first and then its Walker's: the first root gets 1 and
  // its Walker 2, the first child 3 and 4. Ids start at 1, which leaves a leader of 0 free to mean
  // "refer to yourself", as roots do.
  const auto object = [&id](int leader) {
    const int own = ++id;
    Json walker = {{"type", "Walker"},
                   {"id", ++id},
                   {"fields",
                    {{"_speed", 1.5},
                     {"_offset", {0, 1, 2}},
                     {"_label", "walker"},
                     {"_leader", leader ? leader : own},
                     {"_path", {{0, 0, 0}, {1, 0, 1}}}}}};
    return Json{{"id", own},
                {"name", "Object " + std::to_string(own)},
                {"transform", {{"localPosition", {1, 2, 3}}}},
                {"components", Json::array({walker})}};
  };
  Json objects = Json::array();
  for (int r = 0; r < roots; ++r) {
    Json root = object(0);
    const int rootId = root["id"];
    // The first push_back turns the missing "children" entry into an array, so a root without
    // children has no such key.
    for (int c = 0; c < children; ++c) root["children"].push_back(object(rootId));
    objects.push_back(std::move(root));
  }
  return Json{{"objects", objects}}.dump();
}

const std::string& TenThousand() {
  // 100 roots plus 100 x 99 children make the 10,000 objects that the counters and divisors below
  // assume; change them together.
  static const std::string text = SceneText(100, 99);
  return text;
}

void BM_ParseSceneText(benchmark::State& state) {
  for (auto _ : state) {
    auto document = platform::JsonDocument::Parse(TenThousand(), "Assets/_Scenes/Bench.scene",
                                                  platform::RepeatedKeys::RefusedByReader);
    benchmark::DoNotOptimize(document);
  }
  state.counters["objects"] = 10000;
}
BENCHMARK(BM_ParseSceneText)->Unit(benchmark::kMillisecond);

void BM_ReadSceneFile(benchmark::State& state) {
  platform::Engine engine;
  platform::AssetStore& store = engine.System<platform::AssetStore>();
  for (auto _ : state) {
    auto content = platform::SceneReader::Read(TenThousand(), "Assets/_Scenes/Bench.scene", store);
    benchmark::DoNotOptimize(content);
  }
  state.counters["objects"] = 10000;
}
BENCHMARK(BM_ReadSceneFile)->Unit(benchmark::kMillisecond);

void BM_BuildSceneFromFile(benchmark::State& state) {
  platform::Engine engine;
  const auto content =
      platform::SceneReader::Read(TenThousand(), "Assets/_Scenes/Bench.scene", engine.System<platform::AssetStore>());
  // The content is read once, outside the loop, and the same content is built in each iteration,
  // so reading stays out of the time.
  for (auto _ : state) engine.BuildScene([&](platform::Engine& e) { content->Build(e); });
  state.counters["objects"] = 10000;
}
BENCHMARK(BM_BuildSceneFromFile)->Unit(benchmark::kMillisecond);

// Reading and building together, against the bound: a twentieth of the 226 ms a peer engine took
// for the same scene on this machine. "of bound" at or below 1 meets it.
void BM_ReadAndBuildScene(benchmark::State& state) {
  // 11.3 ms; a load of 9.04 ms would give an "of bound" of 0.8.
  constexpr double kBoundMs = 226.0 / 20.0;
  platform::Engine engine;
  platform::AssetStore& store = engine.System<platform::AssetStore>();
  double totalMs = 0.0;
  double readMs = 0.0;
  long long readAllocations = 0;
  long long buildAllocations = 0;
  for (auto _ : state) {
    const long long allocationsBefore = heapAllocations.load();
    const auto start = std::chrono::steady_clock::now();
    auto content = platform::SceneReader::Read(TenThousand(), "Assets/_Scenes/Bench.scene", store);
    const auto mid = std::chrono::steady_clock::now();
    // Splits the allocation count between reading and building, as mid splits the time.
    const long long allocationsRead = heapAllocations.load();
    readMs += std::chrono::duration<double, std::milli>(mid - start).count();
    engine.BuildScene([&](platform::Engine& e) { content->Build(e); });
    readAllocations += allocationsRead - allocationsBefore;
    buildAllocations += heapAllocations.load() - allocationsRead;
    // Taken while content is still alive, so freeing it is not part of totalMs.
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double perLoadMs = totalMs / static_cast<double>(state.iterations());
  state.counters["bound ms"] = kBoundMs;
  state.counters["of bound"] = perLoadMs / kBoundMs;
  const double loads = static_cast<double>(state.iterations());
  state.counters["read ms"] = readMs / loads;
  // Averaged over loads, then objects: 5,000,000 allocations in 10 loads give 50 per object.
  state.counters["read allocs/object"] = static_cast<double>(readAllocations) / loads / 10000.0;
  state.counters["build allocs/object"] = static_cast<double>(buildAllocations) / loads / 10000.0;
}
BENCHMARK(BM_ReadAndBuildScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
