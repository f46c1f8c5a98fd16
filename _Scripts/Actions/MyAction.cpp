#include "Actions/MyAction.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<MyAction> registration("MyAction");

void MyAction::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_playDelay", _playDelay);
}

void MyAction::PlayAction() {
  StopAllRoutines();
  // A delay that is not a number plays at once, as the animation timers treat one.
  if (!(_playDelay > 0.0f)) {
    Play();
  } else {
    StartRoutine(WaitDelayRoutine(_playDelay));
  }
}

void MyAction::PlayInstantly() {
  platform::Log::Error("Instant action for " + Owner().Name() + " is not defined.");
}

void MyAction::Play() { StartEvent.Raise(); }

void MyAction::CallEndEvent() { StopEvent.Raise(); }

platform::Routine MyAction::WaitDelayRoutine(float delay) {
  co_await platform::Seconds(delay);
  Play();
}

void ReportMissingStep(const platform::Component& holder, const char* list, std::size_t index) {
  platform::Log::Error(holder.TypeName() + " on " + holder.Owner().Name() + " has an empty entry " +
                       std::to_string(index) + " in " + list + ".");
}

void PlayActions(const platform::Component& holder, const char* list,
                 const std::vector<platform::Ref<MyAction>>& actions) {
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (MyAction* step = actions[i].Get()) {
      step->PlayAction();
    } else {
      ReportMissingStep(holder, list, i);
    }
  }
}
