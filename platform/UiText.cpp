/*
 * Registers the text component under its name in scene data.
 */
#include "platform/UiText.h"

#include "platform/ComponentRegistry.h"

namespace platform {
namespace {

const RegisterComponent<UiText> registration("UiText");

}  // namespace
}  // namespace platform
