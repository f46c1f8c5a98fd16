#include "FrameCounter.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/ImmediateInterface.h"

static const platform::RegisterComponent<FrameCounter> registration("FrameCounter");

void FrameCounter::OnFirstFrame() { platform::Device::SetTargetFrameRate(5000); }

// The time past a whole second is dropped, not carried into the next window.
void FrameCounter::OnFrame() {
  _timer += Owner().EngineRef().MeasuredFrameTime();  // a stall closes its window, uncapped
  ++_counter;
  if (_timer >= 1.0f) {
    _lastFps = _counter;
    _timer = 0.0f;
    _counter = 0;
  }
}

void FrameCounter::OnInterfaceDraw() {
  platform::ImmediateInterface& interface = Owner().EngineRef().System<platform::ImmediateInterface>();
  platform::TextStyle style;
  style.fontSize = 36;
  style.bold = true;
  interface.SetContentColor(platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
  interface.TextField(platform::PixelRect{20.0f, 250.0f, 200.0f, 50.0f}, std::to_string(_lastFps), style);
}
