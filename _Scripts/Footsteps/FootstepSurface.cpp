/*
 * Turns surface kinds into readable names and stores a kind on a scene object. The names stand in
 * the order of the enum's values, so the two lists must change together.
 */
#include "Footsteps/FootstepSurface.h"

#include <array>

#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<FootstepSurface> registration("FootstepSurface");

std::string FootstepSurfaceTypeName(FootstepSurfaceType type) {
  static constexpr std::array<const char*, 9> kNames = {"Asphalt",   "Grass", "Ground", "Water", "Apartment",
                                                        "Metal",     "Wood",  "Stone",  "Vents"};
  // A negative value becomes a huge index here, so the one upper bound check also catches it and
  // -1 comes out as "-1".
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int>(type));
}

void FootstepSurface::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_type", _type);
}
