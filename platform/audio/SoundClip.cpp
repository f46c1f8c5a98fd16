/*
 * Turns audio files into clips of interleaved float samples held whole in memory. The registered
 * loader checks that the file exists, then Load decodes every frame through libsndfile, has the
 * result checked and moves the samples into a new clip. A missing file raises a LoadError in the
 * loader, while one that cannot be decoded is logged and gives null.
 */
#include "platform/audio/SoundClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/LoadError.h"

namespace platform {
namespace {

// Why samples read from a file cannot make a clip, or nothing. A float file may hold NaN or
// infinity, which would poison every mix the clip is heard in.
std::string RefusalOf(const SF_INFO& info, const std::vector<float>& samples) {
  if (info.samplerate <= 0 || info.channels <= 0) return "no sound data";
  // One bad value refuses the whole clip. An empty list passes, so a valid file with no frames
  // gives a clip of length 0.
  if (!std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); })) return "a sample is not a finite number";
  return {};
}

}  // namespace

// Audio files as they stand (WAV, FLAC, Ogg...), refused by name when missing.
static const RegisterAssetKind<SoundClip> kind([](const std::string& path, AssetStore& store) {
  if (!std::filesystem::is_regular_file(store.FileOf(path))) throw LoadError(DataLocation{path, {}, {}, {}, {}}, "no such file");
  return SoundClip::Load(store.FileOf(path));
});

// The count is read from samples before samples_ moves them away, which holds because sampleCount_
// is declared first. 96000 values in 2 channels give 48000.
SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : Object(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      sampleCount_(static_cast<std::int64_t>(samples.size()) / (channels > 0 ? channels : 1)),
      samples_(std::move(samples)) {
  assert(sampleRate > 0 && channels > 0 && "a clip has a positive sample rate and channel count");
}

std::unique_ptr<SoundClip> SoundClip::Silent(std::string name, int sampleRate, std::int64_t sampleCount, int channels) {
  const auto values = static_cast<std::size_t>(sampleCount * channels);
  return std::make_unique<SoundClip>(std::move(name), sampleRate, channels, std::vector<float>(values, 0.0f));
}

std::unique_ptr<SoundClip> SoundClip::Load(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
  if (!sound) {
    Log::Error("Sound clip " + file.string() + " cannot be read: " + sf_strerror(nullptr));
    return nullptr;
  }
  std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_float(sound, samples.data(), info.frames);
  // The error text is copied here because the handle that it comes from is gone after sf_close.
  const std::string refusal = read == info.frames ? RefusalOf(info, samples) : sf_strerror(sound);
  sf_close(sound);
  if (!refusal.empty()) {
    Log::Error("Sound clip " + file.string() + " cannot be read: " + refusal);
    return nullptr;
  }
  return std::make_unique<SoundClip>(file.stem().string(), info.samplerate, info.channels, std::move(samples));
}

}  // namespace platform
