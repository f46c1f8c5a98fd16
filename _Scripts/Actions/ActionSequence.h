#pragma once

#include <vector>

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"

// Plays its entries one after another, each when the one before has completed, and completes
// after the last. Entries that complete inside their PlayAction advance the sequence inside that
// same call. Played again during a run, it starts over; the earlier run's subscription stays, so
// that entry still reports into the new run.
class ActionSequence : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void Play() override;

 private:
  void PlaySequenceEntry(const platform::Ref<MyAction>& entry);
  void OnSequenceEntryStopped();

  std::vector<platform::Ref<MyAction>> _actions;
  int _currentActionIndex = 0;
};
