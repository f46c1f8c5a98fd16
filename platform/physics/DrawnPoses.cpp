/*
 * Looks up the shift an object is drawn with and turns shifts into matrices.
 */
#include "platform/physics/DrawnPoses.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"

namespace platform {

// Rotates first, then translates, to agree with Apply.
Matrix4 PoseShift::Matrix() const { return glm::translate(Matrix4(1.0f), offset) * glm::mat4_cast(rotation); }

const PoseShift* DrawnPoses::ShiftOf(const Transform& transform) const {
  if (shifts_.empty()) return nullptr;
  // Climbing the parents in the outer loop makes the nearest body win, whatever order they were
  // added in.
  for (const Transform* t = &transform; t; t = t->Parent()) {
    for (const Shifted& shifted : shifts_) {
      if (shifted.body == t) return &shifted.shift;
    }
  }
  return nullptr;
}

}  // namespace platform
