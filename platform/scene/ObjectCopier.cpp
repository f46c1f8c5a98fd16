/*
 * Copies object trees in two phases. Copy() makes the objects and their components and records
 * each original with its copy; Finish() then copies the field values, when the pairs from every
 * Copy() call are known and a reference can be redirected to any of them. The roots stay inactive
 * in between and are switched on last. Field values travel through two parallel lists of field
 * references, one collected from the original and one from the copy, matched by index.
 */
#include "platform/scene/ObjectCopier.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

// Keeps the fields in the order they are declared; CopyFields relies on both sides giving the same
// order.
class FieldCollector final : public FieldVisitor {
 public:
  explicit FieldCollector(std::vector<std::pair<const char*, FieldRef>>& out) : out_(out) {}
  void Visit(const char* name, FieldRef field) override { out_.emplace_back(name, field); }

 private:
  std::vector<std::pair<const char*, FieldRef>>& out_;
};

// Compares originals only, so pairs with the same original count as equal and a stable sort keeps
// them in the order they were recorded.
bool ByOriginal(const std::pair<const Object*, Object*>& a, const std::pair<const Object*, Object*>& b) {
  return a.first < b.first;
}

}  // namespace

SceneObject& ObjectCopier::Copy(const SceneObject& original, Transform* parent) {
  // Listed first: the copy may be placed inside the original's own subtree.
  subtree_.clear();
  CollectSubtree(original, 0);

  SceneObject& root = engine_.CreateObject(original.Name(), parent);
  root.SetActive(false);  // held back until every field is in
  roots_.emplace_back(&root, original.ActiveSelf());
  // Set before the loop, which looks up the copy of each node's parent; a parent's index is
  // smaller than its children's, so that copy is there by then.
  subtree_[0].copy = &root;
  CopyObject(original, root);
  for (std::size_t i = 1; i < subtree_.size(); ++i) {
    Node& node = subtree_[i];
    SceneObject& copy = engine_.CreateObject(node.original->Name(), &subtree_[node.parent].copy->GetTransform());
    // A descendant can take its flag at once, since the inactive root above holds it back.
    copy.SetActive(node.original->ActiveSelf());
    node.copy = &copy;
    CopyObject(*node.original, copy);
  }
  return root;
}

// Depth first: a root A with children B and D, where B has a child C, is listed as A, B, C, D with
// parents 0, 0, 1, 0. The root's own parent index is not used.
void ObjectCopier::CollectSubtree(const SceneObject& object, std::size_t parent) {
  const std::size_t index = subtree_.size();
  subtree_.push_back(Node{&object, parent, nullptr});
  for (const Transform* child : object.GetTransform().Children()) CollectSubtree(child->Owner(), index);
}

void ObjectCopier::CopyObject(const SceneObject& original, SceneObject& copy) {
  copy.SetTag(original.Tag());
  copy.SetLayer(original.Layer());
  copy.GetTransform().CopyLocalPose(original.GetTransform());
  copies_.emplace_back(&original, &copy);
  copies_.emplace_back(&original.GetTransform(), &copy.GetTransform());
  for (const auto& component : original.Components()) {
    // A new object already has its Transform, posed and paired above; attaching another would give
    // it two.
    if (component.get() == &original.GetTransform()) continue;
    const ComponentRegistry::Entry* entry = EntryOf(typeid(*component));
    if (!entry) {
      Log::Error("Cannot copy " + component->TypeName() + " on '" + original.Name() +
                 "': its type is not registered.");
      // The copy goes on without this component. No pair is recorded, so references to it keep
      // pointing at the original.
      continue;
    }
    Component& made = copy.Attach(entry->make(), false);  // CopyValue names them
    copies_.emplace_back(component.get(), &made);
    components_.emplace_back(component.get(), &made);
  }
}

// Remembers the last lookup, a null result for an unregistered type included.
const ComponentRegistry::Entry* ObjectCopier::EntryOf(const std::type_info& type) {
  // Copied objects mostly carry the same kinds one after another; the registry hashes the name.
  if (!lastType_ || *lastType_ != type) {
    lastType_ = &type;
    lastEntry_ = ComponentRegistry::Instance().Find(type);
  }
  return lastEntry_;
}

