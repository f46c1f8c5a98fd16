/*
 * Turns what happens in a level into trace lines, in two ways. Attach runs after each load: it
 * forgets the previous level, finds the objects to follow and subscribes to their events, which
 * write a line the moment they are raised. Poll runs after each frame and compares visible state
 * with what it remembered, writing a line only on a change. Handlers that need a subject are bound
 * to Watch records in watches_, which live until the next Attach.
 */
#include "LevelTrace.h"

#include <algorithm>

#include <fmt/format.h>

#include "DeclaredFields.h"

#include "Actions/MyAction.h"
#include "Ads/AdsManager.h"
#include "Audio/AudioManager.h"
#include "Character/Character.h"
#include "Data/ObjectData.h"
#include "Footsteps/FootstepController.h"
#include "Int Objects/UsableObject.h"
#include "Trigger Handlers/SimpleHandler.h"
#include "UI/DialogueViewUI.h"
#include "UI/Panels/GamePanel.h"
#include "UI/Panels/MenuPanel.h"
#include "platform/audio/SoundSystem.h"
#include "platform/core/TypeName.h"
#include "platform/device/Device.h"
#include "platform/services/AdMediation.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/UiButton.h"

namespace {

// "'Door Open' (ActionSequence)": a component by its object's name and its type.
std::string Describe(const platform::Component& component) {
  // typeid applied to a reference gives the object's actual class, not Component.
  return fmt::format("'{}' ({})", component.Owner().Name(), platform::Demangle(typeid(component)));
}

std::string IdOf(const ObjectData* item) { return item ? item->Id() : "nothing"; }

}  // namespace

// Stamps the frame current at the time of writing. Its signature fits Watch::report, so a finished
// text can be bound as the subject and reported through it directly.
void LevelTrace::Line(const std::string& text) { output_.Trace(fmt::format("frame {}: {}", engine_.FrameCount(), text)); }

void LevelTrace::OnAnalyticsEvent(const platform::AnalyticsEvent& event) {
  std::string values;
  // The values are optional; an event without them reports its name alone. Otherwise each pair
  // adds " key=value".
  for (const auto& [key, value] : event.values.value_or(platform::AnalyticsEvent::Values{})) {
    values += " " + key + "=" + value;
  }
  Line("reported " + event.name + values);
}

void LevelTrace::OnAdNotReady() { Line("advert requested, none ready"); }

void LevelTrace::OnAdShown() { Line("advert shown"); }

void LevelTrace::OnAdClosed() { Line("advert closed"); }

void LevelTrace::OnUsed(const std::string& object) {
  // The hands are read as the first use step starts, not at the end of the frame. The object name
  // arrives already quoted from WatchUse.
  Line(fmt::format("used {} with {} in hands", object,
                   IdOf(character_ ? character_->Inventory().ObjectInHands() : nullptr)));
}

void LevelTrace::OnItemAdded(ObjectData* item) { Line("picked up " + IdOf(item)); }

void LevelTrace::OnItemRemoved(ObjectData* item) { Line("gave up " + IdOf(item)); }

platform::Event<>::Handler LevelTrace::Watching(void (LevelTrace::*report)(const std::string&), std::string subject) {
  // The handler is bound to the record's address, so each record has its own allocation: growing
  // the vector must not move it.
  watches_.push_back(std::make_unique<Watch>(Watch{this, report, std::move(subject)}));
  return platform::Event<>::Bind(watches_.back().get(), &Watch::Raised);
}

