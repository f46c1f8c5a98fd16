// 100 monsters with 10-task trees chasing moving targets over a 100 m x 100 m level with 200
// obstacles: a whole frame, the tree ticks alone, the agents' move alone, and the same crowd
// driven by DetourCrowd directly as the bound the agents are measured against.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AllocationCounter.h"
#include "platform/behaviour/BehaviourTree.h"
#include "platform/behaviour/BehaviourTreeFile.h"
#include "platform/behaviour/BehaviourTreeSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Script.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/AssetStore.h"

namespace {

constexpr int kAgents = 100;
constexpr int kObstacles = 200;
constexpr int kTargets = 10;
constexpr float kFrame = 1.0f / 60.0f;

// Ten tasks: a near target stops the chase for a moment; otherwise, unless alerted, seek it.
constexpr const char* kTree = R"({
  "variables": [{"name": "Target", "kind": "transform"}, {"name": "Alert", "kind": "bool"}],
  "root": {"task": "Selector", "children": [
    {"task": "Sequence", "abort": "lowerPriority", "children": [
      {"task": "WithinDistance", "fields": {"target": {"variable": "Target"}, "distance": {"value": 1.5}}},
      {"task": "Stop"},
      {"task": "Wait", "fields": {"waitTime": {"value": 0.2}}}]},
    {"task": "Sequence", "children": [
      {"task": "Inverter", "children": [
        {"task": "CompareSharedVariable", "fields": {"variable": "Alert", "compareTo": {"kind": "bool", "bool": true}}}]},
      {"task": "SetSharedVariable", "fields": {"variable": "Alert", "value": {"kind": "bool", "bool": false}}},
      {"task": "Seek", "fields": {"target": {"variable": "Target"}, "arriveDistance": {"value": 1}}}]}]}})";

// Walks its object round a circle at walking pace.
class Circler : public platform::Script {
 public:
  platform::Vector3 center{0.0f};
  float radius = 10.0f;
  float angle = 0.0f;

 protected:
  void OnFrame() override {
    // At 0.1 radians a second and the default radius of 10, the object moves at 1 m/s. The frame
    // time makes the speed independent of the frame rate.
    angle += 0.1f * Owner().EngineRef().FrameTime();
    OwnTransform().SetPosition(center + platform::Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius);
  }
};

// Deterministic spread of points over the level.
platform::Vector3 Spot(int i, float salt) {
  // Multiples of two fractions, cut to their part below 1, spread the points without a random
  // source, so every run gets the same level. The salt shifts the sequence, keeping obstacles,
  // targets and monsters off one another's list of points. For i = 0 and salt 0.31, a is 0.31 and
  // b 0.155, which gives x -17.1 and z -31.05. Results lie within 45 m of the centre, 5 m inside
  // the floor's edge.
  const float a = std::fmod(static_cast<float>(i) * 0.618034f + salt, 1.0f);
  const float b = std::fmod(static_cast<float>(i) * 0.754878f + salt * 0.5f, 1.0f);
  return platform::Vector3(a * 90.0f - 45.0f, 0.0f, b * 90.0f - 45.0f);
}

void BuildLevel(platform::Engine& e) {
  auto& floor = e.CreateObject("Floor").AddComponent<platform::BoxCollider>();
  // The floor is 1 m thick, so its centre at -0.5 puts the top at height 0, where the monsters are
  // placed. The obstacles are 2 m high and raised by 1 m to stand on it.
  floor.Owner().GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  floor.SetSize({100.0f, 1.0f, 100.0f});
  for (int i = 0; i < kObstacles; ++i) {
    auto& box = e.CreateObject("Obstacle").AddComponent<platform::BoxCollider>();
    box.Owner().GetTransform().SetPosition(Spot(i, 0.31f) + platform::Vector3(0.0f, 1.0f, 0.0f));
    box.SetSize({1.5f, 2.0f, 1.5f});
  }
}

// The crowd scene that each benchmark here builds afresh: it writes the tree to a temporary
// folder, loads it as an asset, makes targets and monsters, and runs two seconds of frames. The
// pointers in trees and targets refer to components of this engine, so they are good only while
// the Level lives.
struct Level {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "navigation-bench";
  platform::Engine engine;
  std::vector<platform::BehaviourTree*> trees;
  std::vector<platform::Transform*> targets;

