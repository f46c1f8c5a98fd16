#pragma once

#include "platform/core/Script.h"

// The frame rate on screen, for development: lifts the frame-rate cap, counts the frames of each
// second of real time and shows the count of the last whole second.
class FrameCounter : public platform::Script {
 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnInterfaceDraw() override;

 private:
  float _timer = 0.0f;
  int _counter = 0;
  int _lastFps = 0;
};
