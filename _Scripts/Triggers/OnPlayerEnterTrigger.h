#pragma once

#include "Trigger Handlers/SimpleHandler.h"
#include "platform/core/Event.h"
#include "platform/core/Script.h"

// Fires each time a collider whose scene object is tagged "Player" enters this object's
// trigger volume. It has no memory: every crossing fires.
class OnPlayerEnterTrigger : public platform::Script, public ISimpleTrigger {
 public:
  platform::Event<> StopEvent;

  void SubscribeStopEvent(const Handler& handler) override { StopEvent.Subscribe(handler); }
  void UnsubscribeStopEvent(const Handler& handler) override { StopEvent.Unsubscribe(handler); }

 protected:
  void OnTriggerVolumeEnter(platform::Collider& other) override;
};
