/*
 * Registers the plain text component by name; its behaviour comes from UiTextBase.
 */
#include "platform/ui/UiText.h"

#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

const RegisterComponent<UiText> registration("UiText");

}  // namespace
}  // namespace platform
