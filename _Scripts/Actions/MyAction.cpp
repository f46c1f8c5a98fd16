/*
 * Runs the play cycle that steps share and holds the helpers for steps that play other steps.
 * PlayAction cancels the previous run, waits out any delay and passes through the replay guard
 * into the virtual Play; a derived step reports its end through CallEndEvent. Before play,
 * RefuseInstantSelfPlay searches the entries for a loop that takes no time. The guard catches at
 * run time the loops that search cannot see, such as replays through event handlers.
 */
#include "Actions/MyAction.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<MyAction> registration("MyAction");

void MyAction::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_playDelay", _playDelay);
}

void MyAction::PlayAction() {
  // This also ends a delay still being waited out, so two calls during one delay lead to one play,
  // timed from the second call.
  StopAllRoutines();
  // A delay that is not a number plays at once, as the animation timers treat one.
  if (HasNoDelay()) {
    PlayUnlessEndlessReplay();
  } else {
    StartRoutine(WaitDelayRoutine(_playDelay));
  }
}

void MyAction::PlayUnlessEndlessReplay() {
  if (endlessReplayStopped_) return;
  // The count is the number of this step's plays now on the stack: 32 may nest, and the 33rd is
  // refused.
  if (nestedPlays_ >= kMaxNestedPlays) {
    endlessReplayStopped_ = true;
    platform::Log::Error("Step " + Owner().Name() + " (" + TypeName() +
                         ") plays itself again and again with no time passing; that replay is stopped.");
    return;
  }
  struct Nesting {
    MyAction& step;
    explicit Nesting(MyAction& s) : step(s) { ++step.nestedPlays_; }
    ~Nesting() {
      // The refusal lasts until the outermost play returns. Were it lifted earlier, each returning
      // level could start another deep replay.
      if (--step.nestedPlays_ == 0) step.endlessReplayStopped_ = false;
    }
  } nesting(*this);
  Play();
}

void MyAction::EntriesPlayedAtOnce(std::vector<const MyAction*>&) const {}

void MyAction::PlayInstantly() {
  platform::Log::Error("Instant action for " + Owner().Name() + " is not defined.");
}

void MyAction::Play() {
  platform::Trace::Post("step started", this);
  StartEvent.Raise();
}

void MyAction::CallEndEvent() {
  platform::Trace::Post("step completed", this);
  StopEvent.Raise();
}

platform::Routine MyAction::WaitDelayRoutine(float delay) {
  co_await platform::Seconds(delay);
  PlayUnlessEndlessReplay();
}

std::string RefuseInstantSelfPlay(const platform::Component& component) {
  const auto* start = dynamic_cast<const MyAction*>(&component);
  if (!start) return {};
  // Depth first over the entries played at once, each step expanded once; `cameFrom` holds the
  // first step found to play each one, to spell out the way back.
  std::vector<const MyAction*> pending;
  std::unordered_set<const MyAction*> expanded;
  std::unordered_map<const MyAction*, const MyAction*> cameFrom;
  const auto expand = [&](const MyAction* step) {
    const std::size_t before = pending.size();
    step->EntriesPlayedAtOnce(pending);
    for (std::size_t i = before; i < pending.size(); ++i) cameFrom.emplace(pending[i], step);
  };
  // The start is expanded without entering `expanded`, so meeting it among the pending steps
  // proves a loop.
  expand(start);
  while (!pending.empty()) {
    const MyAction* step = pending.back();
    pending.pop_back();
    if (step == start) {
      const auto named = [](const MyAction& s) { return s.Owner().Name() + " (" + s.TypeName() + ")"; };
      std::string path = named(*start);
      // If A plays B and B plays A, cameFrom gives B for A, and the text reads A > B > A.
      for (const MyAction* at = cameFrom.at(start); at != start; at = cameFrom.at(at)) path = named(*at) + " > " + path;
      return "this step plays itself again before any time can pass (" + named(*start) + " > " + path +
             "), so nothing could end it";
    }
    // A loop that bypasses the start ends here, because its steps are not expanded twice.
    if (expanded.insert(step).second) expand(step);
  }
  return {};
}

void ReportMissingStep(const platform::Component& holder, const char* list, std::size_t index) {
  platform::Log::Error(holder.TypeName() + " on " + holder.Owner().Name() + " has an empty entry " +
                       std::to_string(index) + " in " + list + ".");
}

void PlayActions(const platform::Component& holder, const char* list,
                 const std::vector<platform::Ref<MyAction>>& actions) {
  // Nothing waits for an entry to complete; the next starts as soon as PlayAction returns.
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (MyAction* step = actions[i].Get()) {
      step->PlayAction();
    } else {
      ReportMissingStep(holder, list, i);
    }
  }
}
