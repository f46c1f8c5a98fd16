#pragma once

#include <optional>

#include "platform/core/MathTypes.h"
#include "platform/core/SceneObject.h"

namespace platform {

class Collider;

// Whether a query meets trigger volumes.
enum class TriggerHits {
  Setting,  // as Physics::RaysHitTriggers() says
  Count,
  Ignore,
};

// The nearest collider along a ray. The pointers are those of the moment of the query.
struct RayHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's own scene object (not a parent, not its body's)
  Vector3 point{0.0f};
  float distance = 0.0f;
};

// Queries and settings of the current engine's physics.
class Physics {
 public:
  // The nearest collider that the ray from `origin` along `direction` (any length but zero) meets
  // within `maxDistance`, among those on the layers of `layers`. A collider that holds the origin
  // is not met. Queries see the scene as it is at the call: colliders switched on or off and
  // objects moved by code count at once, while moves asked of rigid bodies wait for their step.
  static std::optional<RayHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       LayerMask layers = kAllLayers, TriggerHits triggers = TriggerHits::Setting);

  // The project setting that queries follow by default: whether they meet trigger volumes (true
  // unless changed).
  static bool RaysHitTriggers();
  static void SetRaysHitTriggers(bool hit);
};

}  // namespace platform
