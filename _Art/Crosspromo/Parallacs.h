#pragma once

#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Random.h"
#include "platform/core/RandomStream.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

// The animated cross-promotion banner: its layers slide back and forth, each at its own speed,
// and now and then the background, the hands and the logo blink between two looks. Both run on
// real time, so the banner moves on the paused menu too.
class Parallacs : public platform::Script {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  platform::Routine MoveRoutine(bool right);
  platform::Routine Blink(float waitDelay, float blinkDuration, float blinkPeriod);
  void StartBlink();
  void MoveLayers(bool right, float dt);
  void ShowLook(const platform::Ref<platform::UiImage>& background, const platform::Ref<platform::UiImage>& hands,
                std::size_t look);

  float _baseSpeed = 0.0f;
  float _layerSpeedRatio = 0.0f;
  float _periodSec = 0.0f;
  std::vector<platform::Ref<platform::UiRect>> _layers;
  std::vector<platform::Ref<platform::Sprite>> _backgrounds;
  std::vector<platform::Ref<platform::Sprite>> _hands;
  platform::Ref<platform::UiImage> _logoImage;
  std::vector<platform::Ref<platform::Sprite>> _logos;
  std::vector<platform::Vector2> _defaultPositions;
  // The blink timings' own draws, so that the banner leaves the game's random sequence alone.
  platform::RandomStream _random{platform::Random::StreamSeed()};
};
