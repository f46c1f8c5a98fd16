#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Localization/LocalizationManager.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"

// Puts a table of the test's own in use and chooses the device language. The project folder is a
// temporary one meanwhile, so the shipped table's source file is never rewritten; the table in use
// before is put back at the end.
class LocalizationScope {
 public:
  explicit LocalizationScope(std::vector<TextItem> items, const std::string& language = "en_US")
      : before_(LocalizationManager::LocalizationItems()) {
    settings_.Settings().projectFolder = folder_.Path();
    SetLanguage(language);
    LocalizationManager::UpdateLocalizationData(LocalizationData{std::move(items)});
  }
  ~LocalizationScope() { LocalizationManager::UpdateLocalizationData(LocalizationData{std::move(before_)}); }
  LocalizationScope(const LocalizationScope&) = delete;
  LocalizationScope& operator=(const LocalizationScope&) = delete;

  // A locale name as the device reports it ("ru_RU", "tr"); "C" is an undetermined language.
  void SetLanguage(const std::string& locale) { settings_.Settings().language = locale; }
  const TempFolder& ProjectFolder() const { return folder_; }

 private:
  std::vector<TextItem> before_;
  SettingsScope settings_;
  TempFolder folder_;
};

// An item whose text in every language names the language, so a wrong column shows at once.
inline TextItem ItemNamingLanguages(const std::string& name) {
  return TextItem(name, "en " + name, "ru " + name, "fr " + name, "de " + name, "es " + name, "ar " + name,
                  "pt " + name, "id " + name, "tr " + name);
}
