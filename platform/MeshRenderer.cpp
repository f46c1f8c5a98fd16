/*
 * Registers the mesh renderer under the name scene data knows it by.
 */
#include "platform/MeshRenderer.h"

#include "platform/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<MeshRenderer> registration("MeshRenderer");

}  // namespace platform
