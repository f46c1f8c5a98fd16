#pragma once

#include "platform/core/Component.h"

namespace platform {

// Clips what the elements below its scene object draw to its rectangle (a UiRect on the same
// scene object, which the mask requires): a layer that slides out of it is cut at its edge. The
// element's own image is not clipped; masks inside masks clip to where they overlap.
class UiMask final : public Behaviour {};

}  // namespace platform
