#include "Actions/ActionSequence.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<ActionSequence> registration("ActionSequence");

void ActionSequence::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_actions", _actions);
}

void ActionSequence::Play() {
  MyAction::Play();
  if (_actions.empty()) {
    platform::Log::Error("Action sequence " + Owner().Name() + " has no actions.");
    CallEndEvent();
    return;
  }
  _currentActionIndex = 0;
  PlaySequenceEntry(_actions[0]);
}

void ActionSequence::PlaySequenceEntry(const platform::Ref<MyAction>& entry) {
  MyAction* step = entry.Get();
  if (!step) {
    // An empty entry counts as completed, so the rest of the chain still plays.
    ReportMissingStep(*this, "_actions", static_cast<std::size_t>(_currentActionIndex));
    OnSequenceEntryStopped();
    return;
  }
  step->StopEvent.Subscribe(this, &ActionSequence::OnSequenceEntryStopped);
  step->PlayAction();
}

void ActionSequence::OnSequenceEntryStopped() {
  const auto count = static_cast<int>(_actions.size());
  // A report from a subscription left by an earlier run, arriving after this run has passed
  // its last entry, finds nothing to advance.
  if (_currentActionIndex < 0 || _currentActionIndex >= count) return;
  if (MyAction* current = _actions[static_cast<std::size_t>(_currentActionIndex)].Get()) {
    current->StopEvent.Unsubscribe(this, &ActionSequence::OnSequenceEntryStopped);
  }
  ++_currentActionIndex;
  if (_currentActionIndex < count) {
    PlaySequenceEntry(_actions[static_cast<std::size_t>(_currentActionIndex)]);
  } else {
    CallEndEvent();
  }
}
