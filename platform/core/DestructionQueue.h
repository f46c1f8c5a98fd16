#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// Owns the destructions asked for and not yet carried out, by id: due now or after scaled seconds.
// Relies on the scene lifecycle to carry them out.
class DestructionQueue {
 public:
  // Due at the end of the current pass.
  void Add(ObjectId id) { due_.push_back(id); }
  // Due once `delay` seconds of scaled time have passed, counted from the frame after `frame`,
  // as a wait begun then would count them.
  void AddDelayed(ObjectId id, float delay, std::int64_t frame) { delayed_.push_back(Delayed{id, delay, frame}); }
  // Counts this frame's scaled time off the delays; the ones run out fall due.
  void CountDown(float frameTime, std::int64_t frame);
  // Hands every due id to `destroy`, also those its destructions ask for meanwhile. A call from
  // inside `destroy` goes on from where the outer one is, which then finds nothing left.
  template <class Destroy>
  void CarryOut(Destroy destroy) {
    const bool outermost = next_ == 0;
    // By index and by copy: a destruction may add to the list and make it grow.
    while (next_ < due_.size()) {
      const ObjectId id = due_[next_++];
      destroy(id);
    }
    if (!outermost) return;
    due_.clear();
    next_ = 0;
  }
  void Clear();

 private:
  struct Delayed {
    ObjectId id;
    float remaining;
    std::int64_t askedInFrame;  // the frame count when asked (the last frame's, between frames)
  };

  std::vector<ObjectId> due_;
  std::size_t next_ = 0;  // the first id of due_ not yet handed out
  std::vector<Delayed> delayed_;
};

}  // namespace platform
