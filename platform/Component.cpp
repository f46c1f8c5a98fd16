/*
 * Lets a component reach its owner's transform and name its own type, and keeps the engine
 * informed when a behaviour is switched on or off.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/TypeName.h"

namespace platform {

Transform& Component::OwnTransform() const { return owner_->GetTransform(); }

std::string Component::TypeName() const { return Demangle(typeid(*this)); }

void Component::DeclareFields(FieldVisitor&) {}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The engine hears only of real changes, and only once the behaviour is created; before that, or
  // with no engine, the flag alone is kept.
  if (Engine* engine = Engine::CurrentOrNull(); engine && IsCreated()) engine->RefreshComponent(*this);
}

}  // namespace platform
