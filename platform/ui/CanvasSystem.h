#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/render/FrameOverlay.h"
#include "platform/ui/CanvasDrawList.h"

namespace platform {

class Engine;

// The scene's canvas in every drawn frame, headless as in a window: made with the first canvas
// (or by the window), it gathers the first active canvas into the frame the render system hands
// to its backend, and keeps that canvas's buttons and on-screen controls for the window's presses.
class CanvasSystem final : public EngineSystem, public FrameOverlay {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Canvas;
  explicit CanvasSystem(Engine& engine);
  ~CanvasSystem() override;
  CanvasSystem(const CanvasSystem&) = delete;
  CanvasSystem& operator=(const CanvasSystem&) = delete;

  // The canvas as the latest frame gathered it.
  const CanvasDrawList& DrawList() const { return drawList_; }

  void OnPhase(EnginePhase) override {}
  void GatherInto(RenderFrame& frame) override;

 private:
  Engine& engine_;
  CanvasDrawList drawList_;
};

}  // namespace platform
