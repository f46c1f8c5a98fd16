/*
 * Keeps each renderer listed in the engine's RenderRegistry from its creation to its destruction,
 * and adds the material list to the fields that Behaviour declares.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Fields.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

void Renderer::Created() { Owner().EngineRef().System<RenderRegistry>().Add(*this); }

void Renderer::Destroyed() { Owner().EngineRef().System<RenderRegistry>().Remove(*this); }

void Renderer::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("materials", materials_);
}

}  // namespace platform
