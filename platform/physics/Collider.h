#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace platform {

class PhysicsWorld;
class TriggerTracker;
struct ColliderEntry;

// The space a scene object takes up for the physics: collisions, ray casts and trigger volumes.
// It takes part only while created, enabled and on an active object; its layer is its scene
// object's layer. The shape sits at `Center` in the object's local space and follows the object's
// world pose and scale. A collider on the same object as a rigid body is that body's shape (the
// first solid one in component order); every other collider follows its transform.
class Collider : public Behaviour {
 public:
  enum class ShapeKind { Box, Sphere, Capsule };
  // The shape before the object's scale: box (width, height, depth); sphere (radius, -, -);
  // capsule upright along local y (radius, total height including the caps, -).
  struct Shape {
    ShapeKind kind;
    Vector3 dimensions;
  };

  ~Collider() override;

  // A trigger volume reports what enters and leaves it and stops nothing.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);

  virtual Shape GetShape() const = 0;
  // Whether it takes part in the physics now (created, enabled, on an active object).
  bool TakesPart() const { return serial_ != 0; }

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  Collider() = default;
  void ActivityChanged(bool active) override;
  // Subclasses call this after a change of their dimensions.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class TriggerTracker;

  bool trigger_ = false;
  Vector3 center_{0.0f};
  // Set while it takes part; a new serial each time it starts, so a notification prepared for an
  // earlier stint can tell that it is stale.
  std::uint64_t serial_ = 0;
  ColliderEntry* entry_ = nullptr;
};

}  // namespace platform
