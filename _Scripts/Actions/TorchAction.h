#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"

class TorchPuzzleController;

// A torch's use step: reports the torch's index to its puzzle. It never completes, so a
// sequence that holds it stops there.
class TorchAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void Play() override;

 private:
  platform::Ref<TorchPuzzleController> _torchPuzzleController;
  int _torchIndex = 0;
};
