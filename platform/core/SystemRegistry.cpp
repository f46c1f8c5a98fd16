#include "platform/core/SystemRegistry.h"

#include <algorithm>

namespace platform {

void SystemRegistry::Add(SystemPlace place, std::unique_ptr<EngineSystem> system) {
  const auto at = std::upper_bound(systems_.begin(), systems_.end(), place,
                                   [](SystemPlace p, const PlacedSystem& s) { return p < s.place; });
  const auto index = static_cast<std::size_t>(at - systems_.begin());
  systems_.insert(at, PlacedSystem{place, std::move(system)});
  // A system made while a phase runs keeps the running one in its turn, so none runs twice.
  if (isRunning_ && index <= running_) ++running_;
}

void SystemRegistry::Run(EnginePhase phase) {
  isRunning_ = true;
  for (running_ = 0; running_ < systems_.size(); ++running_) systems_[running_].system->OnPhase(phase);
  isRunning_ = false;
}

// Latest place first, so that a system may still use the ones placed before it as it ends; one
// already ended is no longer found.
void SystemRegistry::Clear() {
  while (!systems_.empty()) {
    std::unique_ptr<EngineSystem> ending = std::move(systems_.back().system);
    systems_.pop_back();
    std::replace(bySlot_.begin(), bySlot_.end(), ending.get(), static_cast<EngineSystem*>(nullptr));
    ending.reset();
  }
}

}  // namespace platform
