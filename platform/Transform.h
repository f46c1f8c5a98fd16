#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace platform {

// Pose of a scene object relative to its parent, and the object's place in the hierarchy.
// World values are composed from the chain of parents when asked for.
class Transform : public Component {
 public:
  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  void SetLocalRotation(const Quaternion& r) { localRotation_ = r; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }

  Vector3 Position() const;
  Quaternion Rotation() const;
  // World scale, ignoring the shear that rotated non-uniform parents would add.
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& r);

  Matrix4 LocalMatrix() const;
  Matrix4 WorldMatrix() const;

  Vector3 Forward() const;
  Vector3 Up() const;
  Vector3 Right() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  // Moves this transform under `parent` (null: the scene root), as its last child.
  // With keepWorldPose the world position, rotation and scale stay as they were; without it the
  // local values do. Activity of the subtree follows the new parent at once.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  bool IsChildOf(const Transform& ancestor) const;

  void DeclareFields(FieldVisitor& fields) override;

 private:
  friend class SceneObject;
  friend class Engine;
  void Detach();

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = IdentityRotation();
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace platform
