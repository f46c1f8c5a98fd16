/*
 * Registers the rich text component by name; its behaviour comes from UiTextBase.
 */
#include "platform/ui/UiRichText.h"

#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

const RegisterComponent<UiRichText> registration("UiRichText");

}  // namespace
}  // namespace platform
