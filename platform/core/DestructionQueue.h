#pragma once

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
  // Hands every due id to `destroy`, also those its destructions ask for meanwhile.
  template <class Destroy>
  void CarryOut(Destroy destroy) {
    while (!due_.empty()) {
      batch_.swap(due_);
      for (ObjectId id : batch_) destroy(id);
      batch_.clear();
    }
  }
  void Clear();

 private:
  struct Delayed {
    ObjectId id;
    float remaining;
    std::int64_t askedInFrame;  // the frame count when asked (the last frame's, between frames)
  };

  std::vector<ObjectId> due_;
  std::vector<ObjectId> batch_;
  std::vector<Delayed> delayed_;
};

}  // namespace platform
