#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

class DialogueData;
struct DialogueLineData;

// Plays a DialogueData: every line in order, a loop of random lines, or one line. Each line shows
// its subtitle on the game panel and plays the voice of the device language (Russian for a
// Russian device, English for every other) through the mixer's voice group; the Russian clip
// times the line either way. Waits are in scaled time; a voice that has started sounds on in real
// time, also past a Stop.
//
// DialoguePlayEvent reports true when Play or PlayRandomLoop has started a sequence (its first
// line already playing) and false when a sequence ends, a line played with `hide` has run out, or
// Stop is called. A sequence cut short by a new Play, PlayRandomLoop or Stop reports no false of
// its own. A player without a dialogue plays as if its dialogue had no lines, with an error line.
class DialoguePlayer : public platform::Script {
 public:
  platform::Event<bool> DialoguePlayEvent;

  void Play();
  // 100 random lines, each followed by the loop's pause without a subtitle.
  void PlayRandomLoop();
  // One random line, never the previous random one when there are two or more; with `hide` the
  // subtitle goes and false is reported once the line's duration has passed. Starts no sequence
  // and stops nothing. Returns the line's duration in seconds.
  float PlayRandomLine(bool hide);
  // Ends the sequence, hides the subtitle (if this player owns it) and reports false at once.
  void Stop();
  float PlayLine(int index, bool hide);
  void HideLine();
  // While disabled, lines play with no subtitle.
  void Disable(bool disable) { _isDisabled = disable; }
  void SetDialogueData(platform::Ref<DialogueData> dialogueData) { _dialogueInfo = dialogueData; }
  float GetLineDuration(int lineIndex) const;

  void DeclareFields(platform::FieldVisitor& f) override;

 private:
  // The custom source when the scene gives one, else one added to this object on first need.
  platform::SoundSource& Audio();
  void PlayVoice(const DialogueLineData& line);
  // 0 without a dialogue.
  int LinesCount() const;
  // False, with an error line, when there is no dialogue.
  bool HasDialogue() const;
  int NextRandomLine();
  // Shows and voices a line; returns its duration.
  float ShowLine(int index);
  void Report(bool isPlaying) { DialoguePlayEvent.Raise(isPlaying); }
  void StartSequence(platform::Routine routine);

  platform::Routine DialogueRoutine();
  platform::Routine DialogueRandomLoopRoutine();
  platform::Routine DelayHideLineRoutine(float delay);

  platform::Ref<DialogueData> _dialogueInfo;
  float _randomLoopDelay = 0.0f;
  bool _is3D = false;
  platform::Ref<platform::SoundSource> _customAudioSource;
  platform::Ref<platform::SoundSource> _genericAudioSource;
  int _lastLine = 0;
  bool _isDisabled = false;
};
