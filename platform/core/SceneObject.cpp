/*
 * Builds a scene object around its transform and lets components join it. Attach enforces the
 * kinds limited to one per object, takes ownership, then hands the component to SceneLifecycle,
 * which also hears of each change of the active flag. The set of limited kinds is shared by all
 * objects.
 */
#include "platform/core/SceneObject.h"

#include <typeindex>
#include <unordered_set>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLifecycle.h"
#include "platform/core/TypeName.h"

namespace platform {
namespace {

// Built on the first call, so a registration that runs during static initialization still finds a
// constructed set.
std::unordered_set<std::type_index>& OnePerObjectKinds() {
  static std::unordered_set<std::type_index> kinds;
  return kinds;
}

}  // namespace

SceneObject::SceneObject(Engine& engine, std::string name) : Object(std::move(name)), engine_(&engine) {
  transform_.owner_ = this;
  transform_.heldInPlace_ = true;
  components_.reserve(2);  // nearly every object carries one more than its transform
  components_.emplace_back(&transform_);
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  SceneLifecycle::HierarchyChanged(*this);
}

void SceneObject::LimitToOnePerObject(const std::type_info& kind) { OnePerObjectKinds().insert(kind); }

Component* SceneObject::OnlyOneAllowed(const std::type_info& kind) const {
  if (!OnePerObjectKinds().contains(kind)) return nullptr;
  for (const auto& c : components_) {
    // A component already destroyed but still listed does not block a new one.
    if (!c->destroyed_ && typeid(*c) == kind) return c.get();
  }
  return nullptr;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, bool nameReferenceFields) {
  if (Component* first = OnlyOneAllowed(typeid(*component))) {
    Log::Error("Object '" + Name() + "' already has a " + first->TypeName() + "; only one is allowed, so none is added.");
    return *first;
  }
  Component& ref = *component;
  ref.owner_ = this;
  if (nameReferenceFields) NameReferenceFields(ref);
  components_.emplace_back(component.release());
  // Comes last because creation hooks may run inside it and need the owner and the list entry.
  SceneLifecycle::Attached(ref);
  return ref;
}

}  // namespace platform
