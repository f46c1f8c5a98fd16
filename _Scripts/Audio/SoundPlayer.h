#pragma once

#include "platform/Script.h"

// A sound emitter.
class SoundPlayer : public platform::Script {
 public:
  void Play();
};
