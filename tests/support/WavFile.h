/*
 * Makes and measures sound for audio tests, using libsndfile for the files. WriteWav produces a
 * file with known content, ReadWav splits a file into one list per channel, Rms measures the level
 * of a stretch of such a list, and ToneClip builds a clip in memory without a file.
 */
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

// Writes a 16-bit stereo WAV file: a ramp on the left channel, its negation on the right.
inline void WriteWav(const std::filesystem::path& file, int sampleRate, int frames) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    // Stays below full scale: 4 frames give 0, 0.25, 0.5 and 0.75 on the left.
    const float v = static_cast<float>(i) / static_cast<float>(frames);
    samples.push_back(v);
    samples.push_back(-v);
  }
  // Counts frames, not floats: 4 stereo frames are 8 floats.
  ASSERT_EQ(sf_writef_float(sound, samples.data(), frames), frames);
  sf_close(sound);
}

// A wave file's samples, one list per channel.
struct WavSamples {
  int sampleRate = 0;
  std::vector<std::vector<float>> channels;
};

inline WavSamples ReadWav(const std::filesystem::path& file) {
  WavSamples wav;
  SF_INFO info{};
  SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
  if (!sound) {
    ADD_FAILURE() << file << ": " << sf_strerror(nullptr);
    return wav;
  }
  wav.sampleRate = info.samplerate;
  // Sized from the header's frame count, so if reading stops early the remaining samples stay 0.
  wav.channels.assign(static_cast<std::size_t>(info.channels), std::vector<float>(static_cast<std::size_t>(info.frames)));
  std::vector<float> block(static_cast<std::size_t>(4096 * info.channels));
  for (sf_count_t at = 0; at < info.frames;) {
    const sf_count_t read = sf_readf_float(sound, block.data(), 4096);
    if (read <= 0) break;
    for (sf_count_t i = 0; i < read; ++i) {
      for (int c = 0; c < info.channels; ++c) {
        // The block is interleaved: in stereo, the right sample of frame 3 is at 3 * 2 + 1 = 7.
        wav.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(at + i)] = block[static_cast<std::size_t>(i * info.channels + c)];
      }
    }
    at += read;
  }
  sf_close(sound);
  return wav;
}

// Root mean square of samples [from, to).
inline double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  // `to` must not exceed the list's size. An empty range gives 0 instead of dividing by zero.
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// A one-channel cosine tone: at full amplitude on its first sample, so its start shows to the
// sample.
inline std::unique_ptr<platform::SoundClip> ToneClip(const std::string& name, float amplitude, float seconds,
                                                     float hertz = 200.0f, int rate = 48000) {
  // A fraction of a sample is cut off; 0.5 s at 48000 Hz gives 24000 samples.
  std::vector<float> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // With the default 200 Hz and 48000 Hz a period is 240 samples, so sample 120 is at -amplitude
    // and sample 240 back at the peak.
    samples[i] = amplitude * static_cast<float>(std::cos(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
  }
  return std::make_unique<platform::SoundClip>(name, rate, 1, std::move(samples));
}
