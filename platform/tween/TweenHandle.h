#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class Object;
class Tweens;

// What a tween and a sequence have in common: callbacks, time base, kill. A handle names one
// tween by slot and serial; it stays safe to use after the tween has ended (it then does nothing),
// also after its engine is gone. Setters return the handle so that calls chain.
template <class Self>
class TweenHandle {
 public:
  // From creation until the tween completes or is killed.
  bool IsActive() const;

  // Runs from the library's update when the tween reaches its end (a tween inside a sequence:
  // each time its slot on the timeline ends). Never after a kill. Replaces an earlier one.
  Self OnComplete(std::function<void()> callback);
  // The same, skipped when `owner` is no longer live at that moment. A callback that touches a
  // component names it as owner, so that it never runs on a destroyed one.
  Self OnComplete(const Object& owner, std::function<void()> callback);
  // Runs when the tween is killed: inside Kill, or from the update that finds its target's scene
  // object inactive or destroyed. A tween inside a sequence runs it when its sequence is killed.
  Self OnKill(std::function<void()> callback);
  Self OnKill(const Object& owner, std::function<void()> callback);

  // Counts real frame time instead of scaled time (default). A tween inside a sequence follows
  // its sequence's clock instead.
  Self SetRealTime(bool realTime = true);

  // Ends the tween where it stands: no jump to the end, no completion. Does nothing once it has
  // ended. A tween inside a sequence ends only with its sequence.
  void Kill();

 protected:
  TweenHandle() = default;
  TweenHandle(std::uint32_t index, std::uint64_t serial) : index_(index), serial_(serial) {}

  std::uint32_t index_ = 0;
  std::uint64_t serial_ = 0;  // 0: names no tween

 private:
  friend class Tweens;
  Self& Me() { return static_cast<Self&>(*this); }
  Self SetCallback(bool onKill, std::function<void()> callback, const Object* owner);
};

}  // namespace platform
