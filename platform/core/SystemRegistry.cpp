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

void SystemRegistry::Clear() { systems_.clear(); }

}  // namespace platform