void LevelTrace::Attach() {
  // Records are dropped here and not at teardown, so events raised while the old level was ending
  // still had their record to call.
  watches_.clear();
  // The analytics service belongs to the engine and outlasts a level; a second subscription would
  // report every event twice.
  if (!servicesWatched_) {
    servicesWatched_ = true;
    engine_.System<platform::AnalyticsService>().Reported.Subscribe(this, &LevelTrace::OnAnalyticsEvent);
  }
  // The level's ads manager ends with it, its event list too; the mediation's adverts are the run's.
  if (AdsManager::Instance) {
    AdsManager::Instance->AdNotReady.Subscribe(this, &LevelTrace::OnAdNotReady);
    // The flag is set only once a level with an ads manager is followed outside the editor, so
    // until then later levels try again.
    if (!adsWatched_ && !platform::Device::IsEditor()) {
      adsWatched_ = true;
      platform::AdManager& manager = platform::AdMediation::Shared().InitializeManager(0, {});
      manager.InterstitialShown.Subscribe(this, &LevelTrace::OnAdShown);
      manager.InterstitialClosed.Subscribe(this, &LevelTrace::OnAdClosed);
    }
  }
  character_ = Character::Instance;
  if (character_) {
    character_->Inventory().AddItemEvent.Subscribe(this, &LevelTrace::OnItemAdded);
    character_->Inventory().RemoveItemEvent.Subscribe(this, &LevelTrace::OnItemRemoved);
  }
  const MenuPanel* menu = engine_.FindAnywhere<MenuPanel>(true);
  GamePanel* gamePanel = engine_.FindAnywhere<GamePanel>(true);
  // Keeps the owning object, because PollPanel judges a panel by whether its object is active.
  menu_ = menu ? &menu->Owner() : nullptr;
  gamePanel_ = gamePanel ? &gamePanel->Owner() : nullptr;
  // The field is looked up by its declared name. If the name or type does not match, the result is
  // null and the prompt is simply never reported.
  prompt_ = gamePanel ? RefFieldOf<platform::UiTextBase>(*gamePanel, "_objectNameText") : nullptr;
  DialogueViewUI* subtitles = engine_.FindAnywhere<DialogueViewUI>(true);
  subtitleBox_ = subtitles ? RefFieldOf<platform::SceneObject>(*subtitles, "_holder") : nullptr;
  subtitle_ = subtitles ? RefFieldOf<platform::UiTextBase>(*subtitles, "_messageTextField") : nullptr;
  // The remembered states restart as hidden and empty, so whatever is already visible or held at
  // the first Poll gets its own line.
  subtitleText_.clear();
  voices_.clear();
  menuShown_ = gamePanelShown_ = false;
  inHands_ = nullptr;
  promptText_.clear();
  // A use is told before the steps it plays report their start, and what a puzzle's steps mean
  // before the steps themselves.
  for (platform::SceneObject* root : engine_.Roots()) WatchObject(*root, &LevelTrace::WatchUse);
  torchPuzzles_.Attach();
  for (platform::SceneObject* root : engine_.Roots()) WatchObject(*root, &LevelTrace::WatchComponent);
  multitool_.Attach();
  monsters_.Attach();
  FootstepController* walker = engine_.FindAnywhere<FootstepController>(true);
  footsteps_ = walker ? RefFieldOf<platform::SoundSource>(*walker, "_footstepAudioSource") : nullptr;
  footstepTime_ = -1.0;
}

// Inactive objects included: they may be activated later.
void LevelTrace::WatchObject(platform::SceneObject& object, void (LevelTrace::*watch)(platform::Component&)) {
  // One walk serves both passes, with the member pointer choosing WatchUse or WatchComponent. An
  // object's components come before those of its children.
  for (const auto& component : object.Components()) (this->*watch)(*component);
  for (const platform::Transform* child : object.GetTransform().Children()) WatchObject(child->Owner(), watch);
}

// A usable object tells of its use only through the steps it plays: the first of its use steps
// starting is the use, the first of its no-requirement steps a refusal.
void LevelTrace::WatchUse(platform::Component& component) {
  if (!dynamic_cast<UsableObject*>(&component)) return;
  const std::string name = "'" + component.Owner().Name() + "'";
  // Only the first live step is subscribed, so a use made of several steps gives one "used" line.
  if (auto* used = FirstOfList<MyAction>(component, "_useActions")) {
    used->StartEvent.Subscribe(Watching(&LevelTrace::OnUsed, name));
  }
  if (auto* refused = FirstOfList<MyAction>(component, "_noRequirementsActions")) {
    // The text is built now, so it names the object required at load time; with none set it reads
    // "it needs nothing in hands".
    const auto* required = RefFieldOf<ObjectData>(component, "_requiredObject");
    refused->StartEvent.Subscribe(
        Watching(&LevelTrace::Line, fmt::format("{} not used: it needs {} in hands", name, IdOf(required))));
  }
}

void LevelTrace::WatchComponent(platform::Component& component) {
  if (auto* button = dynamic_cast<platform::UiButton*>(&component)) {
    button->Clicked.Subscribe(Watching(&LevelTrace::Line, fmt::format("button '{}' clicked", component.Owner().Name())));
  }
  // Separate tests, not a chain: a component that is both a trigger and a step gets the watches of
  // both. The cast goes across to an interface that need not derive from Component.
  if (auto* trigger = dynamic_cast<ISimpleTrigger*>(&component)) {
    trigger->SubscribeStopEvent(Watching(&LevelTrace::Line, "trigger " + Describe(component) + " fired"));
  }
  if (auto* step = dynamic_cast<MyAction*>(&component)) {
    step->StartEvent.Subscribe(Watching(&LevelTrace::Line, "step " + Describe(component) + " started"));
    step->StopEvent.Subscribe(Watching(&LevelTrace::Line, "step " + Describe(component) + " completed"));
  }
}

