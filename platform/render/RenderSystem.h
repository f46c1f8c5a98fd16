#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderFrame.h"

namespace platform {

class Engine;
class RenderBackend;

// The frame's drawing, in the present phase (after the interface-draw hooks, so the frame is
// whole): with a backend set it gathers what the scene shows, lets the render pipeline prepare
// each view's camera (its notification and queued passes) and hands the frame over; without one
// (headless) it does nothing at all.
class RenderSystem final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Window;
  explicit RenderSystem(Engine& engine) : engine_(engine) {}

  // Not owned; null ends the drawing.
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* Backend() const { return backend_; }
  // The latest gathered frame.
  const RenderFrame& Frame() const { return frame_; }

  void OnPhase(EnginePhase phase) override;

 private:
  Engine& engine_;
  RenderBackend* backend_ = nullptr;
  RenderFrame frame_;
};

}  // namespace platform
