#pragma once

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshSettings.h"

namespace platform {

// The build settings of the level's navigation mesh. The mesh is made at level load from the
// static, non-trigger colliders; without a surface in the level it is made with the defaults.
class NavigationSurface : public Component {
 public:
  const NavMeshSettings& Settings() const { return settings_; }
  void SetSettings(const NavMeshSettings& settings) { settings_ = settings; }

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  void Created() override;

 private:
  NavMeshSettings settings_;
};

}  // namespace platform
