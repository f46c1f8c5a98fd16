#pragma once

#include <vector>

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"

// Plays all its entries together and completes once it has received as many completion
// reports as it has entries. It counts reports, not entries: an entry listed twice reports
// twice, and a report still being delivered by the raise that completed it completes it again.
// Every subscription is in place before the first entry plays, so instant entries are counted.
class ActionMultiple : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;
  // Every entry without a delay.
  void EntriesPlayedAtOnce(std::vector<const MyAction*>& out) const override;

 protected:
  void Play() override;

 private:
  void OnSubActionStopped();

  std::vector<platform::Ref<MyAction>> _actions;
  int _actionsCounter = 0;
};
