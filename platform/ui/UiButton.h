#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

// A pressable interface element. A press becomes a click only while the button is interactable
// and active and enabled; every click raises Clicked once. Presses from the player's pointer, the
// input timeline and tests are delivered in the input phase, before the per-frame hooks.
class UiButton final : public Behaviour {
 public:
  Event<> Clicked;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // Delivers a press now; true when it became a click.
  bool Press();
  // Delivers a press to this button in the next input phase (this frame's, when called from a
  // system's input work).
  void PressInInputPhase();
  // The same for the first button, in hierarchy order, on an active scene object of that name;
  // an error line when there is none when the press is delivered.
  static void PressInInputPhase(const std::string& objectName);
  // That button now, or null.
  static UiButton* FindByObjectName(const std::string& objectName);

  void DeclareFields(FieldVisitor& fields) override;

 private:
  bool interactable_ = true;
};

}  // namespace platform
