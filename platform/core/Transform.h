#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace platform {

// Pose of a scene object relative to its parent, and the object's place in the hierarchy.
// World values are composed from the chain of parents when asked for.
class Transform : public Component {
 public:
  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(const Quaternion& r) {
    localRotation_ = r;
    Touch();
  }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }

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

  // Takes another transform's local position, rotation and scale, as field writes do (not counted
  // by ChangeStamp): for a copy that is not yet part of the running scene.
  void CopyLocalPose(const Transform& from) {
    localPosition_ = from.localPosition_;
    localRotation_ = from.localRotation_;
    localScale_ = from.localScale_;
  }

  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  // Moves this transform under `parent` (null: the scene root), as its last child.
  // With keepWorldPose the world position, rotation and scale stay as they were; without it the
  // local values do. Activity of the subtree follows the new parent at once.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  bool IsChildOf(const Transform& ancestor) const;

  void DeclareFields(FieldVisitor& fields) override;

  // A counter that every change of any transform's pose or parent advances. Lets a follower (the
  // physics) skip objects that did not move: ChangedSince tells whether this world pose may
  // differ from when `stamp` was read. Field writes through DeclareFields are not counted.
  static std::uint64_t ChangeStamp() { return changeCounter_; }
  bool ChangedSince(std::uint64_t stamp) const;

 private:
  void Touch() { changed_ = ++changeCounter_; }
  static inline std::uint64_t changeCounter_ = 0;

  friend class SceneObject;
  friend class SceneLifecycle;  // places a new object and detaches a dying one
  void Detach();

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = IdentityRotation();
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t changed_ = 0;
};

}  // namespace platform
