#include "platform/render/MeshRenderer.h"

#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<MeshRenderer> registration("MeshRenderer");

}  // namespace platform
