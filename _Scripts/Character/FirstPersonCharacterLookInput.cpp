/*
 * Reads two look axes each frame, passes each through Shape and hands the results to the walker as
 * yaw and pitch. This needs an _inputScale above 0: OnCreate reports a bad one once, and OnFrame
 * then leaves the view alone.
 */
#include "Character/FirstPersonCharacterLookInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<FirstPersonCharacterLookInput> registration("FirstPersonCharacterLookInput");

namespace {

constexpr float kMaxAxisMagnitude = 100.0f;
constexpr float kPitchLowerLimit = -80.0f;
constexpr float kPitchUpperLimit = 80.0f;

float LookAxis(platform::InputAxis axis) {
  return platform::Device::IsMobilePlatform() ? platform::TouchInput::Axis(axis) : platform::Input::AxisRaw(axis);
}

}  // namespace

void FirstPersonCharacterLookInput::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("invertLook", invertLook);
  f("mouseSensitivity", mouseSensitivity);
  f("_senseEase", _senseEase);
  f("_inputScale", _inputScale);
  f("_senseMulti", _senseMulti);
}

void FirstPersonCharacterLookInput::OnCreate() {
  _character.SetFieldName("_character");
  _character = Owner().Find<platform::FirstPersonWalker>();
  // The negated comparison refuses NaN along with 0 and negative values.
  if (!(_inputScale > 0.0f)) {
    platform::Log::Error("FirstPersonCharacterLookInput on '" + Owner().Name() +
                         "': field '_inputScale' must be greater than 0; looking around stays off");
  }
}

float FirstPersonCharacterLookInput::Shape(float axisValue) const {
  // With _inputScale 2, an axis of -6 gives n = 3; the curve's value at 3 times _senseMulti is
  // then negated and multiplied by 3. The upper bound for n would be 50 here.
  const float n = std::clamp(std::abs(axisValue) / _inputScale, 0.0f, kMaxAxisMagnitude / _inputScale);
  float s = _senseEase.Evaluate(n) * _senseMulti;
  // The curve is given magnitudes only, so the direction is put back afterwards.
  if (axisValue < 0.0f) s = -s;
  if (n > 1.0f) s *= n;
  return s;
}

void FirstPersonCharacterLookInput::OnFrame() {
  // The scale is tested again because Shape divides by it.
  if (!canLookAround || !(_inputScale > 0.0f)) return;
  const float x = LookAxis(platform::InputAxis::MouseX);
  const float y = LookAxis(platform::InputAxis::MouseY);
  const float yaw = Shape(x) * mouseSensitivity.x;
  float pitch = Shape(y) * mouseSensitivity.y;
  if (invertLook) pitch = -pitch;
  _character->AddYaw(yaw);
  _character->AddPitch(pitch, kPitchLowerLimit, kPitchUpperLimit);
}
