/*
 * Turns presses into clicks: Press checks the button's state and raises Clicked, and the deferred
 * forms post work to the engine that ends in the same Press. Static initialisation registers the
 * component and hands the input timeline a function that presses by object name. Name lookups walk
 * the scene depth-first from its roots.
 */
#include "platform/ui/UiButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/input/InputTimeline.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

const RegisterComponent<UiButton> registration("UiButton");
const bool timelinesClickButtons = (InputTimeline::SetClickByName([](const std::string& objectName) {
  UiButton::PressInInputPhase(objectName);
}), true);

UiButton* FindBelow(const SceneObject& object, const std::string& name) {
  // An inactive object hides its whole subtree from the search.
  if (!object.ActiveInHierarchy()) return nullptr;
  if (object.Name() == name) {
    if (UiButton* button = object.Find<UiButton>()) return button;
  }
  // A matching object without a button does not end the search; its children are still tried.
  for (const Transform* child : object.GetTransform().Children()) {
    if (UiButton* button = FindBelow(child->Owner(), name)) return button;
  }
  return nullptr;
}

}  // namespace

bool UiButton::Press() {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  Trace::Post("button clicked", this);
  Clicked.Raise();
  return true;
}

void UiButton::PressInInputPhase() {
  // The reference is tested on delivery, because the button may be destroyed in between.
  Owner().EngineRef().Post([button = Ref<UiButton>(this)] {
    if (button) button->Press();
  });
}

void UiButton::PressInInputPhase(const std::string& objectName) {
  Engine::Current().Post([objectName] {
    // The name is looked up on delivery, so the scene counts as it stands then.
    if (UiButton* button = FindByObjectName(objectName)) {
      button->Press();
    } else {
      Log::Error("No button on an active scene object named '" + objectName + "' to press.");
    }
  });
}

UiButton* UiButton::FindByObjectName(const std::string& objectName) {
  for (const SceneObject* root : Engine::Current().Roots()) {
    if (UiButton* button = FindBelow(*root, objectName)) return button;
  }
  return nullptr;
}

void UiButton::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("interactable", interactable_);
}

}  // namespace platform
