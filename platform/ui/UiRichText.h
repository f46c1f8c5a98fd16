#pragma once

#include "platform/ui/UiTextBase.h"

namespace platform {

// A rich text element: the text may carry markup tags (colour, size, bold) for the renderer.
class UiRichText final : public UiTextBase {};

}  // namespace platform
