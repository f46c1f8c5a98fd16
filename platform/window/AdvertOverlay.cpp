/*
 * Shows the mediation's current advert over the window and takes presses while it does. Showing,
 * Press and Draw ask the mediation afresh which manager is on screen; the texture is cached per
 * manager and show count. The constructor and destructor switch closing by the player on and off,
 * and the destructor needs the GL context still current.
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
  closeButton_[0].color = Color(0.1f, 0.1f, 0.1f, 0.85f);
  closeButton_[1].kind = CanvasItem::Kind::Text;
  closeButton_[1].text = &cross_;
}

AdvertOverlay::~AdvertOverlay() {
  mediation_.SetClosedByPlayer(false);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool AdvertOverlay::Showing() const { return mediation_.ManagerOnScreen() != nullptr; }

CanvasRect AdvertOverlay::CloseButton(Vector2 screen) {
  // On an 800 by 600 screen the side is 72 and the margin 18, so the centre lies at (746, 546).
  const float side = std::round(std::max(24.0f, std::min(screen.x, screen.y) * 0.12f));
  const float margin = std::round(side * 0.25f);
  return CanvasRect{screen - Vector2(margin + side * 0.5f), Vector2(side)};
}

bool AdvertOverlay::Press(Vector2 point, Vector2 screen) {
  const AdManager* manager = mediation_.ManagerOnScreen();
  if (!manager) return false;
  if (manager->Closable() && CloseButton(screen).Contains(point)) {
    engine_.Post([&mediation = mediation_] {
      // Asked again at delivery, since the advert may have gone by then. Capturing the mediation
      // and not the overlay lets the overlay be destroyed first.
      if (AdManager* onScreen = mediation.ManagerOnScreen()) onScreen->CloseByPlayer();
    });
  }
  return true;
}

void AdvertOverlay::Draw(CanvasPainter& painter, int width, int height) {
  const AdManager* manager = mediation_.ManagerOnScreen();
  if (!manager) return;
  if (manager != pictured_ || manager->ShowCount() != picturedShow_) Picture(*manager);
  const CanvasRect button = CloseButton(Vector2(static_cast<float>(width), static_cast<float>(height)));
  for (CanvasItem& item : closeButton_) item.rect = button;
  const std::size_t items = manager->Closable() ? closeButton_.size() : 0;
  painter.DrawOver(texture_, std::span<const CanvasItem>(closeButton_.data(), items), width, height);
}

void AdvertOverlay::Picture(const AdManager& manager) {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = GlTextures::FromFileBytes(*manager.OnScreenImage());
  if (!texture_) Log::Error("The advert's image cannot be read; it shows as black.");
  // Recorded even when the image failed, so the error is logged once per show, not every frame.
  pictured_ = &manager;
  picturedShow_ = manager.ShowCount();
}

}  // namespace platform
