/*
 * Filters what enters the object's trigger volume by a tag set in the scene data and passes
 * matches on as an event; the reaction is left to the subscribers.
 */
#include "NPC/Monsters/LightHitController.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<LightHitController> registration("LightHitController");

void LightHitController::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_lightTag", _lightTag);
}

void LightHitController::OnTriggerVolumeEnter(platform::Collider& other) {
  if (!other.Owner().CompareTag(_lightTag)) return;
  // Posted before the raise, so the trace shows the hit ahead of anything the subscribers post.
  platform::Trace::Post("monster hit by light", this);
  HitByLightEvent.Raise();
}
