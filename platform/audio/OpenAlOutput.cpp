#include "platform/audio/OpenAlOutput.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace platform {
namespace {

// A sound card, or a sound server's socket, that OpenAL could reach.
bool SoundDeviceInSight() {
  if (std::filesystem::exists("/dev/snd") || std::getenv("PULSE_SERVER")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime) return false;
  const std::filesystem::path folder(runtime);
  return std::filesystem::exists(folder / "pulse" / "native") || std::filesystem::exists(folder / "pipewire-0");
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice() {
  // OpenAL Soft settles on one playback backend when first used and does not fall back when its
  // device fails to open, so without a device in sight it is sent to its null backend beforehand
  // (unless the user chose the backends).
  if (!SoundDeviceInSight()) setenv("ALSOFT_DRIVERS", "null", 0);
  const bool nullOutput = std::string_view(std::getenv("ALSOFT_DRIVERS") ? std::getenv("ALSOFT_DRIVERS") : "") == "null";
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Info("No sound device opens: the game runs silent.");
    return nullptr;
  }
  const ALCint attributes[] = {0};
  try {
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput(device, attributes));
    if (nullOutput) Log::Info("No sound device: sound goes to OpenAL's null output.");
    return output;
  } catch (const std::runtime_error& e) {
    Log::Info(std::string(e.what()) + ": the game runs silent.");
    return nullptr;
  }
}

OpenAlOutput::OpenAlOutput(ALCdevice* device, const ALCint* attributes) : device_(device) {
  context_ = alcCreateContext(device_, attributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    if (context_) alcDestroyContext(context_);
    alcCloseDevice(device_);
    throw std::runtime_error("The sound device refuses a mixing context");
  }
  voices_.emplace();
}

OpenAlOutput::~OpenAlOutput() {
  alcMakeContextCurrent(context_);
  voices_.reset();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlOutput::Mix(std::span<SoundSource* const> playing, const Transform* listener, float realFrameTime) {
  // Another output of the process may have made its own context current since the last frame.
  alcMakeContextCurrent(context_);
  voices_->Update(playing, listener, realFrameTime);
  Mixed(realFrameTime);
}

}  // namespace platform
