#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/AdManager.h"

namespace platform {

class Engine;

// The advert-mediation service of a run: its managers, one per configured identifier
// (ServiceSettings::adManagerIds), kept for the whole run.
class AdMediation final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Adverts;
  // The extra that carries one ad network's data-processing option.
  static constexpr const char* kDataProcessingOptionsKey = "data_processing_options";

  explicit AdMediation(Engine& engine) : engine_(engine) {}

  // The shared instance of the current engine.
  static AdMediation& Shared();

  // Whether callbacks come in main-thread tasks (on) or at once, where they happen (off).
  void SetCallbacksOnMainThread(bool on) { callbacksOnMainThread_ = on; }
  // On while a window shows the adverts: each stays until the player closes it after its duration.
  // Off (headless), each closes by itself after its duration.
  void SetClosedByPlayer(bool on) { closedByPlayer_ = on; }

  // The manager whose advert is on screen, or null.
  AdManager* ManagerOnScreen() const;

  // The manager of the configured identifier at `index`, set up with `extras` and initialised:
  // it starts loading. The same identifier gives back the same manager. Without such an
  // identifier the manager has none and never loads.
  AdManager& InitializeManager(std::size_t index, std::vector<std::pair<std::string, std::string>> extras);

  // Input phase: retries that fall due, adverts on screen closing.
  void OnPhase(EnginePhase phase) override;

 private:
  Engine& engine_;
  bool callbacksOnMainThread_ = false;
  bool closedByPlayer_ = false;
  std::vector<std::unique_ptr<AdManager>> managers_;
};

}  // namespace platform
