/*
 * Registers the component under its name, and declares the mesh and its size after the base
 * renderer's fields.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Fields.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<MeshRenderer> registration("MeshRenderer");

void MeshRenderer::DeclareFields(FieldVisitor& fields) {
  Renderer::DeclareFields(fields);
  fields("mesh", mesh_);
  fields("meshSize", meshSize_);
}

}  // namespace platform
