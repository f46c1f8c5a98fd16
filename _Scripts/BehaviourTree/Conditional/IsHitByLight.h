#pragma once

#include <cstdint>

#include "platform/behaviour/ConditionalTask.h"
#include "platform/core/Ref.h"

class LightHitController;

// Succeeds while the monster has just been hit by light: in the frame of the hit and the next.
// Every finished evaluation clears the hit, so a hit is answered up to the first one that ends.
class IsHitByLight : public platform::ConditionalTask {
 public:
  ~IsHitByLight() override;

  void OnAwake() override;
  platform::TaskStatus OnTick() override;
  void OnEnd() override { _damageFrame = kNoHit; }

 private:
  static constexpr std::int64_t kNoHit = -666;

  LightHitController* LightController();
  void OnHit();

  std::int64_t _damageFrame = kNoHit;
  platform::Ref<LightHitController> _lightHitController;
  // The light-hit component that OnHit is subscribed to: one subscription for the task's life,
  // however often its tree awakens it, ended with the task.
  platform::Ref<LightHitController> subscribedTo_;
};
