/*
 * Derives a component's printable type name from its runtime type, spares the transform held in
 * place from deletion, and passes enabled changes on to the scene lifecycle.
 */
#include "platform/core/Component.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneLifecycle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeName.h"

namespace platform {

Transform& Component::OwnTransform() const { return owner_->GetTransform(); }

std::string Component::TypeName() const {
  std::string name = Demangle(typeid(*this));
  static const std::string anonymous = "(anonymous namespace)::";
  for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous)) name.erase(at, anonymous.size());
  return name;
}

void Component::DeclareFields(FieldVisitor&) {}

void ComponentDeleter::operator()(Component* component) const {
  if (!component->heldInPlace_) delete component;
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag changes first, so EnabledFlag already answers the new value when the lifecycle is
  // told.
  enabled_ = enabled;
  SceneLifecycle::EnabledChanged(*this);
}

}  // namespace platform
