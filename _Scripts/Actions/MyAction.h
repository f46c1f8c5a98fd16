#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Trigger Handlers/StartStopHandler.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

// Base of every scripted step. A step acts only when played, reports its start and its
// completion, and may stand in several lists; it owns none of the steps it plays.
//
// Re-entrancy: handlers run inside the raise, so a handler may play further steps (an instant
// chain unfolds depth-first inside one PlayAction) or play this very step again. Playing again
// ends this step's own routines; the run they belonged to never raises StopEvent.
class MyAction : public platform::Script, public IStartStopTrigger {
 public:
  // Raised first thing in every Play.
  platform::Event<> StartEvent;
  // Raised when the step has completed its work.
  platform::Event<> StopEvent;

  void DeclareFields(platform::FieldVisitor& f) override;

  void SubscribeStartEvent(const Handler& handler) override { StartEvent.Subscribe(handler); }
  void UnsubscribeStartEvent(const Handler& handler) override { StartEvent.Unsubscribe(handler); }
  void SubscribeStopEvent(const Handler& handler) override { StopEvent.Subscribe(handler); }
  void UnsubscribeStopEvent(const Handler& handler) override { StopEvent.Unsubscribe(handler); }

  // The one entry other components call: ends this step's own routines, then plays at once
  // (_playDelay 0 or less) or after _playDelay seconds of scaled time.
  void PlayAction();
  // Puts the target at once into the end state that Play would reach; raises no event, starts
  // no routine and leaves a running one alone.
  virtual void PlayInstantly();

  // The steps that Play plays before any time can pass (a composite's entries up to the first
  // one that may take time), for the load check below; a step that plays none adds nothing.
  virtual void EntriesPlayedAtOnce(std::vector<const MyAction*>& out) const;
  // Whether Play completes inside the call whatever the scene holds (a join, say).
  virtual bool AlwaysCompletesAtOnce() const { return false; }
  bool HasNoDelay() const { return !(_playDelay > 0.0f); }

  // How deep a step may be played again inside its own play before the replay is stopped.
  static constexpr int kMaxNestedPlays = 32;

 protected:
  // Raises StartEvent; a bare step never completes.
  virtual void Play();
  void CallEndEvent();

 private:
  platform::Routine WaitDelayRoutine(float delay);
  // Play, unless this step is replaying itself without end inside its own play: then one error
  // line, and every play of it is refused until the outermost one has returned.
  void PlayUnlessEndlessReplay();

  float _playDelay = 0.0f;
  int nestedPlays_ = 0;
  bool endlessReplayStopped_ = false;
};

// The load check of the composites: what is wrong when the step plays itself again before any
// time can pass (through entries alone), so that nothing could ever end it; else "".
std::string RefuseInstantSelfPlay(const platform::Component& step);

// Writes the error line for an entry that the scene left empty in a list of steps.
void ReportMissingStep(const platform::Component& holder, const char* list, std::size_t index);

// PlayAction of every entry, in list order; an empty entry is reported and skipped.
void PlayActions(const platform::Component& holder, const char* list,
                 const std::vector<platform::Ref<MyAction>>& actions);
