#pragma once

namespace platform {

class Input;

// What feeds the engine's input: a window, or a scripted timeline for headless runs and tests.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called once per frame, at the start of the input phase: hands `input` what changed since the
  // previous call (Input::ChangeKey, SetRawAxis, SetControlPressed, SetControlValue), in the
  // order it happened. Those changes make up this frame's answers.
  virtual void Collect(Input& input) = 0;
};

}  // namespace platform
