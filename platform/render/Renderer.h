#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace platform {

// Base of what draws its object: while disabled it is not drawn. Its materials are shared assets,
// one per part of its mesh, in order.
class Renderer : public Behaviour {
 public:
  // A copy: changing it changes nothing until it is written back whole.
  std::vector<Ref<Material>> Materials() const { return materials_; }
  void SetMaterials(std::vector<Ref<Material>> materials) { materials_ = std::move(materials); }
  std::size_t MaterialCount() const { return materials_.size(); }
  // The material of part i, or null when it is missing or was destroyed.
  const Material* MaterialAt(std::size_t i) const { return i < materials_.size() ? materials_[i].Get() : nullptr; }

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  Renderer() = default;
  void Created() override;
  void Destroyed() override;

 private:
  std::vector<Ref<Material>> materials_;
};

}  // namespace platform
