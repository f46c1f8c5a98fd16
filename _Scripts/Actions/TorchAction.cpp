/*
 * Raises the start event, then hands the configured index to the puzzle controller if that
 * reference is live. A missing controller gets an error line and nothing more happens.
 */
#include "Actions/TorchAction.h"

#include "Actions/StepReferences.h"
#include "Puzzles/TorchPuzzleController.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<TorchAction> registration("TorchAction");

void TorchAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_torchPuzzleController", _torchPuzzleController);
  f("_torchIndex", _torchIndex);
}

void TorchAction::Play() {
  MyAction::Play();
  if (HasReference(*this, _torchPuzzleController)) _torchPuzzleController->OnTorchActivated(_torchIndex);
}
