/*
 * Works out how long a line lasts from its clip, samples divided by sample rate: 88200 samples at
 * 44100 give 2 seconds.
 */
#include "Dialogue/DialogueLineData.h"

float DialogueLineData::Duration() const {
  const platform::SoundClip* clip = VoiceClipRU.Get();
  if (!clip) return Delay;
  return static_cast<float>(clip->SampleCount()) / static_cast<float>(clip->SampleRate());
}

void DialogueLineData::DeclareFields(platform::FieldVisitor& f) {
  f("LineText", LineText);
  f("VoiceClipRU", VoiceClipRU);
  f("VoiceClipEN", VoiceClipEN);
  f("Delay", Delay);
}
