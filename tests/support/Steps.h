#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Actions/MyAction.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

// Writes a step's reports into a journal as "<label>.start" and "<label>.stop", and runs an
// optional action inside the raise: the place to replay or deactivate things re-entrantly.
class StepProbe {
 public:
  StepProbe(MyAction& step, Journal& journal, std::string label)
      : journal_(&journal), label_(std::move(label)) {
    step.StartEvent.Subscribe(this, &StepProbe::OnStart);
    step.StopEvent.Subscribe(this, &StepProbe::OnStop);
  }
  StepProbe(const StepProbe&) = delete;
  StepProbe& operator=(const StepProbe&) = delete;

  std::function<void()> onStart;
  std::function<void()> onStop;

 private:
  void OnStart() {
    journal_->Add(label_ + ".start");
    if (onStart) onStart();
  }
  void OnStop() {
    journal_->Add(label_ + ".stop");
    if (onStop) onStop();
  }

  Journal* journal_;
  std::string label_;
};

// A test step that completes `seconds` of scaled time after it plays, as a sound step does when
// its clip ends; its completion comes from a routine, so a replay cancels it.
class TimedStep : public MyAction {
 public:
  float seconds = 1.0f;

 protected:
  void Play() override {
    MyAction::Play();
    StartRoutine(Wait());
  }

 private:
  platform::Routine Wait() {
    co_await platform::Seconds(seconds);
    CallEndEvent();
  }
};

// Runs a function in its per-frame hook, to play steps from inside a frame as game code does.
class FrameHook : public platform::Script {
 public:
  std::function<void()> onFrame;

 protected:
  void OnFrame() override {
    if (onFrame) onFrame();
  }
};

// A fixture that builds steps, each on its own scene object named after it.
class StepTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build([](platform::Engine&) {});
  }

  template <class T>
  T& Make(const std::string& name) {
    return engine.CreateObject(name).AddComponent<T>();
  }

  // Watches a step into this fixture's journal.
  StepProbe& Watch(MyAction& step, const std::string& label) {
    probes_.push_back(std::make_unique<StepProbe>(step, journal, label));
    return *probes_.back();
  }

  // The journal so far, then empties it.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(journal.entries);
    return out;
  }

  Journal journal;

 private:
  std::vector<std::unique_ptr<StepProbe>> probes_;
};

inline std::vector<platform::Object*> StepList(std::initializer_list<MyAction*> steps) {
  return {steps.begin(), steps.end()};
}
