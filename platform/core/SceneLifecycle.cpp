#include "platform/core/SceneLifecycle.h"

#include <algorithm>

#include "platform/core/HookGuard.h"
#include "platform/core/HookPasses.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"

namespace platform {

SceneLifecycle::SceneLifecycle(Engine& engine, HookPasses& passes, RoutineScheduler& routines)
    : engine_(engine), passes_(passes), routines_(routines) {}

SceneLifecycle::~SceneLifecycle() = default;

SceneObject& SceneLifecycle::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(engine_, std::move(name)));
  SceneObject& object = *objects_.back();
  object.scene_ = this;
  object.storageIndex_ = objects_.size() - 1;
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
  } else {
    roots_.push_back(&object);
  }
  RefreshActivity(object);
  return object;
}

std::vector<ObjectId> SceneLifecycle::RootIds() const {
  std::vector<ObjectId> ids;
  ids.reserve(roots_.size());
  for (const SceneObject* root : roots_) ids.push_back(root->Id());
  return ids;
}

SceneObject* SceneLifecycle::FindObject(ObjectId id) { return static_cast<SceneObject*>(Object::Find(id)); }

void SceneLifecycle::Start() {
  running_ = true;
  // By id: hooks may add roots or take some away, and one that carries out a destruction at once
  // frees what it destroyed.
  for (ObjectId id : RootIds()) {
    if (SceneObject* root = FindObject(id)) RefreshActivity(*root);
  }
}

void SceneLifecycle::TearDown() {
  const std::vector<ObjectId> roots = RootIds();  // by id, as in Start: a destroy hook may free one
  roots_.clear();  // so that each root's removal does not search the list
  tearingDown_ = true;
  for (ObjectId id : roots) {
    if (SceneObject* root = FindObject(id)) DestroyObjectNow(*root);
  }
  // Destroy hooks may have made new objects; they go with the scene too.
  while (!roots_.empty()) DestroyObjectNow(*roots_.back());
  tearingDown_ = false;
  running_ = false;
  destructions_.Clear();
}

void SceneLifecycle::HierarchyChanged(SceneObject& object) {
  if (object.scene_) object.scene_->RefreshActivity(object);
}

void SceneLifecycle::RootAdded(SceneObject& object) {
  if (object.scene_) object.scene_->roots_.push_back(&object);
}

void SceneLifecycle::RootRemoved(SceneObject& object) {
  if (!object.scene_) return;
  std::vector<SceneObject*>& roots = object.scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
}

void SceneLifecycle::Attached(Component& component) {
  SceneObject& owner = *component.owner_;
  if (owner.scene_ && owner.activeInHierarchy_) owner.scene_->RefreshComponent(component);
}

void SceneLifecycle::EnabledChanged(Component& component) {
  if (component.created_) component.owner_->scene_->RefreshComponent(component);
}

void SceneLifecycle::RefreshActivity(SceneObject& object) {
  const Transform* parent = object.transform_.parent_;
  Propagate(object, parent ? parent->Owner().activeInHierarchy_ : running_);
}

void SceneLifecycle::Propagate(SceneObject& object, bool parentActive) {
  const bool active = parentActive && object.activeSelf_ && !object.destroyed_;
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  if (!active) EndRoutinesOf(object);
  // Hooks may change the hierarchy, and one that carries out a destruction at once frees what it
  // destroyed: sizes are read again at every step, the object's liveness by its id, and a step
  // whose item left its place does not move on, so the next one is not skipped.
  const ObjectId id = object.Id();
  auto& components = object.components_;
  for (std::size_t i = 0; i < components.size();) {
    const Component* component = components[i].get();
    RefreshComponent(*components[i]);
    if (!Object::IsLive(id)) return;
    if (i < components.size() && components[i].get() == component) ++i;
  }
  auto& children = object.transform_.children_;
  for (std::size_t i = 0; i < children.size();) {
    const Transform* child = children[i];
    Propagate(children[i]->Owner(), object.activeInHierarchy_);
    if (!Object::IsLive(id)) return;
    if (i < children.size() && children[i] == child) ++i;
  }
}

void SceneLifecycle::RefreshComponent(Component& component) {
  if (component.destroyed_) return;
  SceneObject& owner = *component.owner_;
  if (owner.activeInHierarchy_ && !component.created_) {
    const ObjectId id = component.Id();
    component.created_ = true;
    if (Script* script = component.AsScript()) passes_.Enrol(*script);
    RunGuarded(component, "creation hook", [&] { component.Created(); });
    if (!Object::IsLive(id)) return;  // destroyed by its hook, freed if that was carried out at once
  }
  const bool active = component.created_ && owner.activeInHierarchy_ && component.EnabledFlag();
  if (active == component.activeAndEnabled_) return;
  component.activeAndEnabled_ = active;
  RunGuarded(component, active ? "enable hook" : "disable hook", [&] { component.ActivityChanged(active); });
}

