#pragma once

namespace platform {

// One key or button: changes arrive at any time; Latch() fixes this frame's answers from the
// changes since the previous latch, so every reader sees the same answers all frame.
// A press and release between two latches reports both went-down and released, and not held;
// a release and press of a held key reports both and held. A press of a held key (a repeat) and
// a release of a free one change nothing.
class ButtonState {
 public:
  void Change(bool down);
  void Latch();

  bool WentDown() const { return wentDown_; }
  bool Released() const { return released_; }
  bool Held() const { return held_; }

 private:
  bool down_ = false;
  bool wentDownSinceLatch_ = false;
  bool releasedSinceLatch_ = false;
  bool wentDown_ = false;
  bool released_ = false;
  bool held_ = false;
};

}  // namespace platform
