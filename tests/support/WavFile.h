#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <vector>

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
    const float v = static_cast<float>(i) / static_cast<float>(frames);
    samples.push_back(v);
    samples.push_back(-v);
  }
  ASSERT_EQ(sf_writef_float(sound, samples.data(), frames), frames);
  sf_close(sound);
}
