/*
 * Passes the ease for one tween on to the current engine's Tweens.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/Tweens.h"

namespace platform {

Tween Tween::SetEase(Ease ease) {
  if (Tweens* tweens = Tweens::OfCurrentEngine()) tweens->SetEase(index_, serial_, ease);
  return *this;
}

}  // namespace platform