// The search ends just past the last pair for `original`, and one step back reaches it: with pairs
// (p, a), (p, b), (q, c), looking up p stops at (q, c) and returns b. Null or an object that was
// not copied comes back as it is. Needs copies_ sorted.
Object* ObjectCopier::CopyOf(Object* original) const {
  // Sorted stably: of two copies of one original, the later one is found, as the later Copy().
  auto it = std::upper_bound(copies_.begin(), copies_.end(), std::pair<const Object*, Object*>(original, nullptr),
                             ByOriginal);
  if (it == copies_.begin() || (--it)->first != original) return original;
  return it->second;
}

// Depth 0 uses lists 0 and 1, depth 1 lists 2 and 3. The lists are cleared on each call, so a
// depth may be asked for again only when its earlier contents are done with.
std::pair<ObjectCopier::FieldList&, ObjectCopier::FieldList&> ObjectCopier::ListsAt(std::size_t depth) {
  while (fieldLists_.size() < 2 * depth + 2) fieldLists_.emplace_back();
  FieldList& from = fieldLists_[2 * depth];
  FieldList& to = fieldLists_[2 * depth + 1];
  from.clear();
  to.clear();
  return {from, to};
}

// `from` and `to` come from the same declaration, so they hold the same kind. A reference in the
// copy takes its field's name as it is set (list elements made here had none).
void ObjectCopier::CopyValue(const char* name, const FieldRef& from, FieldRef& to, std::size_t depth) {
  std::visit(
      [&](auto& dst) {
        using Kind = std::decay_t<decltype(dst)>;
        const Kind& src = std::get<Kind>(from.value);
        if constexpr (std::is_pointer_v<Kind>) {
          *dst = *src;
        } else if constexpr (std::is_same_v<Kind, EnumField>) {
          dst.set(dst.value, src.get(src.value));
        } else if constexpr (std::is_same_v<Kind, RefField>) {
          dst.assign(dst.ref, CopyOf(src.get(src.ref)));
          dst.setName(dst.ref, name);
        } else if constexpr (std::is_same_v<Kind, ListField>) {
          const std::size_t count = src.size(src.list);
          // Sized first, so that every element() call below refers to a slot that exists.
          dst.resize(dst.list, count);
          for (std::size_t i = 0; i < count; ++i) {
            FieldRef element = dst.element(dst.list, i);
            // Same depth, as an element needs no lists before it turns out to be a record. Record
            // elements then share the pair at depth + 1, one after another.
            CopyValue(name, src.element(src.list, i), element, depth);
          }
        } else {
          // The lists at `depth` are still being walked by the calling CopyFields, so a nested
          // record takes the next pair.
          auto [a, b] = ListsAt(depth + 1);
          FieldCollector collectA(a), collectB(b);
          src.declare(src.record, collectA);
          dst.declare(dst.record, collectB);
          CopyFields(a, b, depth + 1);
        }
      },
      to.value);
}

void ObjectCopier::CopyFields(const FieldList& from, const FieldList& to, std::size_t depth) {
  for (std::size_t i = 0; i < from.size(); ++i) {
    FieldRef target = to[i].second;
    CopyValue(to[i].first, from[i].second, target, depth);
  }
}

void ObjectCopier::Finish() {
  // CopyOf searches by halves, so this has to come before the first field is copied.
  std::stable_sort(copies_.begin(), copies_.end(), ByOriginal);
  for (const auto& [from, to] : components_) {
    auto [a, b] = ListsAt(0);
    FieldCollector collectA(a), collectB(b);
    // The declaration serves reading as well as writing; the original is only read.
    const_cast<Component*>(from)->DeclareFields(collectA);
    to->DeclareFields(collectB);
    CopyFields(a, b, 0);
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(from)) {
      // The copy was made from the registry entry for the original's type, so the cast needs no
      // second check.
      static_cast<Behaviour*>(to)->SetEnabled(behaviour->Enabled());
    }
  }
  // Last, because switching a root on can run creation hooks, which may read any copied field.
  for (const auto& [root, active] : roots_) root->SetActive(active);
  // Pairs do not carry over: after this, a further Copy() and Finish() would no longer redirect
  // references to the copies made here.
  copies_.clear();
  components_.clear();
  roots_.clear();
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
  ObjectCopier copier(original.EngineRef());
  SceneObject& copy = copier.Copy(original, parent);
  copier.Finish();
  return copy;
}

}  // namespace platform
