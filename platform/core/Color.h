#pragma once

#include "platform/core/MathTypes.h"

namespace platform {

// Red, green, blue and alpha, each 0..1.
using Color = Vector4;

}  // namespace platform
