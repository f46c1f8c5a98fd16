#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// Sound data: interleaved float samples in -1..1 at a sample rate. An asset: shared by the
// sources that play it, never changed by them.
class SoundClip final : public Object {
 public:
  // `samples` holds sampleCount × channels values; the sample rate and channel count are positive.
  SoundClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  // A clip of silence, for tests and placeholders.
  static std::unique_ptr<SoundClip> Silent(std::string name, int sampleRate, std::int64_t sampleCount, int channels = 1);
  // Any format libsndfile reads (WAV, FLAC, Ogg...); the name is the file's stem. Nothing, with an
  // error line naming the file, when it cannot be read.
  static std::unique_ptr<SoundClip> Load(const std::filesystem::path& file);

  // Samples per channel.
  std::int64_t SampleCount() const { return sampleCount_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  // Seconds at pitch 1.
  float Length() const { return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_); }
  const std::vector<float>& Samples() const { return samples_; }

 private:
  int sampleRate_;
  int channels_;
  std::int64_t sampleCount_;
  std::vector<float> samples_;
};

}  // namespace platform
