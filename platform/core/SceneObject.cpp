#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name) : Object(std::move(name)), engine_(&engine) {
  auto transform = std::make_unique<Transform>();
  transform->owner_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->RefreshActivity(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.owner_ = this;
  NameReferenceFields(ref);
  components_.push_back(std::move(component));
  engine_->ComponentAdded(ref);
  return ref;
}

}  // namespace platform
