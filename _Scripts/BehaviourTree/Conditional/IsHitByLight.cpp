/*
 * Remembers the engine frame of the latest light hit, which arrives by event, and each tick judges
 * that hit by its age in frames.
 */
#include "BehaviourTree/Conditional/IsHitByLight.h"

#include "NPC/Monsters/LightHitController.h"
#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

static const platform::RegisterTask<IsHitByLight> registration("IsHitByLight", "My");

IsHitByLight::~IsHitByLight() {
  // The light-hit component may outlive the tree's tasks; it must not call a task that is gone.
  if (subscribedTo_) subscribedTo_->HitByLightEvent.Unsubscribe(this, &IsHitByLight::OnHit);
}

LightHitController* IsHitByLight::LightController() {
  // A failed lookup is not remembered, so the next call searches the object again.
  if (!_lightHitController) _lightHitController = FindComponent<LightHitController>();
  return _lightHitController.Get();
}

void IsHitByLight::OnAwake() {
  LightHitController* controller = LightController();
  if (!controller) {
    platform::Log::Error("IsHitByLight on '" + Owner().Name() + "': no LightHitController on the object.");
    return;
  }
  if (subscribedTo_) return;
  controller->HitByLightEvent.Subscribe(this, &IsHitByLight::OnHit);
  subscribedTo_ = controller;
}

void IsHitByLight::OnHit() { _damageFrame = Owner().EngineRef().FrameCount(); }

platform::TaskStatus IsHitByLight::OnTick() {
  const std::int64_t frame = Owner().EngineRef().FrameCount();
  // The extra frame catches a hit that lands after this tick: one in frame 100 still passes in 101
  // (100 >= 100) and fails in 102.
  return _damageFrame >= frame - 1 ? platform::TaskStatus::Success : platform::TaskStatus::Failure;
}
