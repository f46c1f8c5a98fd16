// Ray casts against many static colliders, and one physics step with many trigger volumes and
// moving colliders. One iteration is one cast, or one frame holding exactly one physics step.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {

using platform::Vector3;

// A fixed pseudo-random sequence, so every run casts the same rays.
class Sequence {
 public:
  float Next(float low, float high) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    const float unit = static_cast<float>(state_ >> 40) / static_cast<float>(1u << 24);
    return low + (high - low) * unit;
  }

 private:
  std::uint64_t state_ = 12345;
};

float FieldHeight(int x, int z) { return 1.0f + static_cast<float>((x * 7 + z * 13) % 5); }

// 10,000 unit boxes, 100 x 100 on the ground, 3 units apart, of varied heights.
void BuildField(platform::Engine& engine) {
  engine.BuildScene([](platform::Engine& e) {
    for (int x = 0; x < 100; ++x) {
      for (int z = 0; z < 100; ++z) {
        auto& box = e.CreateObject("Box").AddComponent<platform::BoxCollider>();
        const float height = FieldHeight(x, z);
        box.SetSize(Vector3(1.0f, height, 1.0f));
        box.OwnTransform().SetPosition(Vector3(3.0f * x, height * 0.5f, 3.0f * z));
      }
    }
  });
}

struct Ray {
  Vector3 origin, direction;
};

void BM_RaycastAmongStaticColliders(benchmark::State& state) {
  platform::Engine engine;
  BuildField(engine);
  Sequence random;
  std::vector<Ray> rays(1024);
  for (Ray& r : rays) {
    r.origin = Vector3(random.Next(0.0f, 300.0f), random.Next(0.5f, 8.0f), random.Next(0.0f, 300.0f));
    r.direction = Vector3(random.Next(-1.0f, 1.0f), random.Next(-0.5f, 0.2f), random.Next(-1.0f, 1.0f));
  }
  const float length = static_cast<float>(state.range(0));
  for (int i = 0; i < 50; ++i) engine.Step(0.02f);  // a running level: its physics has stepped
  std::size_t next = 0;
  long long hits = 0;
  const long long before = heapAllocations.load();
  for (auto _ : state) {
    const Ray& r = rays[next++ & 1023];
    const auto hit = platform::Physics::Raycast(r.origin, r.direction, length);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  const double casts = static_cast<double>(state.iterations());
  state.counters["allocs/cast"] = static_cast<double>(heapAllocations.load() - before) / casts;
  state.counters["hit share"] = static_cast<double>(hits) / casts;
}
BENCHMARK(BM_RaycastAmongStaticColliders)->Arg(10)->Arg(50)->Arg(300);

// The same field as BuildField in a Bullet collision world of its own, built the way a user of
// bare Bullet would: one static object a box, added and then queried.
class BareBulletField {
 public:
  BareBulletField() {
    boxes_.reserve(10000);
    for (int x = 0; x < 100; ++x) {
      for (int z = 0; z < 100; ++z) {
        Box& box = boxes_.emplace_back(FieldHeight(x, z));
        box.object.setCollisionShape(&box.shape);
        box.object.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                 btVector3(3.0f * x, FieldHeight(x, z) * 0.5f, 3.0f * z)));
        world_.addCollisionObject(&box.object);
      }
    }
  }
  ~BareBulletField() {
    for (Box& box : boxes_) world_.removeCollisionObject(&box.object);
  }
  BareBulletField(const BareBulletField&) = delete;
  BareBulletField& operator=(const BareBulletField&) = delete;

  const btCollisionWorld& World() const { return world_; }

 private:
  struct Box {
    explicit Box(float height) : shape(btVector3(0.5f, height * 0.5f, 0.5f)) {}
    btBoxShape shape;
    btCollisionObject object;
  };

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  std::vector<Box> boxes_;
};