void LevelTrace::Poll() {
  // The order of these calls is the order of the polled lines within a frame.
  PollPanel(menu_, menuShown_, "menu");
  PollPanel(gamePanel_, gamePanelShown_, "game panel");
  PollPrompt();
  PollHands();
  PollSubtitle();
  PollVoices();
  multitool_.Poll();
  monsters_.Poll();
  PollFootsteps();
}

void LevelTrace::PollPanel(const platform::Ref<platform::SceneObject>& panel, bool& shown, const char* name) {
  // A level without this panel has a null reference, which reads as hidden and matches the state
  // Attach set, so nothing is written.
  const bool now = panel && panel->ActiveInHierarchy();
  if (now == shown) return;
  shown = now;
  Line(fmt::format("{} {}", name, now ? "shown" : "hidden"));
}

void LevelTrace::PollPrompt() {
  const platform::UiTextBase* prompt = prompt_.Get();
  // Empty text counts as hidden, which lets an empty promptText_ stand for "not shown".
  const bool shown = prompt && prompt->Owner().ActiveInHierarchy() && !prompt->Text().empty();
  // While shown, only a different text is news; while hidden, only if a text was remembered. After
  // "Open" disappears, the first poll writes "prompt hidden" and clears the text, and the next one
  // stays silent.
  if (shown ? prompt->Text() == promptText_ : promptText_.empty()) return;
  promptText_ = shown ? prompt->Text() : std::string();
  Line(shown ? "prompt shows '" + promptText_ + "'" : "prompt hidden");
}

void LevelTrace::PollHands() {
  const ObjectData* now = character_ ? character_->Inventory().ObjectInHands() : nullptr;
  // Compares identity, not ids: swapping to another object with an equal id still writes a line.
  if (now == inHands_) return;
  inHands_ = now;
  Line("in hands: " + IdOf(now));
}

void LevelTrace::PollSubtitle() {
  const platform::UiTextBase* text = subtitle_.Get();
  // Visibility is judged by the surrounding box, not by the text object itself.
  const bool shown = text && subtitleBox_ && subtitleBox_->ActiveInHierarchy();
  if (shown ? text->Text() == subtitleText_ : subtitleText_.empty()) return;
  subtitleText_ = shown ? text->Text() : std::string();
  Line(shown ? "subtitle shows '" + subtitleText_ + "'" : "subtitle hidden");
}

// A voice is a source sending to the voice group; a new clip on a sounding source is a new voice.
void LevelTrace::PollVoices() {
  // Only looks for the sound system, so that tracing does not bring one into being.
  const platform::SoundSystem* sound = engine_.SystemIfMade<platform::SoundSystem>();
  const platform::MixerGroup* voiceGroup = AudioManager::Instance ? AudioManager::Instance->VoiceGroup() : nullptr;
  if (!sound || !voiceGroup) return;
  decltype(voices_) now;
  for (platform::SoundSource* source : sound->Playing()) {
    if (source->OutputGroup() != voiceGroup || !source->Clip()) continue;
    // The pair is what identifies a voice. If a source played clip A at the last poll and plays B
    // now, (source, B) is unknown and is reported; (source, A) again would be silent.
    now.emplace_back(source, source->Clip());
    const bool known = std::find(voices_.begin(), voices_.end(), now.back()) != voices_.end();
    if (!known) Line(fmt::format("voice '{}' started", source->Clip()->Name()));
  }
  // Voices that have ended drop out here, so the same clip sounding later is told anew.
  voices_ = std::move(now);
}

// A step restarts its clip, so its playback time goes back, or it sounds after silence.
void LevelTrace::PollFootsteps() {
  const platform::SoundSource* source = footsteps_.Get();
  const bool playing = source && source->IsPlaying() && source->Clip();
  const double time = playing ? source->PlaybackTime() : -1.0;
  // A time going from 0.30 to 0.02 is a new step, while 0.02 to 0.05 is the same one still
  // sounding. A remembered -1 means silence, so any sound after it counts.
  if (playing && (time < footstepTime_ || footstepTime_ < 0.0 || source->Clip() != footstepClip_)) {
    Line(fmt::format("footstep '{}'", source->Clip()->Name()));
  }
  footstepClip_ = playing ? source->Clip() : nullptr;
  footstepTime_ = time;
}
