/*
 * Lays the mediation's current advert over the window and takes presses while it shows. Press and
 * Draw each ask the mediation for the manager on screen, so only the picture of the latest show is
 * kept here. Both place the button through CloseButton, which keeps the pressed area equal to the
 * drawn one.
 */
#include "platform/window/AdvertOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdMediation.h"
#include "platform/window/CanvasPainter.h"
#include "platform/window/GlTextures.h"

namespace platform {

AdvertOverlay::AdvertOverlay(Engine& engine) : engine_(engine), mediation_(engine.System<AdMediation>()) {
  mediation_.SetClosedByPlayer(true);
}

AdvertOverlay::~AdvertOverlay() {
  mediation_.SetClosedByPlayer(false);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool AdvertOverlay::Showing() const { return mediation_.ManagerOnScreen() != nullptr; }

CanvasRect AdvertOverlay::CloseButton(Vector2 screen) {
  // On a 1920 by 1080 screen the side is 129.6 rounded to 130, the margin 32.5 rounded to 33, and
  // the centre (1822, 982).
  const float side = std::round(std::max(24.0f, std::min(screen.x, screen.y) * 0.12f));
  const float margin = std::round(side * 0.25f);
  return CanvasRect{screen - Vector2(margin + side * 0.5f), Vector2(side)};
}

bool AdvertOverlay::Press(Vector2 point, Vector2 screen) {
  const AdManager* manager = mediation_.ManagerOnScreen();
  if (!manager) return false;
  if (manager->Closable() && CloseButton(screen).Contains(point)) {
    engine_.Post([&mediation = mediation_] {
      // The advert may have ended before delivery, so the manager is asked for again.
      if (AdManager* onScreen = mediation.ManagerOnScreen()) onScreen->CloseByPlayer();
    });
  }
  return true;
}

void AdvertOverlay::Draw(CanvasPainter& painter, int width, int height) {
  const AdManager* manager = mediation_.ManagerOnScreen();
  if (!manager) return;
  // The show count catches the same manager showing again, when its address alone would look
  // unchanged.
  if (manager != pictured_ || manager->ShowCount() != picturedShow_) Picture(*manager);
  const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
  closeButton_.Clear(screen);
  if (manager->Closable()) {
    const CanvasRect button = CloseButton(screen);
    closeButton_.AddImage(button.center, button.size, Color(0.1f, 0.1f, 0.1f, 0.85f), ObjectId{}, 1.0f);
    closeButton_.AddText(button.center, button.size, "X", false);
  }
  painter.DrawOver(texture_, closeButton_, width, height);
}

void AdvertOverlay::Picture(const AdManager& manager) {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = GlTextures::FromFileBytes(*manager.OnScreenImage());
  if (!texture_) Log::Error("The advert's image cannot be read; it shows as black.");
  // Recorded even when the image could not be read, so a failure is tried and logged once per
  // show, not on each frame.
  pictured_ = &manager;
  picturedShow_ = manager.ShowCount();
}

}  // namespace platform