// 1,000 vertical 20-unit rays down through the field, cast by us on a running level and by bare
// Bullet on a freshly built world of the same boxes. One iteration casts all of them both ways;
// "of bound" at or below 1 keeps ours within 1.1 times the fresh world's time.
void BM_VerticalRaysAgainstBareBullet(benchmark::State& state) {
  constexpr int kRays = 1000;
  constexpr float kLength = 20.0f;
  constexpr double kBound = 1.1;
  platform::Engine engine;
  BuildField(engine);
  for (int i = 0; i < 50; ++i) engine.Step(0.02f);
  const BareBulletField fresh;
  const btCollisionWorld& bullet = fresh.World();
  Sequence random;
  std::vector<Vector3> origins(kRays);
  for (Vector3& o : origins) o = Vector3(random.Next(0.0f, 300.0f), 10.0f, random.Next(0.0f, 300.0f));
  const Vector3 down(0.0f, -1.0f, 0.0f);
  double oursNs = 0.0, bareNs = 0.0;
  long long oursHits = 0, bareHits = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (const Vector3& o : origins) oursHits += platform::Physics::Raycast(o, down, kLength).has_value();
    auto middle = std::chrono::steady_clock::now();
    for (const Vector3& o : origins) {
      const btVector3 from(o.x, o.y, o.z), to(o.x, o.y - kLength, o.z);
      btCollisionWorld::ClosestRayResultCallback result(from, to);
      bullet.rayTest(from, to, result);
      bareHits += result.hasHit();
    }
    auto end = std::chrono::steady_clock::now();
    oursNs += std::chrono::duration<double, std::nano>(middle - start).count();
    bareNs += std::chrono::duration<double, std::nano>(end - middle).count();
  }
  const double rays = static_cast<double>(state.iterations()) * kRays;
  state.counters["us/ray ours"] = oursNs / rays / 1000.0;
  state.counters["us/ray fresh Bullet"] = bareNs / rays / 1000.0;
  state.counters["ours/fresh"] = oursNs / bareNs;
  state.counters["of bound"] = oursNs / bareNs / kBound;
  state.counters["same hits"] = oursHits == bareHits;
}
BENCHMARK(BM_VerticalRaysAgainstBareBullet)->Unit(benchmark::kMillisecond);

// Counts the notifications its object receives.
class Counter final : public platform::Script {
 public:
  long long* count = nullptr;

 protected:
  void OnTriggerVolumeEnter(platform::Collider&) override { ++*count; }
  void OnTriggerVolumeExit(platform::Collider&) override { ++*count; }
};

void BM_PhysicsStepWithTriggerVolumes(benchmark::State& state) {
  long long notifications = 0;
  std::vector<platform::Transform*> movers;
  platform::Engine engine;
  // 1,000 volumes 2 units wide, 10 x 10 x 10, 4 units apart; 100 balls moving through them.
  engine.BuildScene([&](platform::Engine& e) {
    for (int i = 0; i < 1000; ++i) {
      auto& volume = e.CreateObject("Volume").AddComponent<platform::BoxCollider>();
      volume.SetSize(Vector3(2.0f));
      volume.SetTrigger(true);
      volume.OwnTransform().SetPosition(Vector3(4.0f * (i % 10), 4.0f * (i / 10 % 10), 4.0f * (i / 100)));
    }
    for (int i = 0; i < 100; ++i) {
      platform::SceneObject& ball = e.CreateObject("Ball");
      ball.AddComponent<platform::SphereCollider>();
      ball.AddComponent<Counter>().count = &notifications;
      movers.push_back(&ball.GetTransform());
    }
  });
  long long step = 0;
  auto moveBalls = [&] {
    const float t = 0.02f * static_cast<float>(step++);
    for (std::size_t i = 0; i < movers.size(); ++i) {
      const float phase = static_cast<float>(i) * 0.37f;
      movers[i]->SetPosition(Vector3(18.0f + 16.0f * std::cos(t + phase), 4.0f * static_cast<float>(i % 10),
                                     18.0f + 16.0f * std::sin(1.3f * t + phase)));
    }
  };
  for (int i = 0; i < 100; ++i) {  // warm up: every pair cache and buffer at its working size
    moveBalls();
    engine.Step(0.02f);
  }
  notifications = 0;
  const long long before = heapAllocations.load();
  for (auto _ : state) {
    moveBalls();
    engine.Step(0.02f);  // exactly one physics step
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["allocs/step"] = static_cast<double>(heapAllocations.load() - before) / steps;
  state.counters["notifications/step"] = static_cast<double>(notifications) / steps;
}
BENCHMARK(BM_PhysicsStepWithTriggerVolumes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
