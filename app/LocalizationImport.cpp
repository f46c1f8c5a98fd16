/*
 * Runs the spreadsheet loader in a scene of its own on a bare engine and steps that engine until
 * the loader has finished. The outcome is read from the log: if it has not grown by then, the
 * import succeeded.
 */
#include "LocalizationImport.h"

#include <chrono>
#include <string>

#include "Localization/LocalizationManager.h"
#include "Localization/SheetsLoader/LoaderCSV.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/device/Device.h"
#include "platform/services/ServiceSettings.h"

int ImportLocalization(const std::string& sheetId) {
  if (!platform::Device::IsEditor()) return 2;
  platform::Engine engine;
  LoaderCSV* loader = nullptr;
  // Counted once the engine is built, so lines logged while building it stay out; from here one
  // new line of any level makes the import a failure.
  const std::size_t linesBefore = platform::Log::Lines().size();
  engine.BuildScene([&](platform::Engine& e) {
    loader = &e.CreateObject("Localization Import").AddComponent<LoaderCSV>();
    loader->SetSheetId(sheetId);
  });
  // The request's own time limit ends it; a frame is run whenever it has answered.
  while (!loader->Finished()) {
    // Waits one second beyond the request's own limit, so that limit is reached first.
    engine.System<platform::HttpClient>().WaitUntilIdle(platform::ServiceSettings::Current().requestTimeout +
                                                        std::chrono::seconds(1));
    engine.Step(1.0f / 60.0f);
  }
  const bool failed = platform::Log::Lines().size() != linesBefore;
  if (!failed) {
    platform::Log::Info("Imported " + std::to_string(LocalizationManager::LocalizationItems().size()) +
                        " texts from sheet " + sheetId + " into the localization table.");
  }
  engine.UnloadScene();
  return failed ? 1 : 0;
}
