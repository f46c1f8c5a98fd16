/*
 * Keeps each light listed in the engine's render registry from creation to destruction, and
 * declares its fields.
 */
#include "platform/render/Light.h"

#include "platform/core/Fields.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<Light> registration("Light");

void Light::Created() { Owner().EngineRef().System<RenderRegistry>().Add(*this); }

// The registry holds a bare pointer, so without this removal gathering would read a destroyed
// light.
void Light::Destroyed() { Owner().EngineRef().System<RenderRegistry>().Remove(*this); }

void Light::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("kind", kind_);
  fields("color", color_);
  fields("intensity", intensity_);
  fields("range", range_);
  fields("spotAngle", spotAngle_);
}

}  // namespace platform
