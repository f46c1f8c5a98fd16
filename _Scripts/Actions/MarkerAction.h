#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Shows a world marker on `_target`, visible at any distance (`_disable` false), or hides the
// target's marker (`_disable` true). It has no instant form.
class MarkerAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void Play() override;

 private:
  bool _disable = false;
  platform::Ref<platform::Transform> _target;
};
