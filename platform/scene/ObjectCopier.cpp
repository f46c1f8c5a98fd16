#include "platform/scene/ObjectCopier.h"

#include <type_traits>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

using Copies = std::unordered_map<const Object*, Object*>;

class FieldList final : public FieldVisitor {
 public:
  std::vector<FieldRef> fields;
  void Visit(const char*, FieldRef field) override { fields.push_back(field); }
};

void CopyFields(const FieldList& from, const FieldList& to, const Copies& copies);

// `from` and `to` come from the same declaration, so they hold the same kind.
void CopyValue(const FieldRef& from, FieldRef& to, const Copies& copies) {
  std::visit(
      [&](auto& dst) {
        using Kind = std::decay_t<decltype(dst)>;
        const Kind& src = std::get<Kind>(from.value);
        if constexpr (std::is_pointer_v<Kind>) {
          *dst = *src;
        } else if constexpr (std::is_same_v<Kind, EnumField>) {
          dst.set(dst.value, src.get(src.value));
        } else if constexpr (std::is_same_v<Kind, RefField>) {
          Object* target = src.get(src.ref);
          auto it = copies.find(target);
          dst.assign(dst.ref, it == copies.end() ? target : it->second);
        } else if constexpr (std::is_same_v<Kind, ListField>) {
          const std::size_t count = src.size(src.list);
          dst.resize(dst.list, count);
          for (std::size_t i = 0; i < count; ++i) {
            FieldRef element = dst.element(dst.list, i);
            CopyValue(src.element(src.list, i), element, copies);
          }
        } else {
          FieldList a, b;
          src.declare(src.record, a);
          dst.declare(dst.record, b);
          CopyFields(a, b, copies);
        }
      },
      to.value);
}

void CopyFields(const FieldList& from, const FieldList& to, const Copies& copies) {
  for (std::size_t i = 0; i < from.fields.size(); ++i) {
    FieldRef target = to.fields[i];
    CopyValue(from.fields[i], target, copies);
  }
}

void CollectSubtree(const SceneObject& object, std::vector<const SceneObject*>& out) {
  out.push_back(&object);
  for (const Transform* child : object.GetTransform().Children()) CollectSubtree(child->Owner(), out);
}

}  // namespace

SceneObject& ObjectCopier::Copy(const SceneObject& original, Transform* parent) {
  // Listed first: the copy may be placed inside the original's own subtree.
  std::vector<const SceneObject*> originals;
  CollectSubtree(original, originals);

  SceneObject& root = engine_.CreateObject(original.Name(), parent);
  root.SetActive(false);  // held back until every field is in
  roots_.emplace_back(&root, original.ActiveSelf());
  CopyObject(original, root);
  for (std::size_t i = 1; i < originals.size(); ++i) {
    const SceneObject& from = *originals[i];
    auto* parentCopy = static_cast<SceneObject*>(copies_.at(&from.GetTransform().Parent()->Owner()));
    SceneObject& copy = engine_.CreateObject(from.Name(), &parentCopy->GetTransform());
    copy.SetActive(from.ActiveSelf());
    CopyObject(from, copy);
  }
  return root;
}

void ObjectCopier::CopyObject(const SceneObject& original, SceneObject& copy) {
  copy.SetTag(original.Tag());
  copy.SetLayer(original.Layer());
  copies_[&original] = &copy;
  copies_[&original.GetTransform()] = &copy.GetTransform();
  components_.emplace_back(&original.GetTransform(), &copy.GetTransform());
  for (const auto& component : original.Components()) {
    if (component.get() == &original.GetTransform()) continue;
    const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(typeid(*component));
    if (!entry) {
      Log::Error("Cannot copy " + component->TypeName() + " on '" + original.Name() +
                 "': its type is not registered.");
      continue;
    }
    Component& made = copy.Attach(entry->make());
    copies_[component.get()] = &made;
    components_.emplace_back(component.get(), &made);
  }
}

void ObjectCopier::Finish() {
  for (const auto& [from, to] : components_) {
    FieldList a, b;
    // The declaration serves reading as well as writing; the original is only read.
    const_cast<Component*>(from)->DeclareFields(a);
    to->DeclareFields(b);
    CopyFields(a, b, copies_);
    NameReferenceFields(*to);
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(from)) {
      static_cast<Behaviour*>(to)->SetEnabled(behaviour->Enabled());
    }
  }
  for (const auto& [root, active] : roots_) root->SetActive(active);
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
