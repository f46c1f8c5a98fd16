/*
 * Connects a trigger on the same object to a list of actions: creation finds the trigger and
 * subscribes, and each firing plays the list unless one-time use has been spent. Without a trigger
 * the handler logs an error and stays idle.
 */
#include "Trigger Handlers/SimpleHandler.h"

#include "Actions/MyAction.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<SimpleHandler> registration("SimpleHandler");

void SimpleHandler::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_isOneTimeUse", _isOneTimeUse);
  f("_actions", _actions);
}

void SimpleHandler::OnCreate() {
  ISimpleTrigger* trigger = Trigger();
  if (!trigger) {
    platform::Log::Error("SimpleHandler on " + Owner().Name() + " finds no trigger on its object.");
    return;
  }
  trigger->SubscribeStopEvent(platform::Event<>::Bind(this, &SimpleHandler::OnObjectActivated));
}

ISimpleTrigger* SimpleHandler::Trigger() {
  if (!_trigger) _trigger = Owner().Find<ISimpleTrigger>();
  return _trigger.Get();
}

void SimpleHandler::OnObjectActivated() {
  if (_isOneTimeUse && _isUsed) return;
  // Set before the list plays, so a firing caused by one of the actions is already refused in
  // one-time use.
  _isUsed = true;
  PlayActions(*this, "_actions", _actions);
}
