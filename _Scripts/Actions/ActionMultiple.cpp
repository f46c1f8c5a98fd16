/*
 * Starts a group of actions side by side and joins them through one counter. Play subscribes to
 * the entries and starts them in list order; OnSubActionStopped counts their reports and ends the
 * group at the last. With three entries, one of them empty, the counter starts at 1 and the second
 * report completes the run.
 */
#include "Actions/ActionMultiple.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<ActionMultiple> registration("ActionMultiple",
                                                                        platform::CheckedBy(&RefuseInstantSelfPlay));

void ActionMultiple::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_actions", _actions);
}

void ActionMultiple::EntriesPlayedAtOnce(std::vector<const MyAction*>& out) const {
  for (const auto& entry : _actions) {
    const MyAction* step = entry.Get();
    if (step && step->HasNoDelay()) out.push_back(step);
  }
}

void ActionMultiple::Play() {
  MyAction::Play();
  if (_actions.empty()) {
    platform::Log::Error("ActionMultiple " + Owner().Name() + " has no actions.");
    CallEndEvent();
    return;
  }
  _actionsCounter = 0;
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    if (MyAction* step = _actions[i].Get()) {
      step->StopEvent.Subscribe(this, &ActionMultiple::OnSubActionStopped);
    } else {
      // An empty entry counts as completed from the start, so the others still complete the run.
      ReportMissingStep(*this, "_actions", i);
      ++_actionsCounter;
    }
  }
  // With nothing but empty entries no report will ever come, so the group has to end here.
  if (_actionsCounter == static_cast<int>(_actions.size())) {
    CallEndEvent();
    return;
  }
  for (const auto& entry : _actions) {
    if (MyAction* step = entry.Get()) step->PlayAction();
  }
}

void ActionMultiple::OnSubActionStopped() {
  ++_actionsCounter;
  if (_actionsCounter < static_cast<int>(_actions.size())) return;
  // Done before the end event, so that a replay started from that event keeps its new
  // subscriptions.
  for (const auto& entry : _actions) {
    if (MyAction* step = entry.Get()) step->StopEvent.Unsubscribe(this, &ActionMultiple::OnSubActionStopped);
  }
  CallEndEvent();
}

// Goes around the counter and the subscriptions, and raises no end event of its own.
void ActionMultiple::PlayInstantly() {
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    if (MyAction* step = _actions[i].Get()) {
      step->PlayInstantly();
    } else {
      ReportMissingStep(*this, "_actions", i);
    }
  }
}
