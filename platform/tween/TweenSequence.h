#pragma once

#include "platform/tween/TweenHandle.h"

namespace platform {

class Tween;

// Handle of a timeline of tweens, made by Tweens::NewSequence. It plays from the library's first
// update after it was made, with no delay; its length is the end of its last item. It can be
// built only until it starts playing, and takes only tweens that have not started on their own
// and belong to no other sequence; anything else is refused with an error line.
class TweenSequence : public TweenHandle<TweenSequence> {
 public:
  TweenSequence() = default;

  // Places the tween at the current end of the timeline.
  TweenSequence Append(const Tween& tween);
  // Places the tween at `position` seconds from the start (0 or less: at the start); items
  // already there keep their place and begin before it.
  TweenSequence Insert(float position, const Tween& tween);
  // Lengthens the timeline by `seconds` of nothing (0 or less: not at all).
  TweenSequence AppendInterval(float seconds);
  // Plays the timeline `count` times (any negative count: endlessly; 0 counts as 1), each time
  // again from its start, every tween taking its start value anew. An endless one never completes.
  TweenSequence SetLoops(int count);

 private:
  friend class Tweens;
  using TweenHandle::TweenHandle;
};

}  // namespace platform
