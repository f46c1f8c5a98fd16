#pragma once

#include "Trigger Handlers/SimpleHandler.h"
#include "platform/core/Event.h"
#include "platform/core/Script.h"

// Fires once, after the per-frame work of the first frame in which it is enabled on an active
// object (also while the time scale is 0); it never re-arms.
class OnEnableTrigger : public platform::Script, public ISimpleTrigger {
 public:
  platform::Event<> StopEvent;

  void SubscribeStopEvent(const Handler& handler) override { StopEvent.Subscribe(handler); }
  void UnsubscribeStopEvent(const Handler& handler) override { StopEvent.Unsubscribe(handler); }

 protected:
  void OnAfterFrame() override;

 private:
  bool _isActivated = false;
};
