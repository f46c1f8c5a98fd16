#include "platform/core/DestructionQueue.h"

#include "platform/core/Time.h"

namespace platform {

void DestructionQueue::CountDown(float frameTime, std::int64_t frame) {
  for (std::size_t i = 0; i < delayed_.size();) {
    Delayed& d = delayed_[i];
    if (d.askedInFrame >= frame) {  // like a wait, it counts from the next frame on
      ++i;
      continue;
    }
    d.remaining -= frameTime;
    if (d.remaining <= Time::kTolerance) {
      due_.push_back(d.id);
      delayed_[i] = delayed_.back();
      delayed_.pop_back();
    } else {
      ++i;
    }
  }
}

void DestructionQueue::Clear() {
  due_.clear();
  next_ = 0;
  delayed_.clear();
}

}  // namespace platform
