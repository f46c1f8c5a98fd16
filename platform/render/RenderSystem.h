#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderFrame.h"

namespace platform {

class Engine;
class FrameOverlay;
struct PixelSize;

// The frame's drawing, in the present phase (after the interface-draw hooks, so the frame is
// whole): the cameras fitted to the backend's screen where it reports one, what the scene shows
// (the physics' bodies and what they carry where they are drawn between their steps) gathered
// with the overlay's canvas, each view's camera prepared by the render pipeline (its
// notification and queued passes), and the frame handed to the backend. Headless the null
// backend takes it, so the pipeline runs the same with or without a window.
class RenderSystem final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Window;
  explicit RenderSystem(Engine& engine) : engine_(engine) {}

  // Not owned; null goes back to the null backend.
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  // The backend set; null while the null backend stands in.
  RenderBackend* Backend() const { return backend_; }
  // Not owned; null gathers no canvas.
  void SetOverlay(FrameOverlay* overlay) { overlay_ = overlay; }
  FrameOverlay* Overlay() const { return overlay_; }
  // The latest gathered frame.
  const RenderFrame& Frame() const { return frame_; }

  void OnPhase(EnginePhase phase) override;

 private:
  void FitCameras(PixelSize screen);

  Engine& engine_;
  RenderBackend* backend_ = nullptr;
  FrameOverlay* overlay_ = nullptr;
  NullRenderBackend nullBackend_;
  RenderFrame frame_;
};

}  // namespace platform
