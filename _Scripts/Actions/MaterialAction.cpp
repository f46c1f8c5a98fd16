/*
 * Swaps one entry in a renderer's material list. Play does it through PlayInstantly and then ends
 * the action, even when the swap was not possible.
 */
#include "Actions/MaterialAction.h"

#include <vector>

#include "Actions/StepReferences.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<MaterialAction> registration("MaterialAction");

void MaterialAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_renderer", _renderer);
  f("_newMaterial", _newMaterial);
}

void MaterialAction::Play() {
  MyAction::Play();
  PlayInstantly();
  CallEndEvent();
}

// The list is written back whole, as a renderer takes it.
void MaterialAction::PlayInstantly() {
  if (!HasReference(*this, _renderer) || !HasReference(*this, _newMaterial)) return;
  std::vector<platform::Ref<platform::Material>> materials = _renderer->Materials();
  // Index 0 is written below, so an empty list has to be turned away first.
  if (materials.empty()) {
    platform::Log::Error("MaterialAction on " + Owner().Name() + " finds no material on the renderer of " +
                         _renderer->Owner().Name() + ".");
    return;
  }
  // Only this entry of the local list changes; a list A, B goes back as the new material, B.
  materials[0] = platform::Ref<platform::Material>(_newMaterial.Get());
  _renderer->SetMaterials(std::move(materials));
}
