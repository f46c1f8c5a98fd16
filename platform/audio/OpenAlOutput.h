#pragma once

#include <AL/alc.h>

#include <memory>
#include <optional>

#include "platform/audio/OpenAlVoices.h"
#include "platform/audio/SoundOutput.h"

namespace platform {

// Sound through OpenAL Soft: the playing sources are voices of one context on a device, which
// mixes them on its own clock.
class OpenAlOutput : public SoundOutput {
 public:
  // The system's sound device. Where there is none, OpenAL's null output, which mixes and
  // discards, said in one information line; null, with one information line, when no device opens.
  static std::unique_ptr<OpenAlOutput> OpenDevice();

  ~OpenAlOutput() override;
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  void Mix(std::span<SoundSource* const> playing, const Transform* listener, float realFrameTime) final;

 protected:
  // Takes over an open device and makes its context with these zero-terminated attributes.
  // Throws std::runtime_error (closing the device) when the context cannot be made.
  OpenAlOutput(ALCdevice* device, const ALCint* attributes);
  ALCdevice* Device() const { return device_; }
  // After the frame's voices are up to date, with the context current.
  virtual void Mixed(float /*realFrameTime*/) {}

 private:
  ALCdevice* device_;
  ALCcontext* context_ = nullptr;
  std::optional<OpenAlVoices> voices_;
};

}  // namespace platform
