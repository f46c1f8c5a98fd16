#pragma once

#include <cstddef>
#include <vector>

#include "platform/behaviour/MovementTask.h"

namespace platform {

// Walks from waypoint to waypoint, in order and round again, starting at the nearest one. It
// keeps running; it fails without waypoints.
class Patrol : public MovementTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  void OnStart() override;
  TaskStatus OnTick() override;

 private:
  Transform* Waypoint(std::size_t index) const;

  std::vector<Shared<Ref<Transform>>> waypoints_;
  std::size_t next_ = 0;
};

}  // namespace platform
