/*
 * Registers the component that carries the mesh build settings, announces it to the navigation
 * system on creation and exposes the settings as fields.
 */
#include "platform/navigation/NavigationSurface.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<NavigationSurface> registration("NavigationSurface");

// The system keeps the first surface it is told of and ignores others while it holds that one.
void NavigationSurface::Created() { Owner().EngineRef().System<NavigationSystem>().SurfaceAdded(*this); }

void NavigationSurface::DeclareFields(FieldVisitor& fields) {
  Component::DeclareFields(fields);
  fields("agentRadius", settings_.agentRadius);
  fields("agentHeight", settings_.agentHeight);
  fields("maxClimb", settings_.maxClimb);
  fields("maxSlope", settings_.maxSlope);
  fields("cellSize", settings_.cellSize);
}

}  // namespace platform
