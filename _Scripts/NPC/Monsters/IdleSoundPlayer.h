#pragma once

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

class SoundAction;

// Plays its sound step again and again: each frame the timer counts down by the scaled frame
// time, and once it is out a new random pause between `_delayLimits.x` and `.y` starts and the step
// plays. The timer starts at 0, so the first sound plays in the first frame, also on the paused menu.
class IdleSoundPlayer : public platform::Script {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnFrame() override;

 private:
  void ResetTimer();

  platform::Ref<SoundAction> _soundAction;
  platform::Vector2 _delayLimits{0.0f};
  float _delayTimer = 0.0f;
};
