#include "Highlights/Highlight.h"

#include "Character/Character.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<Highlight> registration("Highlight");

void Highlight::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_sqrRangeInvisibility", _sqrRangeInvisibility);
}

void Highlight::OnFirstFrame() { _playerTransform = &Character::Instance->Transform(); }

// At exactly the range the glow is hidden.
void Highlight::OnFrame() {
  platform::Renderer* renderer = Renderer();
  if (!renderer || !_playerTransform) return;
  const platform::Vector3 offset = OwnTransform().Position() - _playerTransform->Position();
  renderer->SetEnabled(glm::dot(offset, offset) > _sqrRangeInvisibility);
}

// Looked up again while it is gone: a glow may get its renderer later.
platform::Renderer* Highlight::Renderer() {
  if (!_renderer) _renderer = Owner().FindBelow<platform::Renderer>();
  if (!_renderer && !_reportedNoRenderer) {
    _reportedNoRenderer = true;
    platform::Log::Error("Highlight on " + Owner().Name() + " finds no renderer on its object or below it.");
  }
  return _renderer.Get();
}
