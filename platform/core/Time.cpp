/*
 * Forwards each call to whichever engine is current at that moment and keeps no state here, so a
 * value read earlier does not follow later changes.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace platform {

float Time::FrameTime() { return Engine::Current().FrameTime(); }
float Time::RealFrameTime() { return Engine::Current().RealFrameTime(); }
float Time::FixedStepTime() { return Engine::Current().FixedStepTime(); }
float Time::TimeScale() { return Engine::Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
std::int64_t Time::FrameCount() { return Engine::Current().FrameCount(); }

}  // namespace platform
