/*
 * Starts one scale tween and chains the removal to its completion, so nothing vanishes before
 * `_animTime` has run.
 */
#include "ScaleAnimation.h"

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

static const platform::RegisterComponent<ScaleAnimation> registration("ScaleAnimation");

void ScaleAnimation::DeclareFields(platform::FieldVisitor& f) {
  platform::Script::DeclareFields(f);
  f("_animTime", _animTime);
  f("_endScale", _endScale);
}

void ScaleAnimation::OnFirstFrame() {
  platform::Tweens::LocalScale(Owner().GetTransform(), _endScale, _animTime).OnComplete(*this, [this] { Vanish(); });
}

void ScaleAnimation::Vanish() {
  platform::SceneObject& object = Owner();
  // Hides the object for the second that passes before it is destroyed.
  object.SetActive(false);
  object.EngineRef().Destroy(object, 1.0f);
}
