#include "Actions/ActionSequence.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<ActionSequence> registration("ActionSequence",
                                                                        platform::CheckedBy(&RefuseInstantSelfPlay));

void ActionSequence::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_actions", _actions);
}

void ActionSequence::EntriesPlayedAtOnce(std::vector<const MyAction*>& out) const {
  for (const auto& entry : _actions) {
    const MyAction* step = entry.Get();
    if (!step) continue;  // counts as completed
    if (!step->HasNoDelay()) return;
    out.push_back(step);
    if (!step->AlwaysCompletesAtOnce()) return;
  }
}

void ActionSequence::Play() {
  MyAction::Play();
  if (_actions.empty()) {
    platform::Log::Error("Action sequence " + Owner().Name() + " has no actions.");
    CallEndEvent();
    return;
  }
  _currentActionIndex = 0;
  PlayEntriesFromCurrent();
}

void ActionSequence::PlayEntriesFromCurrent() {
  EntryLoop loop{loop_, false};
  loop_ = &loop;
  bool pastLast = false;
  do {
    const auto index = static_cast<std::size_t>(_currentActionIndex);
    loop.entryReported = false;
    if (MyAction* step = _actions[index].Get()) {
      step->StopEvent.Subscribe(this, &ActionSequence::OnSequenceEntryStopped);
      step->PlayAction();
    } else {
      // An empty entry counts as completed, so the rest of the chain still plays.
      ReportMissingStep(*this, "_actions", index);
      loop.entryReported = true;
    }
    // An entry still running reports later, through the handler, which starts a loop of its own.
    pastLast = loop.entryReported && !AdvancePastCurrent();
  } while (loop.entryReported && !pastLast);
  loop_ = loop.outer;
  if (pastLast) CallEndEvent();
}

void ActionSequence::OnSequenceEntryStopped() {
  // A report from a subscription left by an earlier run, arriving after this run has passed
  // its last entry, finds nothing to advance.
  if (_currentActionIndex < 0 || _currentActionIndex >= static_cast<int>(_actions.size())) return;
  if (loop_) {
    // Inside the entry's own PlayAction: the loop around it moves on once that call returns.
    loop_->entryReported = true;
    return;
  }
  if (AdvancePastCurrent()) {
    PlayEntriesFromCurrent();
  } else {
    CallEndEvent();
  }
}

bool ActionSequence::AdvancePastCurrent() {
  if (MyAction* current = _actions[static_cast<std::size_t>(_currentActionIndex)].Get()) {
    current->StopEvent.Unsubscribe(this, &ActionSequence::OnSequenceEntryStopped);
  }
  ++_currentActionIndex;
  return _currentActionIndex < static_cast<int>(_actions.size());
}
