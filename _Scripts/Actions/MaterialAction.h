#pragma once

#include "Actions/MyAction.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"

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
