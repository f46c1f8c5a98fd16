#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"

namespace platform {

class Engine;
class SceneLifecycle;

// Bit mask of layers 0..31.
using LayerMask = std::uint32_t;
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// A node of the scene: name, tag, layer, own active flag, a transform and an ordered list of
// components that it owns. Made and destroyed through the engine.
class SceneObject : public Object {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  Engine& EngineRef() const { return *engine_; }
  Transform& GetTransform() const { return transform_; }

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  bool InLayerMask(LayerMask mask) const { return (LayerBit(layer_) & mask) != 0; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // On first activation the components get their creation and enable hooks inside this call.
  void SetActive(bool active);

  // Adds a component; on an active object its creation and enable hooks run inside the call.
  // A kind limited to one per object that is already here is not added: an error line names it
  // and the one already here is returned. Its reference fields are named for MissingReference,
  // unless the caller sets every one of them itself with its name (a copier) and passes false.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    return static_cast<T&>(Attach(MakeComponent<T>(std::forward<A>(args)...)));
  }
  Component& Attach(std::unique_ptr<Component> component, bool nameReferenceFields = true);

  // Kinds (exact types) of which an object carries at most one; declared by their registration.
  static void LimitToOnePerObject(const std::type_info& kind);
  // The component of exactly that kind already here when the kind is limited to one, else null.
  Component* OnlyOneAllowed(const std::type_info& kind) const;

  const std::vector<ComponentPtr>& Components() const { return components_; }

  // First component of type T (or derived from it, or implementing it) on this object.
  template <class T>
  T* Find() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindAll(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // This object and its descendants, depth first, a parent before its children.
  template <class T>
  T* FindBelow(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = Find<T>()) return t;
    for (const Transform* child : transform_.Children()) {
      if (T* t = child->Owner().FindBelow<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindAllBelow(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    FindAll<T>(out);
    for (const Transform* child : transform_.Children()) child->Owner().FindAllBelow<T>(out, includeInactive);
  }

  bool IsDestroyRequested() const { return destroyRequested_; }

 private:
  friend class SceneLifecycle;  // its activity, destruction and place in the scene
  friend class Transform;

  Engine* engine_;
  SceneLifecycle* scene_ = nullptr;  // the scene it runs in; null when made outside one (a template's)
  // Held in place, one allocation less per object; first in the list and declared before it, so
  // it outlives the list. Mutable: a component of its own, changed through a const object as any
  // component is.
  mutable Transform transform_;
  std::vector<ComponentPtr> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  std::size_t storageIndex_ = 0;
};

}  // namespace platform
