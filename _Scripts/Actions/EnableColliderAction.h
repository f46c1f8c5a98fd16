#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

// Switches a collider on (`_disable` false) or off (`_disable` true).
class EnableColliderAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  bool _disable = false;
  platform::Ref<platform::Collider> _collider;
};
