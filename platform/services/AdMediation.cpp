/*
 * Creates advert managers on request, keeps them in one list and updates each of them in every
 * input phase. Managers are bound by reference to the two flags kept here, so a flag changed later
 * also reaches those already made.
 */
#include "platform/services/AdMediation.h"

#include "platform/core/Engine.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

AdMediation& AdMediation::Shared() { return Engine::Current().System<AdMediation>(); }

AdManager& AdMediation::InitializeManager(std::size_t index, std::vector<std::pair<std::string, std::string>> extras) {
  const std::vector<std::string>& identifiers = ServiceSettings::Current().adManagerIds;
  const std::string identifier = index < identifiers.size() ? identifiers[index] : std::string();
  // Indexes past the end all give an empty identifier and so share one manager. Extras passed for
  // an existing manager are dropped.
  for (const auto& manager : managers_) {
    if (manager->Identifier() == identifier) return *manager;
  }
  managers_.push_back(std::make_unique<AdManager>(engine_, identifier, std::move(extras), callbacksOnMainThread_,
                                                     closedByPlayer_));
  AdManager& manager = *managers_.back();
  if (!identifier.empty()) manager.Begin();
  return manager;
}

AdManager* AdMediation::ManagerOnScreen() const {
  for (const auto& manager : managers_) {
    if (manager->OnScreen()) return manager.get();
  }
  return nullptr;
}

void AdMediation::OnPhase(EnginePhase phase) {
  if (phase != EnginePhase::Input) return;
  for (const auto& manager : managers_) manager->Update();
}

}  // namespace platform
