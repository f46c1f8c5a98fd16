/*
 * Gives game code static access to the physics world of whichever engine is current at the call.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

std::optional<RayHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       LayerMask layers, TriggerHits triggers) {
  PhysicsWorld& world = Engine::Current().System<PhysicsWorld>();
  // Settled here so the world gets a plain yes or no: Count and Ignore overrule the project
  // setting, each in its own direction.
  const bool hitTriggers = triggers == TriggerHits::Setting ? world.RaysHitTriggers() : triggers == TriggerHits::Count;
  return world.Raycast(RayQuery{origin, direction, maxDistance, layers, hitTriggers});
}

bool Physics::RaysHitTriggers() { return Engine::Current().System<PhysicsWorld>().RaysHitTriggers(); }

void Physics::SetRaysHitTriggers(bool hit) { Engine::Current().System<PhysicsWorld>().SetRaysHitTriggers(hit); }

}  // namespace platform
