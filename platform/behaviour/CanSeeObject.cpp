/*
 * Tests sight from cheap to costly: distance first, then view angle, then a raycast. Any failed
 * step answers Failure at once, as does an unset target.
 */
#include "platform/behaviour/CanSeeObject.h"

#include "platform/behaviour/TaskRegistry.h"
#include "platform/physics/Physics.h"

namespace platform {

static const RegisterTask<CanSeeObject> registration("CanSeeObject", "Perception");

void CanSeeObject::DeclareFields(FieldVisitor& fields) {
  fields("target", target_);
  fields("viewDistance", viewDistance_);
  fields("viewAngle", viewAngle_);
  fields("obstacleLayers", obstacleLayers_);
  fields("eyeOffset", eyeOffset_);
  fields("targetOffset", targetOffset_);
}

TaskStatus CanSeeObject::OnTick() {
  const Ref<Transform>& target = target_.Get(*this);
  if (!target) return TaskStatus::Failure;
  const Transform& own = Owner().GetTransform();
  // The offset turns with the object but is not scaled by it.
  const Vector3 eye = own.Position() + own.Rotation() * eyeOffset_;
  const Vector3 toTarget = target->Position() + targetOffset_ - eye;
  const float distance = glm::length(toTarget);
  if (distance > viewDistance_.Get(*this)) return TaskStatus::Failure;
  // Leaves before the division below, which needs a nonzero distance.
  if (distance < 1e-4f) return TaskStatus::Success;
  const float cosine = glm::dot(own.Forward(), toTarget / distance);
  // A larger cosine means a smaller angle: a viewAngle of 90 allows 45 degrees either side, so the
  // cosine must reach about 0.707.
  if (cosine < std::cos(glm::radians(viewAngle_.Get(*this) * 0.5f))) return TaskStatus::Failure;
  const auto hit = Physics::Raycast(eye, toTarget, distance, obstacleLayers_, TriggerHits::Ignore);
  // The ray can end on the target's own collider or one of its children, which counts as seeing
  // it.
  const bool blocked = hit && !hit->object->GetTransform().IsChildOf(*target) && &hit->object->GetTransform() != &*target;
  return blocked ? TaskStatus::Failure : TaskStatus::Success;
}

}  // namespace platform
