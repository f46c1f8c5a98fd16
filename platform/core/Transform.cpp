/*
 * Keeps each pose relative to the parent and works out world values on demand by walking up the
 * chain, caching none of them. World setters convert back into the parent's space. SetParent
 * relinks the tree and reports to SceneLifecycle, so that roots and activity follow.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLifecycle.h"
#include "platform/core/SceneObject.h"

namespace platform {

Matrix4 Transform::LocalMatrix() const {
  // A point is scaled first, then rotated, then moved: unrotated, with scale 2 and position x = 5,
  // local x = 1 lands at 7.
  Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_);
  m = m * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Matrix4 Transform::WorldMatrix() const {
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::Position() const {
  return parent_ ? Vector3(parent_->WorldMatrix() * Vector4(localPosition_, 1.0f)) : localPosition_;
}

Quaternion Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// Multiplies axis by axis and ignores rotations between the levels, so under a rotated, unevenly
// scaled parent it only approximates the true scale.
Vector3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? Vector3(glm::inverse(parent_->WorldMatrix()) * Vector4(p, 1.0f)) : p;
  Touch();
}

void Transform::SetRotation(const Quaternion& r) {
  // Normalizing keeps rounding errors from building up over repeated conversions.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * r) : r;
  Touch();
}

// An ancestor's change moves this transform without touching its stamp, so the whole chain is
// checked. A change exactly at `stamp` does not count.
bool Transform::ChangedSince(std::uint64_t stamp) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t->changed_ > stamp) return true;
  }
  return false;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0.0f, 0.0f, 1.0f); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0.0f, 1.0f, 0.0f); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1.0f, 0.0f, 0.0f); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(WorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(glm::inverse(WorldMatrix()) * Vector4(world, 1.0f));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::Detach() {
  if (!parent_) {
    SceneLifecycle::RootRemoved(Owner());
    return;
  }
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // IsChildOf also counts the transform itself, so this rejects self-parenting too.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("'" + Owner().Name() + "' is not put under '" + parent->Owner().Name() +
               "': that object is itself or lies below it, so the hierarchy would loop.");
    return;
  }

  // Read before detaching, while the old parent still defines the world pose.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();

  Detach();
  parent_ = parent;
  Touch();
  if (parent) {
    parent->children_.push_back(this);
  } else {
    SceneLifecycle::RootAdded(Owner());
  }

  if (keepWorldPose) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
    // World scale 6 under parent scale 2 gives local 3; an axis where the parent has zero gets 0
    // instead of a division by zero.
    localScale_ = Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                          parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                          parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f);
  }
  // Reported last, so hooks run by the activity change see the final parent and pose.
  SceneLifecycle::HierarchyChanged(Owner());
}

void Transform::DeclareFields(FieldVisitor& fields) {
  fields("localPosition", localPosition_);
  fields("localRotation", localRotation_);
  fields("localScale", localScale_);
}

}  // namespace platform
