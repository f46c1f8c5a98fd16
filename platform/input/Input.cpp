/*
 * Gathers key, axis and on-screen control changes as pending state and turns them into one frame's
 * answers during the Input phase. The source reports before the latch, so its changes count in the
 * same frame, while changes pushed after the latch wait for the next one.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/OnScreenControl.h"

namespace platform {

Input::Input(Engine& engine) : engine_(engine) {}

Input& Input::Current() { return Engine::Current().System<Input>(); }

void Input::SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }

// Names need not be unique, so the loop goes on after a match and changes every fitting control.
template <class Fits, class Change>
bool Input::ForEachNamedControl(std::string_view name, Fits fits, Change change) {
  bool found = false;
  for (OnScreenControl* control : controls_) {
    if (control->Owner().Name() != name || !fits(*control)) continue;
    change(*control);
    found = true;
  }
  return found;
}

void Input::SetControlPressed(std::string_view controlName, bool pressed) {
  const bool found = ForEachNamedControl(
      controlName, [](const OnScreenControl& c) { return c.BoundKey().has_value(); },
      [pressed](OnScreenControl& c) { c.SetPressed(pressed); });
  if (!found) Log::Error("Input: no on-screen control named '" + std::string(controlName) + "' is bound to a key.");
}

void Input::SetControlValue(std::string_view controlName, InputAxis axis, float value) {
  const bool found = ForEachNamedControl(
      controlName, [axis](const OnScreenControl& c) { return c.BoundAxis() == axis; },
      [value](OnScreenControl& c) { c.SetValue(value); });
  if (!found) {
    Log::Error("Input: no on-screen control named '" + std::string(controlName) + "' is bound to the axis \"" +
               std::string(InputAxisName(axis)) + "\".");
  }
}

void Input::AddControl(OnScreenControl& control) { controls_.push_back(&control); }

void Input::RemoveControl(OnScreenControl& control) {
  // The list holds plain pointers, so a control must be removed before it is destroyed. Erasing
  // keeps the others in creation order and does nothing for an unknown control.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

void Input::OnPhase(EnginePhase phase) {
  if (phase != EnginePhase::Input) return;
  if (source_) source_->Collect(*this);
  Latch();
}

void Input::Latch() {
  for (ButtonState& key : keys_) key.Latch();
  // With a frame of 0.1 s the step is 0.3, so an axis going from 0 to 1 passes 0.3, 0.6 and 0.9.
  // The remaining gap of 0.1 is then within the step, and the raw value is taken exactly instead
  // of being overshot.
  const float step = kAxisSmoothingRate * engine_.RealFrameTime();
  for (std::size_t i = 0; i < kInputAxisCount; ++i) {
    raw_[i] = pendingRaw_[i];
    const float gap = raw_[i] - smoothed_[i];
    smoothed_[i] = std::abs(gap) <= step ? raw_[i] : smoothed_[i] + std::copysign(step, gap);
  }
  for (OnScreenControl* control : controls_) control->Latch();
}

}  // namespace platform
