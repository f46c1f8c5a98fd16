#pragma once

#include "platform/core/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

// Handle of one tween of a transform value, made by Tweens::LocalMove and its siblings.
class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;

  // Out-quad unless set.
  Tween SetEase(Ease ease);

 private:
  friend class Tweens;
  using TweenHandle::TweenHandle;
};

}  // namespace platform
