#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Script.h"

// Turns a light contact into HitByLightEvent: raised once for each collider tagged `_lightTag`
// that enters the trigger volume on its object. Staying inside or leaving raises nothing.
class LightHitController : public platform::Script {
 public:
  platform::Event<> HitByLightEvent;

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnTriggerVolumeEnter(platform::Collider& other) override;

 private:
  std::string _lightTag;
};
