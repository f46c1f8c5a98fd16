#pragma once

#include "platform/Renderer.h"

namespace platform {

// The usual renderer: draws its object's mesh with its materials.
class MeshRenderer final : public Renderer {};

}  // namespace platform
