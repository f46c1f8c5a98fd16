#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/core/AppSettings.h"

// Lets a test change the application settings and environment variables; both are as they were
// when the scope ends.
class SettingsScope {
 public:
  SettingsScope() : saved_(platform::AppSettings::Current()) {}
  ~SettingsScope() {
    platform::AppSettings::Current() = saved_;
    for (const auto& [name, value] : environment_) Put(name, value);
  }
  SettingsScope(const SettingsScope&) = delete;
  SettingsScope& operator=(const SettingsScope&) = delete;

  platform::AppSettings& Settings() { return platform::AppSettings::Current(); }

  // Sets the variable, or removes it for nothing.
  void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
    if (!environment_.count(name)) {
      const char* old = std::getenv(name.c_str());
      environment_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    Put(name, value);
  }

 private:
  static void Put(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

  platform::AppSettings saved_;
  std::map<std::string, std::optional<std::string>> environment_;
};
