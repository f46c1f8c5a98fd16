#pragma once

#include "Actions/MyAction.h"

// Completes at once: a join or a placeholder in a chain.
class DummyAction : public MyAction {
 public:
  bool AlwaysCompletesAtOnce() const override { return true; }

 protected:
  void Play() override;
};
