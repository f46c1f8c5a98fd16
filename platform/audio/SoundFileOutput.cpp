/*
 * Renders the mix through OpenAL's loopback device and appends it to a float WAV file. The
 * constructor opens the device, hands it to the base class, which makes the context, and then
 * opens the file. Once a frame's voices are updated the base calls Mixed, which turns the elapsed
 * time into whole sample frames, renders them into a reused block and writes them. The destructor
 * closes the file before patching its timestamp.
 */
#include "platform/audio/SoundFileOutput.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kChannels = 2;

ALCdevice* OpenLoopback(const std::filesystem::path& file) {
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device) throw std::runtime_error("Sound cannot be rendered to " + file.string() + ": OpenAL has no loopback device");
  return device;
}

// Key and value pairs closed by a 0. Stereo floats must agree with kChannels and with the block
// that Mixed renders into.
std::array<ALCint, 9> LoopbackAttributes(int sampleRate) {
  return {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate,
          ALC_HRTF_SOFT, ALC_FALSE, 0};
}

std::uint32_t LittleEndian(const std::array<char, 4>& bytes) {
  std::uint32_t value = 0;
  // The cast keeps a byte of 0x80 or more from being sign-extended. The bytes 10 01 00 00 (hex)
  // give 0x110, or 272.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  return value;
}

// libsndfile stamps the peak chunk with the wall-clock time it writes the header; zeroing it
// makes two runs of the same timeline write the same bytes. The chunk holds a version, then the
// timestamp, then the peaks.
void ZeroPeakTimestamp(const std::filesystem::path& file) {
  std::fstream wave(file, std::ios::in | std::ios::out | std::ios::binary);
  wave.seekg(12);  // past "RIFF", its size and "WAVE"
  std::array<char, 4> id{};
  std::array<char, 4> size{};
  while (wave.read(id.data(), 4) && wave.read(size.data(), 4)) {
    const std::streamoff body = wave.tellg();
    if (std::string_view(id.data(), 4) == "PEAK") {
      constexpr std::array<char, 4> kZero{};
      wave.seekp(body + 4);
      wave.write(kZero.data(), 4);
      return;
    }
    const std::uint32_t length = LittleEndian(size);
    // RIFF chunks are padded to an even size, so a length of 5 moves on by 6.
    wave.seekg(body + length + (length & 1));
  }
}

}  // namespace

SoundFileOutput::SoundFileOutput(const std::filesystem::path& file, int sampleRate)
    : OpenAlOutput(OpenLoopback(file), LoopbackAttributes(sampleRate).data()), path_(file), sampleRate_(sampleRate) {
  render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(Device(), "alcRenderSamplesSOFT"));
  SF_INFO info{};
  info.samplerate = sampleRate_;
  info.channels = kChannels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  file_ = sf_open(path_.c_str(), SFM_WRITE, &info);
  // The base class is complete by now, so its destructor still releases the context and device
  // after this throw.
  if (!file_) throw std::runtime_error("Sound cannot be written to " + path_.string() + ": " + sf_strerror(nullptr));
}

SoundFileOutput::~SoundFileOutput() {
  if (!file_) return;
  sf_close(file_);
  ZeroPeakTimestamp(path_);
}

void SoundFileOutput::Mixed(float realFrameTime) {
  // At 44100 Hz a frame of 0.016 s owes about 705.6 sample frames: 705 are rendered now and 0.6
  // carries over, so the next such frame renders 706.
  owedFrames_ += static_cast<double>(realFrameTime) * sampleRate_;
  const double whole = std::floor(owedFrames_);
  owedFrames_ -= whole;
  const auto frames = static_cast<sf_count_t>(whole);
  if (frames <= 0) return;
  const auto values = static_cast<std::size_t>(frames) * kChannels;
  if (block_.size() < values) block_.resize(values);
  render_(Device(), block_.data(), static_cast<ALCsizei>(frames));
  // Later frames are still rendered and tried after a failure, but only the first failure is
  // logged.
  if (sf_writef_float(file_, block_.data(), frames) == frames || reportedWriteError_) return;
  Log::Error("Sound cannot be written to " + path_.string() + ": " + sf_strerror(file_));
  reportedWriteError_ = true;
}

}  // namespace platform
