#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/device/Device.h"

// One item of the localization table: its name and one text per language, in the order of the
// table's spreadsheet columns A to J. Texts are kept exactly as given.
struct TextItem {
  std::string Name;
  std::string EnText;
  std::string RuText;
  std::string FrenchText;
  std::string GermanText;
  std::string SpanishText;
  std::string ArabText;
  std::string PortugueseText;
  std::string IndonesiaText;
  std::string TurkishText;

  // The JSON mapper fills an empty item member by member.
  TextItem() = default;
  TextItem(std::string name, std::string enText, std::string ruText, std::string frenchText, std::string germanText,
           std::string spanishText, std::string arabText, std::string portugueseText, std::string indonesiaText,
           std::string turkishText);

  void DeclareFields(platform::FieldVisitor& f);
};

// The localization table: its items in table order.
struct LocalizationData {
  std::vector<TextItem> LocalizationItems;

  // The first item with exactly this name (ordinal, case-sensitive); nothing, with an error line,
  // when there is none. Walks the whole list on every call.
  const TextItem* GetLocalizationItem(std::string_view itemName) const;

  void DeclareFields(platform::FieldVisitor& f);
};

// Texts in the device language from the table resource "LocalizationData", loaded at the first
// use of any member and kept for the rest of the run.
class LocalizationManager {
 public:
  using Language = platform::DeviceLanguage;
  static constexpr std::size_t kLanguageCount = 9;

  LocalizationManager() = delete;

  // The table's languages in column order.
  static const std::array<Language, kLanguageCount>& LanguageList();
  static const std::vector<TextItem>& LocalizationItems();

  // The item's text in the device language (English for any language the table lacks), or "NaN"
  // when the table has no such item.
  static std::string GetText(std::string_view itemName);
  // Asked of the device at every call.
  static Language GetLanguage();
  // Puts `data` in use and rewrites the table's source file "Assets/Resources/LocalizationData.txt"
  // of the project, for the next build (the editor's spreadsheet import).
  static void UpdateLocalizationData(LocalizationData data);

 private:
  static LocalizationData& Data();

  static std::optional<LocalizationData> _data;
};
