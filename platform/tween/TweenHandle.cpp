/*
 * Carries out the calls that tweens and sequences share by passing the handle's index and serial
 * to the Tweens of the current engine. When there is none, IsActive is false and the other calls
 * change nothing. Setters return the handle, so calls can be chained.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/Tweens.h"

namespace platform {

template <class Self>
bool TweenHandle<Self>::IsActive() const {
  Tweens* tweens = Tweens::OfCurrentEngine();
  return tweens && tweens->Find(index_, serial_) != nullptr;
}

template <class Self>
Self TweenHandle<Self>::OnComplete(std::function<void()> callback) {
  return SetCallback(false, std::move(callback), nullptr);
}

template <class Self>
Self TweenHandle<Self>::OnComplete(const Object& owner, std::function<void()> callback) {
  return SetCallback(false, std::move(callback), &owner);
}

template <class Self>
Self TweenHandle<Self>::OnKill(std::function<void()> callback) {
  return SetCallback(true, std::move(callback), nullptr);
}

template <class Self>
Self TweenHandle<Self>::OnKill(const Object& owner, std::function<void()> callback) {
  return SetCallback(true, std::move(callback), &owner);
}

// The four public forms end here: `onKill` picks the callback to set, and a null `owner` means
// none was given.
template <class Self>
Self TweenHandle<Self>::SetCallback(bool onKill, std::function<void()> callback, const Object* owner) {
  if (Tweens* tweens = Tweens::OfCurrentEngine()) tweens->SetCallback(index_, serial_, onKill, std::move(callback), owner);
  return Me();
}

template <class Self>
Self TweenHandle<Self>::SetRealTime(bool realTime) {
  if (Tweens* tweens = Tweens::OfCurrentEngine()) tweens->SetRealTime(index_, serial_, realTime);
  return Me();
}

template <class Self>
void TweenHandle<Self>::Kill() {
  if (Tweens* tweens = Tweens::OfCurrentEngine()) tweens->Kill(index_, serial_);
}

// The member templates are defined only here, so each handle type needs such a line, or calls to
// its members do not link.
template class TweenHandle<Tween>;
template class TweenHandle<TweenSequence>;

}  // namespace platform
