#pragma once

#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace platform {

class SceneObject;
class Script;
class Transform;
class FieldVisitor;

// A part of a scene object, owned by it. The engine drives its lifecycle:
// creation (once, when its object is first active), activity changes, destruction.
class Component : public Object {
 public:
  Component() = default;

  SceneObject& Owner() const { return *owner_; }
  Transform& OwnTransform() const;

  // The component's type name, as registered for scene data and shown in log lines.
  std::string TypeName() const;

  // Declares the scene-set fields by their own names. Subclasses call their base first.
  virtual void DeclareFields(FieldVisitor& fields);
  // Checks the fields against each other once a scene file has set them; throws FieldError.
  virtual void CheckFields() const {}

  bool IsCreated() const { return created_; }
  bool IsDestroyRequested() const { return destroyRequested_; }
  // Created, enabled and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const { return activeAndEnabled_; }
  // This component as a script, or null; cheaper than a cast on the engine's per-object paths.
  Script* AsScript();

 protected:
  // Creation hook: once, before the first activity change; scene-set fields are in place.
  virtual void Created() {}
  // The component started (true) or stopped (false) being active and enabled.
  virtual void ActivityChanged(bool /*active*/) {}
  // Destruction hook, after the last activity change.
  virtual void Destroyed() {}
  // Whether the enabled flag takes part in activity (behaviours); plain components are always on.
  virtual bool EnabledFlag() const { return true; }

 private:
  friend class SceneObject;
  friend class SceneLifecycle;  // its lifecycle flags and hooks
  friend class Script;
  friend struct ComponentDeleter;

  SceneObject* owner_ = nullptr;
  bool isScript_ = false;
  bool heldInPlace_ = false;  // a member of its scene object, not a heap allocation of its own
  bool created_ = false;
  bool activeAndEnabled_ = false;
  bool destroyRequested_ = false;
  bool ending_ = false;     // its disable and destroy hooks have begun; still live and findable
  bool destroyed_ = false;  // gone from lookups; its references are dead
};

// Deletes a component, except the transform that its scene object holds in place.
struct ComponentDeleter {
  void operator()(Component* component) const;
};
using ComponentPtr = std::unique_ptr<Component, ComponentDeleter>;

// A component with an enabled flag.
class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  // Runs the enable or disable hooks at once when the change affects activity.
  void SetEnabled(bool enabled);

 protected:
  bool EnabledFlag() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace platform
