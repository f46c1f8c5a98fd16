/*
 * Registers the canvas with its required UiRect, asks the engine for the CanvasSystem when a
 * canvas is created, and looks the rectangle up on first use.
 */
#include "platform/ui/UiCanvas.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/CanvasSystem.h"

namespace platform {
namespace {

const RegisterComponent<UiCanvas> registration("UiCanvas", Requires<UiRect>("UiRect"));

}  // namespace

void UiCanvas::Created() { Owner().EngineRef().System<CanvasSystem>(); }

UiRect& UiCanvas::Rect() {
  if (!rect_) rect_ = Ref<UiRect>(Owner().Find<UiRect>());
  return rect_.Require();
}

}  // namespace platform
