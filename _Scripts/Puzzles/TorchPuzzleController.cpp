/*
 * Collects the indices of lit torches and, once there are as many as the combination has entries,
 * tests them and plays the step for the result. OnTorchActivated drives each round; success and
 * failure both end in DisableTorches, which empties the list so that the next lighting starts a
 * new round.
 */
#include "Puzzles/TorchPuzzleController.h"

#include <algorithm>
#include <string>

#include "Actions/MyAction.h"
#include "Actions/StepReferences.h"
#include "Data/ObjectData.h"
#include "Int Objects/UsableObject.h"
#include "platform/core/Trace.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<TorchPuzzleController> registration("TorchPuzzleController");

void TorchPuzzleController::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_torches", _torches);
  f("_passCombination", _passCombination);
  f("_successAction", _successAction);
  f("_dialogueAction", _dialogueAction);
  f("_torchActivationSoundAction", _torchActivationSoundAction);
  f("_torchesLight", _torchesLight);
}

void TorchPuzzleController::OnTorchActivated(int torchIndex) {
  // The test spares building the index text when nobody listens to the trace.
  if (platform::Trace::Listening()) platform::Trace::Post("torch lit", this, std::to_string(torchIndex));
  SetLight(true);
  _torchesLit.push_back(torchIndex);
  // With the combination {0, 2}, lighting 2 and then 0 is met, while 1 and then 2 is missed.
  // Lighting 2 twice also fills the list and is missed.
  if (_torchesLit.size() >= _passCombination.size()) {
    const bool met = CombinationMet();
    platform::Trace::Post(met ? "combination met" : "combination missed", this);
    if (!met) {
      ResetTorchesOnFail();
      // Leaving here keeps the torch sound out of a failed round; a solved one plays both the
      // success step and the sound.
      return;
    }
    PlayStep(_successAction);
    DisableTorches();
  }
  PlayStep(_torchActivationSoundAction);
}

// A set test: the order of lighting does not matter, and an empty combination is always met.
bool TorchPuzzleController::CombinationMet() const {
  return std::all_of(_passCombination.begin(), _passCombination.end(), [this](int wanted) {
    return std::find(_torchesLit.begin(), _torchesLit.end(), wanted) != _torchesLit.end();
  });
}

void TorchPuzzleController::ResetTorchesOnFail() {
  if (!_isDialoguePlayed) {
    // Set before the step plays and not cleared by a reset, so even an unset dialogue step uses up
    // the single turn.
    _isDialoguePlayed = true;
    PlayStep(_dialogueAction);
  }
  DisableTorches();
}

void TorchPuzzleController::DisableTorches() {
  platform::Trace::Post("torches reset", this);
  _torchesLit.clear();
  for (std::size_t i = 0; i < _torches.size(); ++i) {
    if (UsableObject* torch = _torches[i].Get()) {
      torch->ResetUsed();
    } else {
      // Reported with its index, and the loop goes on, so one unset entry does not keep the other
      // torches from being reset.
      ReportMissingStep(*this, "_torches", i);
    }
  }
  SetLight(false);
}

void TorchPuzzleController::PlayStep(const platform::Ref<MyAction>& step) const {
  if (HasReference(*this, step)) step->PlayAction();
}

void TorchPuzzleController::SetLight(bool on) const {
  if (HasReference(*this, _torchesLight)) _torchesLight->SetActive(on);
}
