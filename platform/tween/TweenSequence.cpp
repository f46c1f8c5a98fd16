/*
 * Forwards each building call to the current engine's tween library with this handle's slot and
 * serial, and does nothing when there is no such library.
 */
#include "platform/tween/TweenSequence.h"

#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace platform {

TweenSequence TweenSequence::Append(const Tween& tween) {
  // With append set, the library ignores the 0 and takes the sequence's current length.
  if (Tweens* tweens = Tweens::OfCurrentEngine()) tweens->Place(*this, tween, 0.0f, true);
  return *this;
}

TweenSequence TweenSequence::Insert(float position, const Tween& tween) {
  if (Tweens* tweens = Tweens::OfCurrentEngine()) tweens->Place(*this, tween, position, false);
  return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) {
  if (Tweens* tweens = Tweens::OfCurrentEngine()) tweens->AppendInterval(index_, serial_, seconds);
  return *this;
}

TweenSequence TweenSequence::SetLoops(int count) {
  if (Tweens* tweens = Tweens::OfCurrentEngine()) tweens->SetLoops(index_, serial_, count);
  return *this;
}

}  // namespace platform
