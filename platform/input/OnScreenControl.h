#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Component.h"
#include "platform/input/ButtonState.h"
#include "platform/input/InputAxis.h"
#include "platform/input/Key.h"

namespace platform {

class Input;

// An on-screen button or stick on an interface object, bound by name to a key ("E", "Space") or to
// an axis ("Horizontal"). The input source or a window sets its state; the engine's input latches
// it with the keys, and the touch-input kit answers for it only while it is enabled on an active
// object. A stick that drives two axes is two controls on one object.
class OnScreenControl : public Behaviour {
 public:
  void DeclareFields(FieldVisitor& fields) override;

  // Binds the control to the key or axis of that name. An unknown name (or none) binds it to
  // nothing and returns false.
  bool SetBinding(std::string_view name);
  std::optional<Key> BoundKey() const;
  std::optional<InputAxis> BoundAxis() const;

  // Counted from the next input phase (this one, when set by the input source).
  void SetPressed(bool pressed) { button_.Change(pressed); }
  // A stick's deflection along its axis; it holds until set again.
  void SetValue(float value) { pendingValue_ = value; }

  // This frame's state.
  bool WentDown() const { return button_.WentDown(); }
  bool Released() const { return button_.Released(); }
  bool Held() const { return button_.Held(); }
  float Value() const { return value_; }

 protected:
  // Resolves the scene-set binding (an unknown name is logged; an empty one means not bound yet)
  // and joins the engine's input.
  void Created() override;
  void Destroyed() override;

 private:
  friend class Input;
  void Latch();
  bool Resolve();

  std::string binding_;
  std::variant<std::monostate, Key, InputAxis> bound_;
  ButtonState button_;
  float pendingValue_ = 0.0f;
  float value_ = 0.0f;
  Input* input_ = nullptr;
};

}  // namespace platform
