#pragma once

#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <filesystem>
#include <vector>

#include "platform/audio/OpenAlOutput.h"

namespace platform {

// The run's mix written to a wave file (stereo, 32-bit float) instead of a sound device: OpenAL
// Soft's loopback device, with the same voices and attenuation, renders one frame's worth of
// samples (the frame's real time at the file's rate) at each frame, so the file follows game time
// exactly and never runs short.
class SoundFileOutput final : public OpenAlOutput {
 public:
  static constexpr int kDefaultSampleRate = 48000;

  // Throws std::runtime_error naming the file when it cannot be written, or when OpenAL has no
  // loopback device.
  explicit SoundFileOutput(const std::filesystem::path& file, int sampleRate = kDefaultSampleRate);
  // Closes the file, which is complete from then on.
  ~SoundFileOutput() override;

 private:
  void Mixed(float realFrameTime) override;

  std::filesystem::path path_;
  int sampleRate_;
  LPALCRENDERSAMPLESSOFT render_ = nullptr;
  SNDFILE* file_ = nullptr;
  double owedFrames_ = 0.0;  // the fraction of a sample frame that the next frame carries
  std::vector<float> block_;
  bool reportedWriteError_ = false;
};

}  // namespace platform
