#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/core/MathTypes.h"
#include "platform/render/CanvasFrame.h"
#include "platform/ui/CanvasDrawList.h"

namespace platform {

class AdManager;
class AdMediation;
class CanvasPainter;
class Engine;

// The advert on screen, over everything in the window: its image stretched to the whole window
// and, once its duration has passed, a close button in the top-right corner. While it lives, the
// mediation keeps a shown advert on screen until the player closes it. While an advert shows, a
// press anywhere is the overlay's; one on the close button closes the advert in the next input
// phase, as a button's press is delivered.
class AdvertOverlay {
 public:
  explicit AdvertOverlay(Engine& engine);
  ~AdvertOverlay();
  AdvertOverlay(const AdvertOverlay&) = delete;
  AdvertOverlay& operator=(const AdvertOverlay&) = delete;

  bool Showing() const;
  // The close button on a screen of that size, in pixels from its lower-left corner.
  static CanvasRect CloseButton(Vector2 screen);
  // A press at a point in pixels from the screen's lower-left corner: true when the overlay takes
  // it (an advert shows).
  bool Press(Vector2 point, Vector2 screen);
  void Draw(CanvasPainter& painter, int width, int height);

 private:
  void Picture(const AdManager& manager);

  Engine& engine_;
  AdMediation& mediation_;
  GLuint texture_ = 0;  // 0: the image could not be read, and the advert shows as black
  const AdManager* pictured_ = nullptr;
  std::uint64_t picturedShow_ = 0;
  CanvasFrame closeButton_;  // its square and its cross
};

}  // namespace platform
