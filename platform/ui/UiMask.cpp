/*
 * Registers the mask, a component without code of its own, with its required UiRect.
 */
#include "platform/ui/UiMask.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiRect.h"

namespace platform {
namespace {

const RegisterComponent<UiMask> registration("UiMask", Requires<UiRect>("UiRect"));

}  // namespace
}  // namespace platform