  Level() {
    std::filesystem::create_directories(folder / "Assets");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load() reads it.
    std::ofstream(folder / "Assets" / "Chase.tree") << kTree;
    engine.System<platform::AssetStore>().SetRoot(folder);
    auto& file = engine.System<platform::AssetStore>().Load<platform::BehaviourTreeFile>("Assets/Chase.tree");
    engine.BuildScene([&](platform::Engine& e) {
      BuildLevel(e);
      for (int i = 0; i < kTargets; ++i) {
        auto& target = e.CreateObject("Target").AddComponent<Circler>();
        // Halving keeps the centres within 22.5 m, so with a radius of 10 m the targets stay
        // within 32.5 m and never leave the floor.
        target.center = Spot(i, 0.77f) * 0.5f;
        target.angle = static_cast<float>(i);
        targets.push_back(&target.OwnTransform());
      }
      for (int i = 0; i < kAgents; ++i) {
        platform::SceneObject& o = e.CreateObject("Monster");
        o.GetTransform().SetPosition(Spot(i, 0.13f));
        o.AddComponent<platform::NavMeshAgent>();
        auto& tree = o.AddComponent<platform::BehaviourTree>();
        tree.SetTreeFile(&file);
        trees.push_back(&tree);
      }
    });
    // Ten monsters share each target: 0, 10, 20 and so on follow target 0. The name has to match
    // the variable declared in kTree, as the result of Find() is used at once.
    for (int i = 0; i < kAgents; ++i) trees[i]->Variables().Find("Target")->transform = targets[i % kTargets];
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);  // paths found, the crowd under way
  }
  // The body runs before the members are destroyed, so the folder goes while the engine still
  // exists.
  ~Level() { std::filesystem::remove_all(folder); }
};

// Stands in for the circling scripts in the loops that never call Engine::Step(). Each pass shifts
// a target by 1 mm, so every pass has a new goal, yet the direct crowd's 0.1 m threshold is
// reached only about once in 100 passes.
void MoveTargets(const Level& level) {
  for (platform::Transform* target : level.targets) {
    target->SetPosition(target->Position() + platform::Vector3(0.001f, 0.0f, 0.0f));
  }
}

