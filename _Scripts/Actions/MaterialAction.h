#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

// Replaces the first material of `_renderer` with `_newMaterial`; the others stay.
class MaterialAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  platform::Ref<platform::MeshRenderer> _renderer;
  platform::Ref<platform::Material> _newMaterial;
};
