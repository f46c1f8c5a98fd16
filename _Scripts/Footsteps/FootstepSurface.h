#pragma once

#include <string>

#include "platform/core/Script.h"

enum class FootstepSurfaceType : int {
  Asphalt = 0,
  Grass = 1,
  Ground = 2,
  Water = 3,
  Apartment = 4,
  Metal = 5,
  Wood = 6,
  Stone = 7,
  Vents = 8,
};

// "Ground" for FootstepSurfaceType::Ground; a value outside the list gives its number.
std::string FootstepSurfaceTypeName(FootstepSurfaceType type);

// Marks a surface's object with its kind. Footsteps do not read it yet: every step sounds as
// Ground.
class FootstepSurface : public platform::Script {
 public:
  FootstepSurfaceType SurfaceType() const { return _type; }

  void DeclareFields(platform::FieldVisitor& f) override;

 private:
  FootstepSurfaceType _type = FootstepSurfaceType::Asphalt;
};
