#pragma once

#include "platform/core/Script.h"

// Requests a timer advert each time the ads manager's interval has passed on scaled time, while
// timer adverts are on; one that falls due while none is ready goes at the first frame one is.
class AdsTimer : public platform::Script {
 public:
  // Restarts the interval.
  void Activate();
  // Stops counting where it is.
  void Deactivate() { _isActive = false; }

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool _activateOnStart = true;
  bool _isActive = false;
  float _timer = 0.0f;
};
