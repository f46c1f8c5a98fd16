#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Script.h"

class MyAction;
class UsableObject;

// A puzzle of torches (usable objects) solved when every torch of the pass combination is lit,
// in any order. Once as many torches have been lit as the combination has entries the lit ones
// are tested: a success plays the success step, a failure the dialogue step (the first time
// only); either way every torch is reset and the shared light goes off. Each lighting that does
// not fail plays the torch sound step. A step or torch the scene left unset is reported and
// skipped.
class TorchPuzzleController : public platform::Script {
 public:
  // One torch lit; repeats count.
  void OnTorchActivated(int torchIndex);

  void DeclareFields(platform::FieldVisitor& f) override;

 private:
  bool CombinationMet() const;
  void ResetTorchesOnFail();
  void DisableTorches();
  void PlayStep(const platform::Ref<MyAction>& step) const;
  void SetLight(bool on) const;

  std::vector<platform::Ref<UsableObject>> _torches;
  std::vector<int> _passCombination;
  platform::Ref<MyAction> _successAction;
  platform::Ref<MyAction> _dialogueAction;
  platform::Ref<MyAction> _torchActivationSoundAction;
  platform::Ref<platform::SceneObject> _torchesLight;
  std::vector<int> _torchesLit;
  bool _isDialoguePlayed = false;
};
