/*
 * Gates a one-time use behind the kind the player holds. Interact returns at once while the object
 * counts as used; otherwise it either posts a refusal and plays the refusal steps, or posts the
 * use and hands over to Use, which sets the flag that closes the gate. ResetUsed clears that flag
 * and plays its own steps, so the next Interact is judged afresh.
 */
#include "Int Objects/UsableObject.h"

#include "Actions/MyAction.h"
#include "Ads/AdsManager.h"
#include "Analytics/AnalyticManager.h"
#include "Data/ObjectData.h"
#include "UI/Panels/GamePanel.h"
#include "UI/UIManager.h"
#include "UI/World Markers/WorldMarkersController.h"
#include "platform/core/Trace.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<UsableObject> registration("UsableObject");

void UsableObject::DeclareFields(platform::FieldVisitor& f) {
  InteractiveObject::DeclareFields(f);
  f("_requiredObject", _requiredObject);
  f("_useActions", _useActions);
  f("_noRequirementsActions", _noRequirementsActions);
  f("_resetActions", _resetActions);
  f("_linkedHighlight", _linkedHighlight);
}

namespace {

std::string_view IdOf(const ObjectData* object) { return object ? std::string_view(object->Id()) : "nothing"; }

}  // namespace

// With no required kind everything passes, empty hands included; with one set, empty hands fail.
bool UsableObject::MeetsRequirement(const ObjectData* objectInHands) const {
  const ObjectData* required = _requiredObject.Get();
  return !required || (objectInHands && objectInHands->Id() == required->Id());
}

void UsableObject::Interact(ObjectData* objectInHands) {
  if (_isUsed) return;
  if (!MeetsRequirement(objectInHands)) {
    platform::Trace::Post("use refused", this, IdOf(_requiredObject.Get()));
    PlayActions(*this, "_noRequirementsActions", _noRequirementsActions);
    return;
  }
  platform::Trace::Post("object used", this, IdOf(objectInHands));
  Use();
}

void UsableObject::Use() {
  // Set before the steps run, so a step that leads back into Interact finds the object already
  // used and returns.
  _isUsed = true;
  PlayActions(*this, "_useActions", _useActions);
  if (_linkedHighlight) _linkedHighlight->SetActive(false);
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial(AdPlacement::ObjectUsed, nullptr);
  // The usable object's own kind, not the held one.
  if (AnalyticManager::Instance) AnalyticManager::Instance->ReportObjectUsed(Info());
  UIManager::Instance->GamePanel().MarkersController().HideMarker(OwnTransform());
}

void UsableObject::ResetUsed() {
  _isUsed = false;
  PlayActions(*this, "_resetActions", _resetActions);
}
