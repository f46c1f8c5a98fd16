#pragma once

#include "platform/render/ScreenEffect.h"

namespace platform {

// Colour fringes towards the edges of the view.
class ChromaticAberration final : public ScreenEffect {};

}  // namespace platform
