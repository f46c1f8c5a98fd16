/*
 * Keeps one navigation mesh current for the loaded level and steers the agents over it with a
 * Detour crowd. The input phase builds the mesh or takes it from the cache and places the agents
 * that were waiting for it; the per-frame phase steps the crowd and copies the results to the
 * agents' transforms; unloading the scene lets go of the mesh but keeps the cache. An agent's
 * crowdIndex_ ties it to its crowd slot and to the same entry of onMesh_, so these change
 * together. Destinations are stored on the agent, apart from the crowd's move target, so that a
 * halted agent can go on later.
 */
#include "platform/navigation/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationSurface.h"

namespace platform {
namespace {

// The crowd sizes its proximity grid and its own placement search from this radius.
constexpr float kMaxAgentRadius = 2.0f;
// A destination nearer than this to the one being followed keeps the path it has.
constexpr float kSameDestination = 0.1f;

Vector3 AsVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

// Used both when an agent is added and when its values change, so the two cannot differ. The
// ranges grow with the radius: 0.5 m gives 6 m for neighbours and 15 m for path shortcuts.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
  dtCrowdAgentParams params{};
  params.radius = agent.Radius();
  params.height = agent.Height();
  params.maxAcceleration = agent.Acceleration();
  params.maxSpeed = agent.Speed();
  params.collisionQueryRange = agent.Radius() * 12.0f;
  params.pathOptimizationRange = agent.Radius() * 30.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 3;
  params.separationWeight = 2.0f;
  return params;
}

// The crowd knows only the next few corners, so when the last one is not the path's end the rest
// is taken as a straight line, and the result can be too short. Corners 3 m and then 4 m further
// on, with the target 10 m beyond, give 17.
float PathLength(const dtCrowdAgent& a) {
  float length = 0.0f;
  Vector3 from = AsVector(a.npos);
  for (int i = 0; i < a.ncorners; ++i) {
    const Vector3 corner = AsVector(&a.cornerVerts[3 * i]);
    length += glm::distance(from, corner);
    from = corner;
  }
  const bool reachesEnd = a.ncorners > 0 && (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!reachesEnd) length += glm::distance(from, AsVector(a.targetPos));
  return length;
}

}  // namespace

NavigationSystem::NavigationSystem(Engine& engine) : engine_(engine), onMesh_(kMaxAgents, nullptr) {}

// Runs before the members are destroyed, so the crowd is gone before the meshes it refers to.
NavigationSystem::~NavigationSystem() { dtFreeCrowd(crowd_); }

void NavigationSystem::OnPhase(EnginePhase phase) {
  switch (phase) {
    case EnginePhase::Input:
      // A level with neither a surface nor a waiting agent is not built here; a later Join or
      // EnsureMesh can still ask for the mesh.
      if (needsBuild_ && (surface_ || !waiting_.empty())) EnsureMesh();
      break;
    case EnginePhase::PerFrame:
      MoveAgents(engine_.FrameTime());
      break;
    case EnginePhase::SceneUnload:
      mesh_ = nullptr;
      needsBuild_ = true;
      surface_.Reset();
      waiting_.clear();
      break;
    default:
      break;
  }
}

void NavigationSystem::EnsureMesh() {
  if (!needsBuild_) return;
  // Cleared before building, so a level that yields no mesh is not tried again until the next
  // scene unload.
  needsBuild_ = false;
  Build();
  std::vector<NavMeshAgent*> waiting;
  waiting.swap(waiting_);
  for (NavMeshAgent* agent : waiting) Place(*agent);
}

// Looks the mesh up by a key made from both geometry and settings. A null result is cached as
// well, so a level that cannot be built costs the attempt, and its error line, only once.
void NavigationSystem::Build() {
  const NavMeshSettings settings = surface_ ? surface_->Settings() : NavMeshSettings{};
  const NavMeshGeometry geometry = NavMeshGeometry::FromScene(engine_);
  const std::uint64_t key = geometry.Fingerprint(settings);
  auto found = built_.find(key);
  if (found == built_.end()) {
    const std::string surface =
        surface_ ? "surface '" + surface_->Owner().Name() + "'" : std::string("the level (no navigation surface)");
    found = built_.emplace(key, NavMesh::Build(geometry, settings, surface)).first;
  }
  UseMesh(found->second.get());
}

