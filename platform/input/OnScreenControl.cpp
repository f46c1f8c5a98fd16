/*
 * Ties an on-screen control's binding text to a key or an axis and keeps the control registered
 * with the engine's input between Created and Destroyed. Changes to the control are held as
 * pending until Latch moves them into the state that queries read, so answers stay the same
 * between two latches.
 */
#include "platform/input/OnScreenControl.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

const RegisterComponent<OnScreenControl> registration("OnScreenControl");

}  // namespace

void OnScreenControl::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("binding", binding_);
}

bool OnScreenControl::SetBinding(std::string_view name) {
  binding_ = name;
  return Resolve();
}

// A name that matches neither table clears the earlier binding, so after a failed SetBinding the
// old key or axis no longer answers.
bool OnScreenControl::Resolve() {
  if (const auto key = KeyFromName(binding_)) {
    bound_ = *key;
  } else if (const auto axis = InputAxisFromName(binding_)) {
    bound_ = *axis;
  } else {
    bound_ = std::monostate{};
    return false;
  }
  return true;
}

std::optional<Key> OnScreenControl::BoundKey() const {
  const Key* key = std::get_if<Key>(&bound_);
  return key ? std::optional<Key>(*key) : std::nullopt;
}

std::optional<InputAxis> OnScreenControl::BoundAxis() const {
  const InputAxis* axis = std::get_if<InputAxis>(&bound_);
  return axis ? std::optional<InputAxis>(*axis) : std::nullopt;
}

void OnScreenControl::Created() {
  if (!Resolve() && !binding_.empty()) {
    Log::Error("On-screen control on '" + Owner().Name() + "': \"" + binding_ +
               "\" names no key or axis; the control answers for nothing.");
  }
  input_ = &Owner().EngineRef().System<Input>();
  input_->AddControl(*this);
}

void OnScreenControl::Destroyed() {
  // The pointer is null unless Created has run, and clearing it afterwards keeps a repeated call
  // from removing the control twice.
  if (input_) input_->RemoveControl(*this);
  input_ = nullptr;
}

void OnScreenControl::Latch() {
  button_.Latch();
  value_ = pendingValue_;
}

}  // namespace platform
