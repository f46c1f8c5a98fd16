/*
 * Makes the component available to scene data as "SceneLighting" and keeps each instance in the
 * engine's RenderRegistry between Created and Destroyed.
 */
#include "platform/render/SceneLighting.h"

#include "platform/core/Fields.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<SceneLighting> registration("SceneLighting");

void SceneLighting::Created() { Owner().EngineRef().System<RenderRegistry>().Add(*this); }

void SceneLighting::Destroyed() { Owner().EngineRef().System<RenderRegistry>().Remove(*this); }

void SceneLighting::DeclareFields(FieldVisitor& fields) {
  // Without this call the fields that Behaviour declares would be missing here.
  Behaviour::DeclareFields(fields);
  fields("ambient", ambient_);
  fields("fogColor", fogColor_);
  fields("fogDensity", fogDensity_);
}

}  // namespace platform
