#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

// The glow of an object: its renderer shows only while the player is farther away than the
// range, so the glow leads the player to the object and fades out once it is close.
class Highlight : public platform::Script {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The first renderer on this object or below it; null, with one error line, when there is none.
  platform::Renderer* Renderer();

  float _sqrRangeInvisibility = 25.0f;
  platform::Ref<platform::Renderer> _renderer;
  platform::Ref<platform::Transform> _playerTransform;
  bool _reportedNoRenderer = false;
};
