#pragma once

#include <string>

#include "Actions/SoundAction.h"
#include "support/EngineTest.h"

// A sound step that only writes "<label> plays" (with the frame) into a journal when played.
class RecordingSound : public SoundAction {
 public:
  Journal* journal = nullptr;
  std::string label = "sound";

 protected:
  void Play() override {
    journal->Add(label + " plays in frame " + std::to_string(Owner().EngineRef().FrameCount()));
  }
};
