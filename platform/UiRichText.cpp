/*
 * Registers the rich text component under its name in scene data.
 */
#include "platform/UiRichText.h"

#include "platform/ComponentRegistry.h"

namespace platform {
namespace {

const RegisterComponent<UiRichText> registration("UiRichText");

}  // namespace
}  // namespace platform
