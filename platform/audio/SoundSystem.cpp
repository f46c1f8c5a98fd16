/*
 * Keeps the list of playing sources and drives it in two phases: Input advances their clocks and
 * stops those that have ended, Render passes the list to the output, if there is one.
 */
#include "platform/audio/SoundSystem.h"

#include <algorithm>

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace platform {

void SoundSystem::OnPhase(EnginePhase phase) {
  if (phase == EnginePhase::Input) Advance();
  if (phase == EnginePhase::Render && output_) output_->Mix(playing_, listener_ ? listener_() : nullptr, engine_.RealFrameTime());
}

void SoundSystem::Advance() {
  const float dt = engine_.RealFrameTime();
  const std::int64_t frame = engine_.FrameCount();
  // Backwards, so that a source that ends (and is swapped out) never skips another.
  for (std::size_t i = playing_.size(); i-- > 0;) {
    SoundSource& source = *playing_[i];
    // Play stamps the current frame, so a source started earlier in this frame keeps its time at
    // 0.
    if (source.startFrame_ == frame) continue;
    if (!source.Advance(dt)) source.Stop();
  }
}

void SoundSystem::Started(SoundSource& source) { playing_.push_back(&source); }

void SoundSystem::Stopped(SoundSource& source) {
  const auto it = std::find(playing_.begin(), playing_.end(), &source);
  if (it == playing_.end()) return;
  *it = playing_.back();
  playing_.pop_back();
}

}  // namespace platform
