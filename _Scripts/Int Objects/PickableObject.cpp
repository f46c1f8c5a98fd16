#include "Int Objects/PickableObject.h"

#include "Actions/MyAction.h"
#include "Ads/AdsManager.h"
#include "Analytics/AnalyticManager.h"
#include "Character/Character.h"
#include "Data/ObjectData.h"
#include "Int Objects/Object dummy view/ObjectDummyView.h"
#include "UI/Panels/GamePanel.h"
#include "UI/UIManager.h"
#include "UI/World Markers/WorldMarkersController.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<PickableObject> registration("PickableObject");

void PickableObject::DeclareFields(platform::FieldVisitor& f) {
  InteractiveObject::DeclareFields(f);
  f("_linkedHighlight", _linkedHighlight);
  f("_pickupAction", _pickupAction);
}

platform::Collider* PickableObject::MainCollider() {
  if (!_coll) _coll = Owner().Find<platform::Collider>();
  return _coll.Get();
}

// Everything after the flight starts happens inside this call, also when the object is
// destroyed at once: the destruction takes effect only after the current pass.
void PickableObject::Interact(ObjectData* /*objectInHands*/) {
  if (_isInUse) return;
  _dummy = Character::Instance->OnPickupObject(Info());
  if (_dummy) {
    StopAllRoutines();
    StartRoutine(PickupAnimRoutine());
  } else {
    platform::Destroy(Owner());
  }
  _isInUse = true;
  if (platform::Collider* collider = MainCollider()) collider->SetEnabled(false);
  if (_linkedHighlight) _linkedHighlight->SetActive(false);
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial(AdPlacement::ObjectPickUp, nullptr);
  if (AnalyticManager::Instance) AnalyticManager::Instance->ReportObjectPickup(Info());
  UIManager::Instance->GamePanel().MarkersController().HideMarker(OwnTransform());
  if (_pickupAction) _pickupAction->PlayAction();
}

// The first pass runs inside Interact and leaves the object in place; the next comes at the end
// of that same frame, so its time counts twice. The last move stops short of the model.
platform::Routine PickableObject::PickupAnimRoutine() {
  platform::Transform& self = OwnTransform();
  float timer = PickupAnimTime;
  const platform::Vector3 startPosition = self.Position();
  const platform::Quaternion startRotation = self.Rotation();
  while (timer > 0.0f && _dummy) {
    const float t = platform::Clamp01(1.0f - timer / PickupAnimTime);
    const platform::Transform& model = _dummy->OwnTransform();
    self.SetPosition(startPosition + (model.Position() - startPosition) * t);
    self.SetRotation(platform::RotationBlend(startRotation, model.Rotation(), t));
    timer -= platform::Time::FrameTime();
    co_await platform::EndOfFrame();
  }
  platform::Destroy(Owner());
  // A model destroyed during the flight has nothing left to show.
  if (_dummy) _dummy->Show(true);
}
