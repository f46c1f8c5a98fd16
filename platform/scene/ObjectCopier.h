#pragma once

#include <cstddef>
#include <deque>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class Engine;
class Object;
class Transform;

// Copies scene objects with their children and components into the engine's scene, through the
// components' field declarations. A reference to an object or component inside what was copied
// points at its copy; any other reference (an asset, an object elsewhere) is kept.
// Use: Copy() each original, then Finish(). Nothing of a copy is active before Finish(), so
// every field is in place before the first creation hook.
class ObjectCopier {
 public:
  explicit ObjectCopier(Engine& engine) : engine_(engine) {}

  // A copy of `original` and its subtree as the last child of `parent` (the scene root when
  // null), with the original's local pose, tag, layer and active flags.
  SceneObject& Copy(const SceneObject& original, Transform* parent);
  // Copies the fields and enabled flags, then switches each copied root to its original's active
  // flag: an active copy under an active parent in a running scene is created inside this call.
  void Finish();

 private:
  struct Node {
    const SceneObject* original;
    std::size_t parent;  // index in subtree_ of the parent's node
    SceneObject* copy;
  };
  using FieldList = std::vector<std::pair<const char*, FieldRef>>;  // declared names and fields

  void CollectSubtree(const SceneObject& object, std::size_t parent);
  void CopyObject(const SceneObject& original, SceneObject& copy);
  const ComponentRegistry::Entry* EntryOf(const std::type_info& type);
  Object* CopyOf(Object* original) const;
  void CopyFields(const FieldList& from, const FieldList& to, std::size_t depth);
  void CopyValue(const char* name, const FieldRef& from, FieldRef& to, std::size_t depth);
  // Two reused lists per nesting depth; a deque, so deeper ones never move the outer ones.
  std::pair<FieldList&, FieldList&> ListsAt(std::size_t depth);

  Engine& engine_;
  std::vector<Node> subtree_;  // of the original being copied, a parent before its children
  std::vector<std::pair<const Object*, Object*>> copies_;  // sorted by original in Finish
  std::vector<std::pair<const Component*, Component*>> components_;
  std::vector<std::pair<SceneObject*, bool>> roots_;  // with the original's active flag
  std::deque<FieldList> fieldLists_;
  const std::type_info* lastType_ = nullptr;
  const ComponentRegistry::Entry* lastEntry_ = nullptr;
};

// A copy of `original` (its children and components with their fields) under `parent`, made and
// created at once: its creation hooks have run when this returns, if it is active in a running
// scene.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);

}  // namespace platform