// Makes the crowd on first use and points it at the mesh. Initialising it again drops its agents,
// which is why the slots are cleared too. A null mesh leaves the crowd alone, as MoveAgents does
// nothing without a mesh.
void NavigationSystem::UseMesh(const NavMesh* mesh) {
  mesh_ = mesh;
  if (!mesh_) return;
  if (!crowd_) crowd_ = dtAllocCrowd();
  crowd_->init(kMaxAgents, kMaxAgentRadius, &mesh_->Detour());
  std::fill(onMesh_.begin(), onMesh_.end(), nullptr);
}

void NavigationSystem::SurfaceAdded(NavigationSurface& surface) {
  // The first surface added decides the settings; later ones are ignored until the scene unloads.
  if (!surface_) surface_ = &surface;
}

void NavigationSystem::Join(NavMeshAgent& agent) {
  agent.joined_ = true;
  agent.destination_.reset();
  agent.arrived_ = false;
  agents_.push_back(&agent);
  if (needsBuild_ && !engine_.InFrame()) {
    waiting_.push_back(&agent);  // the level is still being built: placed once the mesh is
    return;
  }
  // An agent joining during a frame may be the first to need the mesh. It is not in waiting_, so
  // EnsureMesh does not place it and the next line does so once.
  EnsureMesh();
  Place(agent);
}

// Does nothing for an agent that has not joined. Clearing both lists and the crowd slot matters
// because they hold plain pointers to the agent.
void NavigationSystem::Leave(NavMeshAgent& agent) {
  if (!agent.joined_) return;
  agent.joined_ = false;
  RemoveFromCrowd(agent);
  agent.destination_.reset();
  std::erase(agents_, &agent);
  std::erase(waiting_, &agent);
}

// Half extents of the search box, with a floor for small agents: radius 0.5 and height 2 give 1,
// 2, 1, while radius 1.5 and height 3 give 3, 3, 3.
Vector3 NavigationSystem::SearchExtents(const NavMeshAgent& agent) const {
  const float across = std::max(2.0f * agent.Radius(), 1.0f);
  return Vector3(across, std::max(agent.Height(), 2.0f), across);
}

void NavigationSystem::Place(NavMeshAgent& agent) {
  Transform& transform = agent.OwnTransform();
  std::optional<Vector3> point;
  if (mesh_) point = mesh_->NearestPoint(transform.Position(), SearchExtents(agent));
  if (!point) {
    Log::Error("NavMeshAgent on '" + agent.Owner().Name() +
               "': warning: no navigation mesh near the object; the agent stays where it is.");
    return;
  }
  // The object moves to the mesh only if the crowd had room, so a refused agent keeps its
  // position.
  if (AddToCrowd(agent, *point)) transform.SetPosition(*point);
}

// Needs a crowd, which exists whenever mesh_ is set; both callers have found a point on the mesh
// first.
bool NavigationSystem::AddToCrowd(NavMeshAgent& agent, const Vector3& point) {
  const dtCrowdAgentParams params = ParamsOf(agent);
  const int index = crowd_->addAgent(&point.x, &params);
  if (index < 0) {
    Log::Error("NavMeshAgent on '" + agent.Owner().Name() + "': warning: the navigation crowd is full (" +
               std::to_string(kMaxAgents) + " agents); the agent stays where it is.");
    return false;
  }
  agent.crowdIndex_ = index;
  onMesh_[static_cast<std::size_t>(index)] = &agent;
  return true;
}

void NavigationSystem::RemoveFromCrowd(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  if (crowd_) crowd_->removeAgent(agent.crowdIndex_);
  onMesh_[static_cast<std::size_t>(agent.crowdIndex_)] = nullptr;
  agent.crowdIndex_ = -1;
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, const Vector3& destination) {
  if (!agent.IsOnMesh()) return false;
  // Compares with the point asked for, not the mesh point, which can lie far from it when the
  // target is off the mesh. Repeating a request every frame therefore keeps the path, and an agent
  // that has arrived stays arrived.
  if (agent.destination_ && glm::distance(agent.asked_, destination) < kSameDestination) return true;
  const std::optional<Vector3> point = mesh_->NearestPointAnywhere(destination);
  if (!point) return false;
  agent.asked_ = destination;
  agent.destination_ = *point;
  agent.arrived_ = false;
  if (!agent.stopped_) RequestMove(agent);
  return true;
}

