#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Shows the interface block of the game's end. It has no instant form.
class FinalAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void Play() override;

 private:
  platform::Ref<platform::SceneObject> _finalBlockUI;
};
