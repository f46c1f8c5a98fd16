#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MonsterTrace.h"
#include "MultitoolTrace.h"
#include "TorchPuzzleTrace.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/device/GameOutput.h"
#include "platform/services/AnalyticsEvent.h"
#include "platform/ui/UiTextBase.h"

class Character;
class ObjectData;

// Watches a loaded level from outside and writes what happens in it as trace lines, each
// "frame <n>: ...": buttons clicked, triggers fired, steps started and completed, uses, pick-ups
// and what the hands hold, the prompt, the subtitles, the voices started, the menu and game panel
// shown or hidden, each footstep, the multitool, the torch puzzles and analytics events reported.
// It subscribes to the game's events and reads its declared fields; it adds no behaviour.
class LevelTrace {
 public:
  LevelTrace(platform::Engine& engine, platform::GameOutput& output)
      : engine_(engine),
        output_(output),
        multitool_(engine, [this](const std::string& text) { Line(text); }),
        torchPuzzles_(engine, [this](const std::string& text) { Line(text); }),
        monsters_(engine, [this](const std::string& text) { Line(text); }) {}
  LevelTrace(const LevelTrace&) = delete;
  LevelTrace& operator=(const LevelTrace&) = delete;

  // Follows the level just loaded, whose creation hooks have run.
  void Attach();
  // Reports the states that changed during the frame just run.
  void Poll();

 private:
  // One event source of the level and how it is reported.
  struct Watch {
    LevelTrace* trace;
    void (LevelTrace::*report)(const std::string& subject);
    std::string subject;
    void Raised() { (trace->*report)(subject); }
  };

  void Line(const std::string& text);
  void OnUsed(const std::string& object);
  // A handler that reports `subject` through `report`, kept as long as this level is followed.
  platform::Event<>::Handler Watching(void (LevelTrace::*report)(const std::string&), std::string subject);
  void WatchObject(platform::SceneObject& object, void (LevelTrace::*watch)(platform::Component&));
  void WatchUse(platform::Component& component);
  void WatchComponent(platform::Component& component);
  void OnItemAdded(ObjectData* item);
  void OnItemRemoved(ObjectData* item);
  void OnAnalyticsEvent(const platform::AnalyticsEvent& event);
  void OnAdNotReady();
  void OnAdShown();
  void OnAdClosed();
  void PollPanel(const platform::Ref<platform::SceneObject>& panel, bool& shown, const char* name);
  void PollHands();
  void PollPrompt();
  void PollSubtitle();
  void PollVoices();
  void PollFootsteps();

  platform::Engine& engine_;
  platform::GameOutput& output_;
  MultitoolTrace multitool_;
  TorchPuzzleTrace torchPuzzles_;
  MonsterTrace monsters_;
  // The player's footstep source, its clip and playback time at the last poll.
  platform::Ref<platform::SoundSource> footsteps_;
  const platform::SoundClip* footstepClip_ = nullptr;
  double footstepTime_ = -1.0;  // below 0 while silent
  std::vector<std::unique_ptr<Watch>> watches_;
  platform::Ref<Character> character_;
  platform::Ref<platform::SceneObject> menu_;
  platform::Ref<platform::SceneObject> gamePanel_;
  platform::Ref<platform::UiTextBase> prompt_;
  bool menuShown_ = false;
  bool gamePanelShown_ = false;
  const ObjectData* inHands_ = nullptr;
  std::string promptText_;  // empty while the prompt is hidden
  platform::Ref<platform::SceneObject> subtitleBox_;
  platform::Ref<platform::UiTextBase> subtitle_;
  std::string subtitleText_;  // empty while the subtitle is hidden
  // The voices sounding at the last poll, each with the clip it played then.
  std::vector<std::pair<platform::Ref<platform::SoundSource>, const platform::SoundClip*>> voices_;
  bool servicesWatched_ = false;
  bool adsWatched_ = false;  // the run's services outlive levels: watched from the first on
};
