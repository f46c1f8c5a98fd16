/*
 * Plays voiced lines with subtitles, either as a sequence or one at a time. Every path goes
 * through ShowLine, which shows the subtitle, starts the voice and returns the duration that the
 * routines then wait for. Play and PlayRandomLoop replace whatever routine is running, while
 * PlayLine only adds a delayed hide when asked to. Listeners follow the progress through Report,
 * and wherever a subtitle is taken down at an end, that happens before false is reported.
 */
#include "Dialogue/DialoguePlayer.h"

#include "Audio/AudioManager.h"
#include "Dialogue/DialogueData.h"
#include "Localization/LocalizationManager.h"
#include "UI/DialogueViewUI.h"
#include "UI/Panels/GamePanel.h"
#include "UI/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<DialoguePlayer> registration("DialoguePlayer");

void DialoguePlayer::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_dialogueInfo", _dialogueInfo);
  f("_randomLoopDelay", _randomLoopDelay);
  f("_is3D", _is3D);
  f("_customAudioSource", _customAudioSource);
}

bool DialoguePlayer::HasDialogue() const {
  if (_dialogueInfo) return true;
  platform::Log::Error("DialoguePlayer on " + Owner().Name() + " has no dialogue to play.");
  return false;
}

int DialoguePlayer::LinesCount() const { return _dialogueInfo ? _dialogueInfo->LinesCount() : 0; }

float DialoguePlayer::GetLineDuration(int lineIndex) const {
  return HasDialogue() ? _dialogueInfo->GetLine(lineIndex).Duration() : 0.0f;
}

platform::SoundSource& DialoguePlayer::Audio() {
  if (_customAudioSource) return *_customAudioSource;
  if (!_genericAudioSource) {
    platform::SoundSource& source = Owner().AddComponent<platform::SoundSource>();
    source.SetLoop(false);
    source.SetPlayOnAwake(false);
    // Kept so that later lines reuse this source and do not add another component.
    _genericAudioSource = &source;
  }
  return *_genericAudioSource;
}

void DialoguePlayer::Play() {
  // Called just for its error line; the result is not used.
  HasDialogue();
  StartSequence(DialogueRoutine());
}

void DialoguePlayer::PlayRandomLoop() {
  HasDialogue();
  StartSequence(DialogueRandomLoopRoutine());
}

void DialoguePlayer::StartSequence(platform::Routine routine) {
  // Also drops a pending delayed hide from PlayLine, which could otherwise take down a subtitle of
  // the new sequence.
  StopAllRoutines();
  StartRoutine(std::move(routine));
  Report(true);
}

void DialoguePlayer::Stop() {
  StopAllRoutines();
  HideLine();
  Report(false);
}

void DialoguePlayer::HideLine() { UIManager::Instance->GamePanel().DialogueViewUI().HideDialogue(this); }

float DialoguePlayer::PlayRandomLine(bool hide) { return PlayLine(NextRandomLine(), hide); }

float DialoguePlayer::PlayLine(int index, bool hide) {
  HasDialogue();
  const float duration = ShowLine(index);
  // Without `hide`, nothing started here takes the subtitle down again.
  if (hide) StartRoutine(DelayHideLineRoutine(duration));
  return duration;
}

// The next index is twice as likely as each other one, and _lastLine starting at 0 keeps line 0
// from being the first pick.
int DialoguePlayer::NextRandomLine() {
  const int count = LinesCount();
  int index = platform::Random::Range(0, count);
  if (index == _lastLine) index = index + 1 < count ? index + 1 : 0;
  _lastLine = index;
  return index;
}

// Without lines nothing is shown or played and the line lasts no time.
float DialoguePlayer::ShowLine(int index) {
  // A count of 0 covers a missing dialogue as well as an empty one, so _dialogueInfo can be
  // dereferenced below.
  if (LinesCount() == 0) return 0.0f;
  const DialogueLineData& line = _dialogueInfo->GetLine(index);
  // The flag is read as each line starts; disabling in mid-line leaves the subtitle that is
  // already up.
  if (!_isDisabled) UIManager::Instance->GamePanel().DialogueViewUI().ShowDialogueLine(line, this);
  PlayVoice(line);
  return line.Duration();
}

// The scene's own settings of a custom source are kept but for the routing and distances.
void DialoguePlayer::PlayVoice(const DialogueLineData& line) {
  platform::SoundSource& audio = Audio();
  // Cuts off this player's previous voice before its clip is replaced.
  audio.Stop();
  const bool russian = LocalizationManager::GetLanguage() == LocalizationManager::Language::Russian;
  audio.SetClip(russian ? line.VoiceClipRU.Get() : line.VoiceClipEN.Get());
  const AudioManager& manager = *AudioManager::Instance;
  // Set again for every line, so changed manager values take effect from the next line on.
  audio.SetOutputGroup(manager.VoiceGroup());
  audio.SetSpatialBlend(_is3D ? 1.0f : 0.0f);
  audio.SetMinDistance(manager.MinVoiceDistance());
  audio.SetMaxDistance(manager.MaxVoiceDistance());
  audio.SetRollOff(platform::SoundRollOff::Linear);
  audio.Play();
  // A line may lack a clip in the current language; then no start is traced, but the line still
  // lasts its duration.
  if (const platform::SoundClip* clip = audio.Clip()) platform::Trace::Post("voice started", this, clip->Name());
}

platform::Routine DialoguePlayer::DialogueRoutine() {
  // Taken once at the start, whereas the random loop asks for the count again before every pass.
  const int count = LinesCount();
  for (int i = 0; i < count; ++i) co_await platform::Seconds(ShowLine(i));
  HideLine();
  Report(false);
}

platform::Routine DialoguePlayer::DialogueRandomLoopRoutine() {
  constexpr int kPasses = 100;
  for (int pass = 0; pass < kPasses && LinesCount() > 0; ++pass) {
    co_await platform::Seconds(ShowLine(NextRandomLine()));
    HideLine();
    co_await platform::Seconds(_randomLoopDelay);
  }
  // Matters when no pass has run: a subtitle left by an earlier single line is still taken down.
  HideLine();
  Report(false);
}

platform::Routine DialoguePlayer::DelayHideLineRoutine(float delay) {
  // A new sequence or a Stop during this wait ends the routine, so neither the hide nor the report
  // below happens.
  co_await platform::Seconds(delay);
  HideLine();
  Report(false);
}
