/*
 * Maps a clamped fraction to progress; u runs from -1 to 0, so both curved shapes end exactly at
 * 1.
 */
#include "platform/core/Ease.h"

#include <algorithm>

namespace platform {

float Ease::Evaluate(float fraction) const {
  const float t = std::clamp(fraction, 0.0f, 1.0f);
  const float u = t - 1.0f;
  switch (shape_) {
    case Shape::Linear:
      return t;
    case Shape::OutQuad:
      return 1.0f - u * u;
    case Shape::BackOut:
      // With overshoot 1 and t 0.75, u is -0.25 and the result 1.03125, past the goal.
      return 1.0f + u * u * ((overshoot_ + 1.0f) * u + overshoot_);
  }
  return t;
}

}  // namespace platform
