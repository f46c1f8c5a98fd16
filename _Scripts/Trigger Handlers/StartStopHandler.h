#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

class MyAction;

// What a handler listens to on a step: its start and its completion.
class IStartStopTrigger {
 public:
  using Handler = platform::Event<>::Handler;

  virtual ~IStartStopTrigger() = default;
  virtual void SubscribeStartEvent(const Handler& handler) = 0;
  virtual void UnsubscribeStartEvent(const Handler& handler) = 0;
  virtual void SubscribeStopEvent(const Handler& handler) = 0;
  virtual void UnsubscribeStopEvent(const Handler& handler) = 0;
};

// Plays one list when the step on its own object starts and another when that step completes.
// Subscribes at creation and never unsubscribes.
class StartStopHandler : public platform::Script {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;

 private:
  // The first step on this object, looked up once and cached.
  IStartStopTrigger* Trigger();
  void OnStartEvent();
  void OnStopEvent();

  std::vector<platform::Ref<MyAction>> _startActions;
  std::vector<platform::Ref<MyAction>> _stopActions;
  platform::Ref<IStartStopTrigger> _trigger;
};
