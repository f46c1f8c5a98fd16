#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

class MyAction;

// What a SimpleHandler listens to: a scene condition that fires a StopEvent. Implemented by the
// enable and player-volume triggers only; a step is not one.
class ISimpleTrigger {
 public:
  using Handler = platform::Event<>::Handler;

  virtual ~ISimpleTrigger() = default;
  virtual void SubscribeStopEvent(const Handler& handler) = 0;
  virtual void UnsubscribeStopEvent(const Handler& handler) = 0;
};

// Plays its list each time the trigger on its own object fires, or only the first time when it
// is for one-time use. Subscribes at creation and never unsubscribes.
class SimpleHandler : public platform::Script {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;

 private:
  // The first trigger on this object, looked up once and cached.
  ISimpleTrigger* Trigger();
  void OnObjectActivated();

  bool _isOneTimeUse = false;
  std::vector<platform::Ref<MyAction>> _actions;
  platform::Ref<ISimpleTrigger> _trigger;
  bool _isUsed = false;
};
