#pragma once

#include "platform/render/Renderer.h"

namespace platform {

// The usual renderer: draws its object's mesh with its materials.
class MeshRenderer final : public Renderer {};

}  // namespace platform
