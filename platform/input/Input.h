#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/ButtonState.h"
#include "platform/input/InputAxis.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

namespace platform {

class Engine;
class OnScreenControl;

// The engine's desktop input. In the input phase of each frame it takes the changes its source
// reports, and the ones pushed to it since the last frame, and fixes this frame's answers: every
// component sees the same answers all frame, and a change made during a frame shows in the next.
// It also keeps the scene's on-screen controls (see OnScreenControl) and latches them with the keys.
class Input : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Input;

  // A smoothed axis moves toward its raw value by at most this many units per second of real
  // time (it also moves on the start menu, at time scale 0): from 0 to a full 1 in a third of a
  // second. It reaches the raw value exactly and never passes it.
  static constexpr float kAxisSmoothingRate = 3.0f;

  explicit Input(Engine& engine);

  // The input of the current engine.
  static Input& Current();

  // --- This frame's answers. ---
  bool WentDown(Key key) const { return keys_[Index(key)].WentDown(); }
  bool Released(Key key) const { return keys_[Index(key)].Released(); }
  bool Held(Key key) const { return keys_[Index(key)].Held(); }
  float Value(InputAxis axis) const { return smoothed_[Index(axis)]; }
  float RawValue(InputAxis axis) const { return raw_[Index(axis)]; }

  // The same, for the current engine, as game code asks.
  static bool KeyWentDown(Key key) { return Current().WentDown(key); }
  static bool KeyReleased(Key key) { return Current().Released(key); }
  static bool KeyHeld(Key key) { return Current().Held(key); }
  static float Axis(InputAxis axis) { return Current().Value(axis); }
  static float AxisRaw(InputAxis axis) { return Current().RawValue(axis); }

  // --- Feeding: each change counts from the next input phase (this one, when made by the source). ---
  // Replaces the source (none: only pushed changes count).
  void SetSource(std::unique_ptr<InputSource> source);
  void ChangeKey(Key key, bool down) { keys_[Index(key)].Change(down); }
  // The raw value holds until it is set again.
  void SetRawAxis(InputAxis axis, float value) { pendingRaw_[Index(axis)] = value; }
  // Presses or releases every key-bound on-screen control whose scene object has this name.
  // A name that matches none is logged as an error.
  void SetControlPressed(std::string_view controlName, bool pressed);
  // Sets the value of every control of that name bound to `axis`; it holds until set again.
  void SetControlValue(std::string_view controlName, InputAxis axis, float value);

  // The created on-screen controls of the scene, in creation order, active or not.
  const std::vector<OnScreenControl*>& Controls() const { return controls_; }

  void OnPhase(EnginePhase phase) override;

 private:
  friend class OnScreenControl;

  template <class E>
  static std::size_t Index(E e) {
    return static_cast<std::size_t>(e);
  }
  void AddControl(OnScreenControl& control);
  void RemoveControl(OnScreenControl& control);
  void Latch();
  // Applies `change` to every control named `name` that `fits`; false when none is named so.
  template <class Fits, class Change>
  bool ForEachNamedControl(std::string_view name, Fits fits, Change change);

  Engine& engine_;
  std::unique_ptr<InputSource> source_;
  std::array<ButtonState, kKeyCount> keys_{};
  std::array<float, kInputAxisCount> pendingRaw_{};
  std::array<float, kInputAxisCount> raw_{};
  std::array<float, kInputAxisCount> smoothed_{};
  std::vector<OnScreenControl*> controls_;
};

}  // namespace platform
