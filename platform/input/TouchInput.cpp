/*
 * Answers key and axis queries from the desktop input and the on-screen controls together, looking
 * up the current engine's input on each call. For a key, either side being in the asked state is
 * enough; for an axis, a deflected control takes precedence over the desktop value.
 */
#include "platform/input/TouchInput.h"

#include "platform/input/Input.h"
#include "platform/input/OnScreenControl.h"

namespace platform {
namespace {

// Whether the keyboard key, or a counting control bound to it, is in the asked state.
bool KeyOrControl(Key key, bool (Input::*keyState)(Key) const, bool (OnScreenControl::*controlState)() const) {
  const Input& input = Input::Current();
  if ((input.*keyState)(key)) return true;
  for (const OnScreenControl* control : input.Controls()) {
    // BoundKey is an optional, so a control bound to an axis or to nothing compares unequal to any
    // key.
    if (control->IsActiveAndEnabled() && control->BoundKey() == key && (control->*controlState)()) return true;
  }
  return false;
}

}  // namespace

bool TouchInput::KeyWentDown(Key key) { return KeyOrControl(key, &Input::WentDown, &OnScreenControl::WentDown); }

bool TouchInput::KeyReleased(Key key) { return KeyOrControl(key, &Input::Released, &OnScreenControl::Released); }

bool TouchInput::KeyHeld(Key key) { return KeyOrControl(key, &Input::Held, &OnScreenControl::Held); }

float TouchInput::Axis(InputAxis axis) {
  const Input& input = Input::Current();
  for (const OnScreenControl* control : input.Controls()) {
    if (control->IsActiveAndEnabled() && control->BoundAxis() == axis && control->Value() != 0.0f) {
      return control->Value();
    }
  }
  return input.Value(axis);
}

}  // namespace platform
