#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Audio/AudioManager.h"
#include "Dialogue/DialogueData.h"
#include "Dialogue/DialogueLineData.h"
#include "Dialogue/DialoguePlayer.h"
#include "UI/DialogueViewUI.h"
#include "UI/Panels/GamePanel.h"
#include "UI/Panels/MenuPanel.h"
#include "UI/UIManager.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRichText.h"
#include "support/EngineTest.h"
#include "support/FieldAssign.h"
#include "support/LocalizationScope.h"
#include "support/SceneFields.h"

// A line record filled through its declaration, as a dialogue file fills it.
inline DialogueLineData MakeLine(const std::string& key, platform::SoundClip* ru, platform::SoundClip* en,
                                 float delay = 0.0f) {
  DialogueLineData line;
  line.LineText = key;
  line.VoiceClipRU = ru;
  line.VoiceClipEN = en;
  line.Delay = delay;
  return line;
}

// A dialogue asset made in code, its lines set through the field the asset file fills.
inline std::unique_ptr<DialogueData> MakeDialogue(const std::string& name, const std::vector<DialogueLineData>& lines) {
  auto dialogue = std::make_unique<DialogueData>();
  dialogue->SetName(name);
  scene_fields::Setter<std::vector<DialogueLineData>> setter("_lines", lines);
  dialogue->DeclareFields(setter);
  EXPECT_TRUE(setter.found && setter.assigned) << "a dialogue's lines are its field _lines";
  return dialogue;
}

// The services a dialogue needs: the audio manager (voice group, voice distances 2..25), the
// interface manager with the menu and the game panel, whose subtitle view shows its text on
// "Subtitle Box"; and a localization table in which every key "L<n>" names the language. The
// menu pauses the level at its first frame, as every level opens; Resume lets time run.
class DialogueScene : public EngineTest {
 protected:
  static constexpr float kFrame = 0.25f;

  void BuildScene(const std::function<void(platform::Engine&)>& more = {}) {
    Build([&](platform::Engine& e) {
      auto& manager = e.CreateObject("Audio").AddComponent<AudioManager>();
      SetField(manager, "_audioMixer", &mixer);
      SetField(manager, "_voiceGroup", &voiceGroup);
      SetField(manager, "_soundGroup", &soundGroup);
      SetField(manager, "_minDefaultVoiceDistance", 2.0f);
      SetField(manager, "_maxDefaultVoiceDistance", 25.0f);
      BuildInterface(e);
      if (more) more(e);
    });
    Frames(1, kFrame);
    Resume();
    start_ = engine.ScaledTimeSinceStart();
  }

  void BuildInterface(platform::Engine& e) {
    auto& canvas = e.CreateObject("Canvas");
    auto& ui = canvas.AddComponent<UIManager>();
    auto& menuObject = e.CreateObject("Menu", &canvas.GetTransform());
    auto& menu = menuObject.AddComponent<MenuPanel>();
    SetField(menu, "_startButton", &e.CreateObject("Start", &menuObject.GetTransform()).AddComponent<platform::UiButton>());
    auto& panelObject = e.CreateObject("Game Panel", &canvas.GetTransform());
    auto& panel = panelObject.AddComponent<GamePanel>();
    SetField(panel, "_pauseButton", &e.CreateObject("Pause", &panelObject.GetTransform()).AddComponent<platform::UiButton>());
    SetField(panel, "_continueButton",
             &e.CreateObject("Continue", &panelObject.GetTransform()).AddComponent<platform::UiButton>());
    view = &e.CreateObject("Subtitles", &panelObject.GetTransform()).AddComponent<DialogueViewUI>();
    box = &e.CreateObject("Subtitle Box", &view->OwnTransform());
    box->SetActive(false);
    text = &box->AddComponent<platform::UiRichText>();
    SetField(*view, "_holder", box);
    SetField(*view, "_messageTextField", text);
    SetField(panel, "DialogueViewUI", view);
    SetField(ui, "GamePanel", &panel);
    SetField(ui, "MenuPanel", &menu);
  }

  void Resume() { engine.SetTimeScale(1.0f); }

  // A player on its own object "<name>", its sound added by itself on first need.
  DialoguePlayer& AddPlayer(platform::Engine& e, const std::string& name, DialogueData* dialogue) {
    auto& player = e.CreateObject(name).AddComponent<DialoguePlayer>();
    if (dialogue) SetField(player, "_dialogueInfo", dialogue);
    return player;
  }

  // What the subtitle view shows: its text, or "-" while hidden.
  std::string Subtitle() const { return box->ActiveSelf() ? text->Text() : "-"; }

  // The player's own voice source, or null before its first line.
  static platform::SoundSource* Voice(const DialoguePlayer& player) { return player.Owner().Find<platform::SoundSource>(); }
  // The clip the player's voice is sounding, or "silent".
  static std::string Sounding(const DialoguePlayer& player) {
    const platform::SoundSource* voice = Voice(player);
    return voice && voice->IsPlaying() ? voice->Clip()->Name() : "silent";
  }

  // Scaled seconds since the scene was built and resumed, as "2.50"; inside a frame, the time that
  // frame reaches.
  std::string Clock() const {
    const double now = engine.ScaledTimeSinceStart() + (engine.InFrame() ? engine.FrameTime() : 0.0f);
    return fmt::format("{:.2f}", now - start_);
  }

  // Steps `count` frames and notes "<clock> <subtitle> <voice of player>" at the start and at each
  // frame where the two change.
  std::vector<std::string> Timeline(const DialoguePlayer& player, int count) {
    std::vector<std::string> changes;
    std::string last;
    for (int i = 0; i <= count; ++i) {
      if (i > 0) Frames(1, kFrame);
      const std::string now = Subtitle() + " / " + Sounding(player);
      if (now != last) changes.push_back(Clock() + " " + now);
      last = now;
    }
    return changes;
  }

  // Writes each report of the player as "<clock> <label> true (<subtitle at that moment>)".
  void Listen(DialoguePlayer& player, const std::string& label) {
    labels_.push_back(std::make_unique<Label>(Label{this, label}));
    player.DialoguePlayEvent.Subscribe(labels_.back().get(), &Label::Heard);
  }

  std::vector<std::string> TakeReports() {
    std::vector<std::string> out;
    out.swap(reports.entries);
    return out;
  }

  LocalizationScope localization{{ItemNamingLanguages("L0"), ItemNamingLanguages("L1"), ItemNamingLanguages("L2")},
                                 "ru_RU"};
  platform::SoundMixer mixer{"Mixer"};
  platform::MixerGroup& voiceGroup = mixer.AddGroup("Voice");
  platform::MixerGroup& soundGroup = mixer.AddGroup("Sound");
  DialogueViewUI* view = nullptr;
  platform::SceneObject* box = nullptr;
  platform::UiRichText* text = nullptr;
  Journal reports;

 private:
  struct Label {
    DialogueScene* scene;
    std::string label;
    void Heard(bool isPlaying) {
      scene->reports.Add(scene->Clock() + " " + label + (isPlaying ? " true (" : " false (") + scene->Subtitle() + ")");
    }
  };
  std::vector<std::unique_ptr<Label>> labels_;
  double start_ = 0.0;
};
