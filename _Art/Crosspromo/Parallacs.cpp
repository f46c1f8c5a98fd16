/*
 * Runs two independent loops on the banner while it is enabled. The movement loop pushes the
 * layers one way for a period, then back, each sweep starting the next with the direction flipped.
 * The blink loop waits, flips the sprites, holds one look and starts again with fresh random
 * timings. Disabling stops both.
 */
#include "_Art/Crosspromo/Parallacs.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<Parallacs> registration("Parallacs");

namespace {

// Layer 1, the hands, moves up and down this many times faster than the base speed.
constexpr float kHandsSpeedFactor = 4.0f;
constexpr float kHoldSeconds = 2.0f;

platform::Ref<platform::UiImage> ImageOf(const platform::Ref<platform::UiRect>& layer) {
  platform::UiImage* image = layer->Owner().Find<platform::UiImage>();
  if (!image) throw std::runtime_error("banner layer '" + layer->Owner().Name() + "' has no image");
  return platform::Ref<platform::UiImage>(image);
}

}  // namespace

void Parallacs::DeclareFields(platform::FieldVisitor& f) {
  platform::Script::DeclareFields(f);
  f("_baseSpeed", _baseSpeed);
  f("_layerSpeedRatio", _layerSpeedRatio);
  f("_periodSec", _periodSec);
  f("_layers", _layers);
  f("_backgrounds", _backgrounds);
  f("_hands", _hands);
  f("_logoImage", _logoImage);
  f("_logos", _logos);
}

void Parallacs::OnCreate() {
  // These positions are what each return sweep restores; clearing first keeps one entry per layer,
  // index for index.
  _defaultPositions.clear();
  for (const auto& layer : _layers) _defaultPositions.push_back(layer->AnchoredPosition());
}

// A period of 0 or less would end every phase in its first step and start the next at once,
// without end: such a banner stands still (it still blinks).
void Parallacs::OnEnabled() {
  if (_periodSec > 0.0f) {
    StartRoutine(MoveRoutine(true));
  } else {
    platform::Log::Error("Parallacs on '" + Owner().Name() + "': _periodSec must be above 0; the layers stand still.");
  }
  StartBlink();
}

void Parallacs::OnDisabled() { StopAllRoutines(); }

void Parallacs::StartBlink() {
  // The longest blink period is well below the shortest duration, so every blink flips at least
  // three times.
  const float waitDelay = _random.Range(1.0f, 5.0f);
  const float blinkDuration = _random.Range(0.5f, 1.5f);
  const float blinkPeriod = _random.Range(0.1f, 0.2f);
  StartRoutine(Blink(waitDelay, blinkDuration, blinkPeriod));
}

platform::Routine Parallacs::MoveRoutine(bool right) {
  float timer = _periodSec;
  while (timer > 0.0f) {
    const float dt = Owner().EngineRef().RealFrameTime();
    MoveLayers(right, dt);
    timer -= dt;
    co_await platform::EndOfFrame();
  }
  // The two sweeps rarely add up to the same time, since the last frame overshoots the period by a
  // varying amount. Putting the saved positions back after each return sweep keeps that error from
  // piling up.
  if (!right) {
    for (std::size_t i = 0; i < _layers.size() && i < _defaultPositions.size(); ++i) {
      _layers[i]->SetAnchoredPosition(_defaultPositions[i]);
    }
  }
  StartRoutine(MoveRoutine(!right));
}

void Parallacs::MoveLayers(bool right, float dt) {
  const float direction = right ? -1.0f : 1.0f;
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    platform::UiRect& layer = *_layers[i];
    platform::Vector2 position = layer.AnchoredPosition();
    if (i == 1) {
      position.y += direction * kHandsSpeedFactor * _baseSpeed * dt;
    } else {
      // With a base speed of 10 and a ratio of 0.5, layer 0 moves at 15 and layer 2 at 25, while
      // layer 1 goes vertically at 40.
      const float speed = _baseSpeed + _baseSpeed * _layerSpeedRatio * static_cast<float>(i + 1);
      position.x += direction * speed * dt;
    }
    layer.SetAnchoredPosition(position);
  }
}

// Needs at least two layers, both with an image, because at() and ImageOf throw otherwise.
platform::Routine Parallacs::Blink(float waitDelay, float blinkDuration, float blinkPeriod) {
  std::size_t index = 0;
  const platform::Ref<platform::UiImage> background = ImageOf(_layers.at(0));
  const platform::Ref<platform::UiImage> hands = ImageOf(_layers.at(1));
  co_await platform::RealSeconds(waitDelay);
  float timer = blinkDuration;
  while (timer > 0.0f) {
    ++index;
    ShowLook(background, hands, index % 2);
    // Counts planned periods, not measured time: 0.5 s at 0.2 s per flip leaves 0.3, 0.1 and -0.1,
    // so looks 1, 0, 1 are shown.
    timer -= blinkPeriod;
    co_await platform::RealSeconds(blinkPeriod);
  }
  ShowLook(background, hands, 1);
  co_await platform::RealSeconds(kHoldSeconds);
  ShowLook(background, hands, 0);
  StartBlink();
}

// Each sprite list must hold two entries, 0 for the resting look and 1 for the other; at() throws
// on a shorter list.
void Parallacs::ShowLook(const platform::Ref<platform::UiImage>& background, const platform::Ref<platform::UiImage>& hands,
                         std::size_t look) {
  hands->SetSprite(_hands.at(look).Get());
  background->SetSprite(_backgrounds.at(look).Get());
  _logoImage->SetSprite(_logos.at(look).Get());
}
