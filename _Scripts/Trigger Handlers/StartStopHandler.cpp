/*
 * Binds the two events of one step to two separate action lists, both at creation. The handler
 * keeps no state about whether the step is running, so each event plays its list however often it
 * comes. Without a step it logs an error and neither list plays.
 */
#include "Trigger Handlers/StartStopHandler.h"

#include "Actions/MyAction.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<StartStopHandler> registration("StartStopHandler");

void StartStopHandler::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_startActions", _startActions);
  f("_stopActions", _stopActions);
}

void StartStopHandler::OnCreate() {
  IStartStopTrigger* trigger = Trigger();
  if (!trigger) {
    platform::Log::Error("StartStopHandler on " + Owner().Name() + " finds no step on its object.");
    return;
  }
  trigger->SubscribeStartEvent(platform::Event<>::Bind(this, &StartStopHandler::OnStartEvent));
  trigger->SubscribeStopEvent(platform::Event<>::Bind(this, &StartStopHandler::OnStopEvent));
}

IStartStopTrigger* StartStopHandler::Trigger() {
  // A search that finds nothing leaves the reference empty, so another call would search again.
  if (!_trigger) _trigger = Owner().Find<IStartStopTrigger>();
  return _trigger.Get();
}

void StartStopHandler::OnStartEvent() { PlayActions(*this, "_startActions", _startActions); }

void StartStopHandler::OnStopEvent() { PlayActions(*this, "_stopActions", _stopActions); }
