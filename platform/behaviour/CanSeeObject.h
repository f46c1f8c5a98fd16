#pragma once

#include "platform/behaviour/ConditionalTask.h"
#include "platform/behaviour/Shared.h"
#include "platform/core/SceneObject.h"

namespace platform {

// Succeeds while the target is within `viewDistance` of the eye, inside the view cone of
// `viewAngle` degrees (its full width) around the object's forward, and no collider on
// `obstacleLayers` lies between the eye and the target (trigger volumes do not block).
class CanSeeObject : public ConditionalTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  TaskStatus OnTick() override;

 private:
  Shared<Ref<Transform>> target_;
  Shared<float> viewDistance_{10.0f};
  Shared<float> viewAngle_{90.0f};
  LayerMask obstacleLayers_ = kAllLayers;
  Vector3 eyeOffset_{0.0f};     // in the object's own space
  Vector3 targetOffset_{0.0f};  // added to the target's position
};

}  // namespace platform
