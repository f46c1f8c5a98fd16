/*
 * Looks the step up through the tree's variable on each tick, then starts it or logs which
 * variable led nowhere.
 */
#include "BehaviourTree/Action/PlaySound.h"

#include "Actions/SoundAction.h"
#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Log.h"

static const platform::RegisterTask<PlaySound> registration("PlaySound", "My");

void PlaySound::DeclareFields(platform::FieldVisitor& f) { f("SoundAction", SoundAction); }

// Inside the class the member SoundAction hides the type of that name, hence the leading :: on the
// type.
platform::TaskStatus PlaySound::OnTick() {
  ::SoundAction* step = SoundAction.Get(*this);
  if (!step) {
    platform::Log::Error("PlaySound on '" + Owner().Name() + "': no SoundAction on the object of variable '" +
                         SoundAction.VariableName() + "'.");
    return platform::TaskStatus::Failure;
  }
  step->PlayAction();
  return platform::TaskStatus::Success;
}
