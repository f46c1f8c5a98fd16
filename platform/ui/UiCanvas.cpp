/*
 * Registers the canvas with its required UiRect and, on first use, looks that rectangle up on the
 * same object.
 */
#include "platform/ui/UiCanvas.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

const RegisterComponent<UiCanvas> registration("UiCanvas", Requires<UiRect>("UiRect"));

}  // namespace

UiRect& UiCanvas::Rect() {
  if (!rect_) rect_ = Ref<UiRect>(Owner().Find<UiRect>());
  return rect_.Require();
}

}  // namespace platform
