/*
 * Reads the look point from the tree's shared variable on each tick and hands it to the character,
 * whose own routine then plays out the capture.
 */
#include "BehaviourTree/Action/CapturePlayer.h"

#include "Character/Character.h"
#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Log.h"

static const platform::RegisterTask<CapturePlayer> registration("CapturePlayer", "My");

void CapturePlayer::DeclareFields(platform::FieldVisitor& f) { f("cameraLookPoint", cameraLookPoint); }

platform::TaskStatus CapturePlayer::OnTick() {
  const platform::Ref<platform::Transform>& lookPoint = cameraLookPoint.Get(*this);
  if (!lookPoint) {
    platform::Log::Error("CapturePlayer on '" + Owner().Name() + "': no camera look point to capture the player with.");
    return platform::TaskStatus::Failure;
  }
  // Needs a live Character, registered by its OnCreate.
  Character::Instance->OnCaptured(*lookPoint);
  return platform::TaskStatus::Success;
}
