#pragma once

#include <vector>

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"

// Plays its entries one after another, each when the one before has completed, and completes
// after the last. Entries that complete inside their PlayAction advance the sequence inside that
// same call. Played again during a run, it starts over; the earlier run's subscription stays, so
// that entry still reports into the new run.
//
// A completion reported while the entry's own PlayAction is still under way is taken up once that
// call returns, in a loop: a chain of a million instant entries plays in one call without growing
// the stack, and the handler lists are changed only outside their raises, so a steady chain
// allocates nothing.
class ActionSequence : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  // The entries up to the first one that may take time.
  void EntriesPlayedAtOnce(std::vector<const MyAction*>& out) const override;

 protected:
  void Play() override;

 private:
  // One loop that plays entries; loops nest when the sequence is played again inside an entry.
  struct EntryLoop {
    EntryLoop* outer;
    bool entryReported;
  };

  void PlayEntriesFromCurrent();
  void OnSequenceEntryStopped();
  // Leaves the entry at _currentActionIndex and moves to the next; false once past the last.
  bool AdvancePastCurrent();

  std::vector<platform::Ref<MyAction>> _actions;
  int _currentActionIndex = 0;
  EntryLoop* loop_ = nullptr;
};
