#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMesh.h"

class dtCrowd;

namespace platform {

class Engine;
class NavMeshAgent;
class NavigationSurface;

// The level's navigation mesh and the crowd that steers its agents. The mesh is built at the
// start of a level's first frame (before the per-frame hooks) from the static colliders, with the
// level's NavigationSurface settings, in the input phase; meshes are kept by what they were built from, so that
// loading the same level again finds its mesh made. Agents move in the navigation phase, after
// the per-frame hooks and the tree ticks, by the scaled frame time.
class NavigationSystem final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::NavigationAgents;
  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;

  void OnPhase(EnginePhase phase) override;

  // The loaded level's mesh, or null (not built yet, or nowhere to walk).
  const NavMesh* Mesh() const { return mesh_; }
  // Builds the level's mesh now, if it has not been built since the level loaded.
  void EnsureMesh();

  void SurfaceAdded(NavigationSurface& surface);
  void Join(NavMeshAgent& agent);
  void Leave(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, const Vector3& destination);
  void Halt(NavMeshAgent& agent);
  void Proceed(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, const Vector3& position);
  float RemainingDistance(const NavMeshAgent& agent) const;
  Vector3 Velocity(const NavMeshAgent& agent) const;
  void ParametersChanged(NavMeshAgent& agent);

  // Most agents on the mesh at once.
  static constexpr int kMaxAgents = 512;

 private:
  void Build();
  void UseMesh(const NavMesh* mesh);
  void Place(NavMeshAgent& agent);
  bool AddToCrowd(NavMeshAgent& agent, const Vector3& point);
  void RemoveFromCrowd(NavMeshAgent& agent);
  void RequestMove(NavMeshAgent& agent);
  void MoveAgents(float frameTime);
  void Follow(NavMeshAgent& agent, float frameTime);
  Vector3 SearchExtents(const NavMeshAgent& agent) const;

  Engine& engine_;
  std::unordered_map<std::uint64_t, std::unique_ptr<NavMesh>> built_;
  const NavMesh* mesh_ = nullptr;
  bool needsBuild_ = true;
  Ref<NavigationSurface> surface_;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavMeshAgent*> agents_;   // joined, in joining order
  std::vector<NavMeshAgent*> waiting_;  // joined before the mesh was built
  std::vector<NavMeshAgent*> onMesh_;   // by crowd index
};

}  // namespace platform
