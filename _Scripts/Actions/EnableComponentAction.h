#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"

// Switches a script component on (`_disable` false) or off (`_disable` true).
class EnableComponentAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  bool _disable = false;
  platform::Ref<platform::Script> _component;
};