void SceneLifecycle::EndRoutinesOf(SceneObject& object) {
  for (auto& c : object.components_) {
    if (Script* s = c->AsScript(); s && s->RunningRoutineCount() > 0) routines_.Stop(*s, 0);
  }
}

void SceneLifecycle::Destroy(SceneObject& object, float delay, std::int64_t frame) {
  if (object.destroyed_) return;
  if (delay > 0.0f) {
    destructions_.AddDelayed(object.Id(), delay, frame);
    return;
  }
  object.destroyRequested_ = true;
  destructions_.Add(object.Id());
}

void SceneLifecycle::Destroy(Component& component, float delay, std::int64_t frame) {
  if (component.destroyed_) return;
  if (&component == &component.owner_->transform_) {
    Log::Error("A transform is removed only with its scene object.");
    return;
  }
  if (delay > 0.0f) {
    destructions_.AddDelayed(component.Id(), delay, frame);
    return;
  }
  component.destroyRequested_ = true;
  destructions_.Add(component.Id());
}

void SceneLifecycle::DestroyPending() {
  destructions_.CarryOut([this](ObjectId id) { DestroyNow(id); });
}

void SceneLifecycle::CountDownDelayedDestructions(float frameTime, std::int64_t frame) {
  destructions_.CountDown(frameTime, frame);
}

void SceneLifecycle::DestroyNow(ObjectId id) {
  Object* target = Object::Find(id);
  if (!target) return;
  if (auto* object = dynamic_cast<SceneObject*>(target)) {
    DestroyObjectNow(*object);
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    DestroyComponentNow(*component);
  }
}

void SceneLifecycle::DestroyComponentNow(Component& component) {
  if (component.ending_) return;
  if (!EndComponent(component)) return;
  component.destroyed_ = true;
  auto& list = component.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
}

bool SceneLifecycle::EndComponent(Component& component) {
  const ObjectId id = component.Id();
  component.ending_ = true;
  component.destroyRequested_ = true;
  if (component.activeAndEnabled_) {
    component.activeAndEnabled_ = false;
    RunGuarded(component, "disable hook", [&] { component.ActivityChanged(false); });
    if (!Object::IsLive(id)) return false;  // its object's destruction was carried out meanwhile
  }
  Script* script = component.AsScript();
  if (script && component.created_) passes_.Withdraw(*script);
  if (component.created_) RunGuarded(component, "destroy hook", [&] { component.Destroyed(); });
  if (!Object::IsLive(id)) return false;  // its object's destruction was carried out meanwhile
  // Last, so that a routine either hook started ends too.
  if (script && script->RunningRoutineCount() > 0) routines_.Stop(*script, 0);
  return true;
}

void SceneLifecycle::EndComponentsOf(SceneObject& object) {
  for (std::size_t c = 0; c < object.components_.size(); ++c) {
    if (!object.components_[c]->ending_) EndComponent(*object.components_[c]);
  }
}

void SceneLifecycle::CollectDying(SceneObject& object, std::vector<SceneObject*>& dying) {
  if (!object.destroyed_) {
    object.destroyed_ = true;
    object.destroyRequested_ = true;
    dying.push_back(&object);
  }
  for (Transform* child : object.transform_.children_) CollectDying(child->Owner(), dying);
}

void SceneLifecycle::DestroyObjectNow(SceneObject& object) {
  if (object.destroyed_) return;
  // Every hook of the subtree runs while all of it is live and findable: the disable hooks
  // (parent first), then the destroy hooks; only then do its references die, all together.
  // Lent out, not shared: a destroy hook may flush destructions and come back in here.
  std::vector<SceneObject*> dying = std::move(spareDying_);
  dying.clear();
  CollectDying(object, dying);
  Propagate(object, false);
  // Objects that the hooks made or moved below it go too, with their own hooks: what comes under
  // an inactive parent is disabled at once, and is ended here like the rest.
  std::size_t ended = 0;
  do {
    for (; ended < dying.size(); ++ended) EndComponentsOf(*dying[ended]);
    CollectDying(object, dying);
  } while (ended < dying.size());
  for (SceneObject* o : dying) {
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      c->MarkDestroyed();
    }
  }
  for (SceneObject* o : dying) {
    const Transform* parent = o->transform_.parent_;
    if (!parent || !parent->Owner().destroyed_) o->transform_.Detach();  // also one moved out meanwhile
  }
  for (SceneObject* o : dying) ReleaseObject(*o);
  spareDying_ = std::move(dying);
}

void SceneLifecycle::ReleaseObject(SceneObject& object) {
  const std::size_t index = object.storageIndex_;
  std::swap(objects_[index], objects_.back());
  objects_[index]->storageIndex_ = index;
  objects_.pop_back();
}

}  // namespace platform
