#pragma once

#include "platform/behaviour/ActionTask.h"
#include "platform/behaviour/SharedComponent.h"

class SoundAction;

// Plays a sound step and succeeds at once, without waiting for it. Its step is the first
// SoundAction on the object that an object variable of the tree holds; without one it fails with
// an error line.
class PlaySound : public platform::ActionTask {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  platform::TaskStatus OnTick() override;
  void OnReset() override { SoundAction.Clear(); }

 private:
  platform::SharedComponent<::SoundAction> SoundAction;
};
