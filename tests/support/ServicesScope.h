#pragma once

#include "platform/services/ServiceSettings.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"

// A fresh persistent folder and service settings fit for the loopback server: no proxy, batches
// as soon as events are there, short time limits. Everything is as it was when the scope ends.
class ServicesScope {
 public:
  ServicesScope() : saved_(platform::ServiceSettings::Current()) {
    app_.Settings().persistentDataFolder = folder_.Path();
    platform::ServiceSettings fresh;
    fresh.httpProxy = "";
    fresh.analyticsBatchSeconds = 0.0;
    fresh.requestTimeout = std::chrono::milliseconds(2000);
    platform::ServiceSettings::Current() = fresh;
  }
  ~ServicesScope() { platform::ServiceSettings::Current() = saved_; }
  ServicesScope(const ServicesScope&) = delete;
  ServicesScope& operator=(const ServicesScope&) = delete;

  platform::ServiceSettings& Services() { return platform::ServiceSettings::Current(); }
  platform::AppSettings& App() { return app_.Settings(); }
  const TempFolder& Folder() const { return folder_; }

 private:
  platform::ServiceSettings saved_;
  SettingsScope app_;
  TempFolder folder_;
};
