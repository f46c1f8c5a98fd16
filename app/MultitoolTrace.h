#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

class LightAttackController;
class MultiToolShatters;
class ScannerController;

// Follows the player's multitool in a loaded level and tells, as lines: each press of the attack
// key, fired or refused and why, the light going on and off, the blades' idle swing started and
// released, the scanner switched on and off and its screen shown and hidden. It reads the
// components' declared fields and public state; it adds no behaviour.
class MultitoolTrace {
 public:
  using LineSink = std::function<void(const std::string&)>;

  MultitoolTrace(platform::Engine& engine, LineSink line) : engine_(engine), line_(std::move(line)) {}

  // Follows the level just loaded; a level without a light attack gives no lines.
  void Attach();
  // Tells what changed during the frame just run.
  void Poll();

 private:
  void PollAttackKey();
  void PollFlag(bool now, bool& was, const char* on, const char* off);

  platform::Engine& engine_;
  LineSink line_;
  platform::Ref<LightAttackController> attack_;
  platform::Ref<ScannerController> scanner_;
  platform::Ref<MultiToolShatters> shatters_;
  platform::Ref<platform::SceneObject> light_;
  platform::Ref<platform::SceneObject> screen_;
  platform::Ref<platform::Transform> spawn_;
  std::size_t scanCopies_ = 0;
  bool lightOn_ = false;
  bool bladesSwinging_ = false;
  bool scannerOn_ = false;
  bool screenShown_ = false;
};
