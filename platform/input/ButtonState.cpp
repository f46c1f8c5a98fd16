/*
 * Collects presses and releases as they arrive, then publishes them at each latch and starts
 * collecting afresh.
 */
#include "platform/input/ButtonState.h"

namespace platform {

void ButtonState::Change(bool down) {
  if (down == down_) return;
  down_ = down;
  (down ? wentDownSinceLatch_ : releasedSinceLatch_) = true;
}

void ButtonState::Latch() {
  wentDown_ = wentDownSinceLatch_;
  released_ = releasedSinceLatch_;
  held_ = down_;
  wentDownSinceLatch_ = false;
  releasedSinceLatch_ = false;
}

}  // namespace platform
