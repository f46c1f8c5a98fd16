#pragma once

#include "platform/behaviour/ActionTask.h"
#include "platform/behaviour/Shared.h"

// Starts the capture of the player towards the look point and succeeds in the same tick; the
// player ignores it while a capture runs. Without a look point it fails with an error line.
class CapturePlayer : public platform::ActionTask {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  platform::TaskStatus OnTick() override;
  void OnReset() override { cameraLookPoint.Clear(); }

 private:
  platform::Shared<platform::Ref<platform::Transform>> cameraLookPoint;
};
