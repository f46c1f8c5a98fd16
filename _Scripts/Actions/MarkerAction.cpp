/*
 * Looks up the markers controller through the UI manager, shows or hides one marker and ends
 * within Play.
 */
#include "Actions/MarkerAction.h"

#include "Actions/StepReferences.h"
#include "UI/Panels/GamePanel.h"
#include "UI/UIManager.h"
#include "UI/World Markers/WorldMarkersController.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<MarkerAction> registration("MarkerAction");

void MarkerAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_disable", _disable);
  f("_target", _target);
}

void MarkerAction::Play() {
  MyAction::Play();
  // Both checks must pass before the pointers below are followed; if either fails, the marker is
  // left alone and the action still completes.
  if (HasReference(*this, _target) && HasService(*this, UIManager::Instance, "UIManager")) {
    WorldMarkersController& markers = UIManager::Instance->GamePanel().MarkersController();
    if (_disable) {
      markers.HideMarker(*_target);
    } else {
      markers.ShowMarker(*_target, WorldMarkerType::DefaultTarget, 0.0f);
    }
  }
  CallEndEvent();
}
