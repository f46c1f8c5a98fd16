#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Moves `_target` under `_parent` (the scene root when unset), keeping its world pose.
class ParentAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  platform::Ref<platform::Transform> _target;
  platform::Ref<platform::Transform> _parent;
};
