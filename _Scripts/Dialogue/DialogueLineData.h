#pragma once

#include <string>

#include "platform/audio/SoundClip.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

// One line of a dialogue, stored inside its DialogueData asset.
struct DialogueLineData {
  // Localization key of the subtitle.
  std::string LineText;
  platform::Ref<platform::SoundClip> VoiceClipRU;
  platform::Ref<platform::SoundClip> VoiceClipEN;
  // Seconds the line lasts when it has no Russian clip.
  float Delay = 0.0f;

  // The Russian clip's length when there is one, whichever clip plays, else Delay: the two
  // voices of a line share one timing.
  float Duration() const;

  void DeclareFields(platform::FieldVisitor& f);
};
