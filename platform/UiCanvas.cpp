/*
 * Registers the canvas along with the rect it requires, and looks that rect up when first asked
 * for.
 */
#include "platform/UiCanvas.h"

#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"

namespace platform {
namespace {

const RegisterComponent<UiCanvas> registration("UiCanvas", Requires<UiRect>("UiRect"));

}  // namespace

UiRect& UiCanvas::Rect() {
  if (!rect_) rect_ = Ref<UiRect>(Owner().Find<UiRect>());
  return rect_.Require();
}

}  // namespace platform