// Searches again because the crowd wants a polygon reference and the stored destination is only a
// point. The destination must be set. The path is worked out in later crowd updates, so the target
// is not valid at once.
void NavigationSystem::RequestMove(NavMeshAgent& agent) {
  dtPolyRef polygon = 0;
  float nearest[3];
  const Vector3 extents = SearchExtents(agent);
  mesh_->Query().findNearestPoly(&agent.destination_->x, &extents.x, &mesh_->Filter(), &polygon, nearest);
  if (polygon != 0) crowd_->requestMoveTarget(agent.crowdIndex_, polygon, nearest);
}

void NavigationSystem::Proceed(NavMeshAgent& agent) {
  if (agent.IsOnMesh() && agent.destination_ && !agent.arrived_) RequestMove(agent);
}

void NavigationSystem::Halt(NavMeshAgent& agent) {
  // Clears only the crowd's target; destination_ stays, and Proceed requests the move again from
  // it.
  if (agent.IsOnMesh()) crowd_->resetMoveTarget(agent.crowdIndex_);
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
  if (!agent.joined_ || !mesh_) return false;
  const std::optional<Vector3> point = mesh_->NearestPoint(position, SearchExtents(agent));
  if (!point) return false;
  // The point is found before this, so a failed search changes nothing. Leaving the crowd first
  // frees the agent's own slot, so the warp works even with all 512 taken.
  RemoveFromCrowd(agent);
  agent.destination_.reset();
  agent.arrived_ = false;
  if (!AddToCrowd(agent, *point)) return false;
  agent.OwnTransform().SetPosition(*point);
  return true;
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
  if (!agent.destination_) return 0.0f;
  if (agent.IsOnMesh() && !agent.arrived_ && !agent.stopped_) {
    const dtCrowdAgent& a = *crowd_->getAgent(agent.crowdIndex_);
    if (a.targetState == DT_CROWDAGENT_TARGET_VALID) return PathLength(a);
  }
  // Without a valid crowd path, as when stopped, arrived or still waiting for one, the straight
  // distance stands in.
  return glm::distance(agent.OwnTransform().Position(), *agent.destination_);
}

Vector3 NavigationSystem::Velocity(const NavMeshAgent& agent) const {
  if (!agent.IsOnMesh()) return Vector3(0.0f);
  return AsVector(crowd_->getAgent(agent.crowdIndex_)->vel);
}

void NavigationSystem::ParametersChanged(NavMeshAgent& agent) {
  // An agent off the mesh needs no update, since AddToCrowd reads its values afresh.
  if (!agent.IsOnMesh()) return;
  const dtCrowdAgentParams params = ParamsOf(agent);
  crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavigationSystem::MoveAgents(float frameTime) {
  // With no time passed, as in a pause, transforms are left untouched.
  if (!crowd_ || !mesh_ || frameTime <= 0.0f) return;
  crowd_->update(frameTime, nullptr);
  for (NavMeshAgent* agent : agents_) {
    if (agent->IsOnMesh()) Follow(*agent, frameTime);
  }
}

void NavigationSystem::Follow(NavMeshAgent& agent, float frameTime) {
  const dtCrowdAgent& a = *crowd_->getAgent(agent.crowdIndex_);
  Transform& transform = agent.OwnTransform();
  transform.SetPosition(AsVector(a.npos));
  // The vertical part is dropped so that the object stays upright on slopes.
  const Vector3 heading(a.vel[0], 0.0f, a.vel[2]);
  if (glm::length(heading) > 1e-3f && agent.AngularSpeed() > 0.0f) {
    const Quaternion current = transform.Rotation();
    const Quaternion wanted = LookRotation(heading);
    // A quaternion and its negative are the same rotation, so the absolute value picks the shorter
    // turn; the cap at 1 keeps rounding from making acos return NaN.
    const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(current, wanted)))));
    const float turn = agent.AngularSpeed() * frameTime;
    // At 120 degrees per second a frame of 0.02 s allows 2.4 degrees, so a 90 degree turn blends
    // by about 0.027. Taking the wanted rotation when it is within reach also avoids dividing by a
    // zero angle.
    transform.SetRotation(angle <= turn ? wanted : RotationBlend(current, wanted, turn / angle));
  }
  const bool following = agent.destination_ && !agent.arrived_ && !agent.stopped_;
  // The path must be valid before its length is trusted. On arrival the destination is kept, and
  // arrived_ stops Proceed from asking for the last stretch.
  if (following && agent.StoppingDistance() > 0.0f && a.targetState == DT_CROWDAGENT_TARGET_VALID &&
      PathLength(a) <= agent.StoppingDistance()) {
    agent.arrived_ = true;
    crowd_->resetMoveTarget(agent.crowdIndex_);
  }
}

}  // namespace platform