void BM_MonstersFrame(benchmark::State& state) {
  Level level;
  const long long before = heapAllocations.load();
  for (auto _ : state) level.engine.Step(kFrame);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(heapAllocations.load() - before) / frames;
  state.counters["ns/frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonstersFrame)->Unit(benchmark::kMicrosecond);

void BM_TreeTicks(benchmark::State& state) {
  Level level;
  auto& system = level.engine.System<platform::BehaviourTreeSystem>();
  const long long before = heapAllocations.load();
  // Calls the tree system's phase by itself, without Engine::Step(), so the frame's other work
  // stays out of the time. One pass counts as 100 tree ticks.
  for (auto _ : state) system.OnPhase(platform::EnginePhase::PerFrame);
  const double passes = static_cast<double>(state.iterations());
  state.counters["allocs/pass"] = static_cast<double>(heapAllocations.load() - before) / passes;
  state.counters["ns/tree tick"] =
      benchmark::Counter(passes * kAgents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TreeTicks)->Unit(benchmark::kMicrosecond);

void BM_AgentsMove(benchmark::State& state) {
  Level level;
  auto& system = level.engine.System<platform::NavigationSystem>();
  std::vector<platform::NavMeshAgent*> agents;
  // Looked up before the count starts, so neither the search nor the growth of the vector enters
  // the figures.
  for (platform::BehaviourTree* tree : level.trees) agents.push_back(tree->Owner().Find<platform::NavMeshAgent>());
  const long long before = heapAllocations.load();
  // The work of BM_DetourCrowdDirect through the agents: destinations set, the crowd moved, the
  // positions written to the objects.
  for (auto _ : state) {
    MoveTargets(level);
    for (int i = 0; i < kAgents; ++i) agents[i]->SetDestination(level.targets[i % kTargets]->Position());
    system.OnPhase(platform::EnginePhase::PerFrame);
  }
  const double passes = static_cast<double>(state.iterations());
  state.counters["allocs/pass"] = static_cast<double>(heapAllocations.load() - before) / passes;
  state.counters["ns/agent"] =
      benchmark::Counter(passes * kAgents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AgentsMove)->Unit(benchmark::kMicrosecond);

// The same mesh and crowd without the engine: targets asked for again when they moved 0.1 m, the
// crowd updated, each agent's position copied out. The bound the agents are held to (1.3x).
class DirectCrowd {
 public:
  // Needs a Level that has already run frames, since the navigation system and its mesh are used
  // without being made here. The crowd and both vectors come from their member initialisers and so
  // exist before this body starts. The mesh is shared with the Level, which must outlive this
  // object.
  explicit DirectCrowd(const Level& level)
      : level_(level), mesh_(*level.engine.SystemIfMade<platform::NavigationSystem>()->Mesh()) {
    crowd_->init(kAgents, 2.0f, &mesh_.Detour());
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 6.0f;
    params.pathOptimizationRange = 15.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 3;
    params.separationWeight = 2.0f;
    for (int i = 0; i < kAgents; ++i) {
      // Starts each agent where the Level's monster stands after its own warm-up. The address of x
      // is passed as an array of three floats, so the vector's components must lie next to each
      // other.
      const platform::Vector3 start = level.trees[i]->Owner().GetTransform().Position();
      // Detour gives out the first free slot, so in a new crowd agent i has index i, the number
      // Frame() uses for it.
      crowd_->addAgent(&start.x, &params);
    }
    // The same 120 frames of warm-up as the Level's, so the first path requests are not part of a
    // measurement.
    for (int i = 0; i < 120; ++i) Frame();
  }
  // Memory from dtAllocCrowd must go back through dtFreeCrowd. Copying is deleted because two
  // owners would free the same crowd twice.
  ~DirectCrowd() { dtFreeCrowd(crowd_); }
  DirectCrowd(const DirectCrowd&) = delete;
  DirectCrowd& operator=(const DirectCrowd&) = delete;

  void Frame() {
    // Half sizes of the search box: up to 1 m to each side and 2 m up or down from the goal.
    const float extents[3] = {1.0f, 2.0f, 1.0f};
    for (int i = 0; i < kAgents; ++i) {
      const platform::Vector3 goal = level_.targets[i % kTargets]->Position();
      // Compares with the goal last asked for, not with the last frame's, so many small moves add
      // up until a new request is due.
      if (glm::distance(goal, asked_[i]) < 0.1f) continue;
      asked_[i] = goal;
      dtPolyRef polygon = 0;
      float nearest[3];
      mesh_.Query().findNearestPoly(&goal.x, extents, &mesh_.Filter(), &polygon, nearest);
      // The polygon stays 0 when nothing lies within the box; the agent then keeps the target it
      // had.
      if (polygon) crowd_->requestMoveTarget(i, polygon, nearest);
    }
    crowd_->update(kFrame, nullptr);
    for (int i = 0; i < kAgents; ++i) {
      const float* p = crowd_->getAgent(i)->npos;
      positions_[i] = platform::Vector3(p[0], p[1], p[2]);
    }
    // Keeps the compiler from dropping the copied positions, which nothing else reads.
    benchmark::DoNotOptimize(positions_.data());
  }

 private:
  const Level& level_;
  const platform::NavMesh& mesh_;
  dtCrowd* crowd_ = dtAllocCrowd();
  // The far starting value makes the first Frame() ask for a target for every agent.
  std::vector<platform::Vector3> asked_ = std::vector<platform::Vector3>(kAgents, platform::Vector3(1e9f));
  std::vector<platform::Vector3> positions_ = std::vector<platform::Vector3>(kAgents);
};

void BM_DetourCrowdDirect(benchmark::State& state) {
  Level level;
  DirectCrowd direct(level);
  const long long before = heapAllocations.load();
  for (auto _ : state) {
    // The same goals per pass as in BM_AgentsMove, so the two figures for one agent can be
    // compared.
    MoveTargets(level);
    direct.Frame();
  }
  const double passes = static_cast<double>(state.iterations());
  state.counters["allocs/pass"] = static_cast<double>(heapAllocations.load() - before) / passes;
  state.counters["ns/agent"] =
      benchmark::Counter(passes * kAgents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DetourCrowdDirect)->Unit(benchmark::kMicrosecond);

// The agents' move and the direct crowd on one level in one run, so that their ratio holds on a
// busy machine; "of bound" at or below 1 keeps the agents within 1.3 times the direct crowd.
void BM_AgentsAgainstDetourCrowd(benchmark::State& state) {
  constexpr double kBound = 1.3;
  Level level;
  auto& system = level.engine.System<platform::NavigationSystem>();
  std::vector<platform::NavMeshAgent*> agents;
  for (platform::BehaviourTree* tree : level.trees) agents.push_back(tree->Owner().Find<platform::NavMeshAgent>());
  DirectCrowd direct(level);
  double agentsNs = 0.0, directNs = 0.0;
  for (auto _ : state) {
    // Done before the clock is read, so that neither side pays for it and both chase the same
    // goals.
    MoveTargets(level);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kAgents; ++i) agents[i]->SetDestination(level.targets[i % kTargets]->Position());
    system.OnPhase(platform::EnginePhase::PerFrame);
    const auto middle = std::chrono::steady_clock::now();
    // Runs straight after the agents in the same pass, so a slow spell of the machine tends to
    // strike both sums.
    direct.Frame();
    const auto end = std::chrono::steady_clock::now();
    agentsNs += std::chrono::duration<double, std::nano>(middle - start).count();
    directNs += std::chrono::duration<double, std::nano>(end - middle).count();
  }
  const double agentPasses = static_cast<double>(state.iterations()) * kAgents;
  state.counters["ns/agent ours"] = agentsNs / agentPasses;
  state.counters["ns/agent Detour"] = directNs / agentPasses;
  state.counters["ours/Detour"] = agentsNs / directNs;
  // For example, 1200 ns against 1000 ns is a ratio of 1.2, and 1.2 / 1.3 gives about 0.92, within
  // the bound.
  state.counters["of bound"] = agentsNs / directNs / kBound;
}
BENCHMARK(BM_AgentsAgainstDetourCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
