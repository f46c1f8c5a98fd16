#pragma once

#include "platform/ui/UiTextBase.h"

namespace platform {

// A basic text element: the text is shown as it stands.
class UiText final : public UiTextBase {};

}  // namespace platform
