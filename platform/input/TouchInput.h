#pragma once

#include "platform/input/InputAxis.h"
#include "platform/input/Key.h"

namespace platform {

// The touch-input kit: answers key and axis queries for the on-screen controls and the keyboard
// alike, from the current engine's input. Only controls enabled on active objects count.
class TouchInput {
 public:
  // The keyboard key, or an on-screen control bound to it, went down this frame.
  static bool KeyWentDown(Key key);
  static bool KeyReleased(Key key);
  static bool KeyHeld(Key key);
  // The value of the first counting control bound to the axis (in creation order) whose value is
  // not zero; otherwise the desktop input's smoothed axis.
  static float Axis(InputAxis axis);
};

}  // namespace platform
