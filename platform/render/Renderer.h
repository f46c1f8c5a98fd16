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

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  Renderer() = default;

 private:
  std::vector<Ref<Material>> materials_;
};

}  // namespace platform
