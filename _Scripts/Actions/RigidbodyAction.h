#pragma once

#include <vector>

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"

// Makes every body of `_rigs` kinematic (`_disable` true) or simulated (`_disable` false), in
// list order.
class RigidbodyAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  std::vector<platform::Ref<platform::RigidBody>> _rigs;
  bool _disable = false;
};
