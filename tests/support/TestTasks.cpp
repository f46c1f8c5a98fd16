// Tasks that only the tests' tree files use: they write their hooks into TaskJournal().
#include <string>

#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Fields.h"
#include "support/TreeFixture.h"

namespace {

platform::TaskStatus StatusOf(char c) {
  return c == 'S' ? platform::TaskStatus::Success
                  : c == 'F' ? platform::TaskStatus::Failure : platform::TaskStatus::Running;
}

// Answers its `answers` one per tick (S, F or R), the last one again once they run out.
class Probe : public platform::ActionTask {
 public:
  void DeclareFields(platform::FieldVisitor& fields) override {
    fields("label", label_);
    fields("answers", answers_);
  }
  void OnAwake() override { Note("awake"); }
  void OnStart() override { Note("start"); }
  platform::TaskStatus OnTick() override {
    Note("tick");
    const char answer = answers_.empty() ? 'S' : answers_[std::min(next_++, answers_.size() - 1)];
    return StatusOf(answer);
  }
  void OnEnd() override { Note("end"); }

 private:
  void Note(const char* hook) { TaskJournal().Add(label_ + "." + hook); }
  std::string label_;
  std::string answers_;
  std::size_t next_ = 0;
};

// Succeeds while TestFlags()[flag] is set.
class Flag : public platform::ConditionalTask {
 public:
  void DeclareFields(platform::FieldVisitor& fields) override { fields("flag", flag_); }
  platform::TaskStatus OnTick() override {
    TaskJournal().Add(flag_ + "?");
    return TestFlags()[flag_] ? platform::TaskStatus::Success : platform::TaskStatus::Failure;
  }

 private:
  std::string flag_;
};

// Writes its hooks like a probe, disables its tree (the plain disable) in the hook named by
// `disableIn` ("start", "tick" or "end") and succeeds: a capture that is over inside the tick.
class DisableTree : public platform::ActionTask {
 public:
  void DeclareFields(platform::FieldVisitor& fields) override {
    fields("label", label_);
    fields("disableIn", disableIn_);
  }
  void OnStart() override { Note("start"); }
  platform::TaskStatus OnTick() override {
    Note("tick");
    return platform::TaskStatus::Success;
  }
  void OnEnd() override { Note("end"); }

 private:
  void Note(const std::string& hook) {
    TaskJournal().Add(label_ + "." + hook);
    if (hook == disableIn_) Tree().SetEnabled(false);
  }
  std::string label_;
  std::string disableIn_;
};

const platform::RegisterTask<Probe> probe("Probe", "Test");
const platform::RegisterTask<DisableTree> disableTree("DisableTree", "Test");
const platform::RegisterTask<Flag> flag("Flag", "Test");

}  // namespace
