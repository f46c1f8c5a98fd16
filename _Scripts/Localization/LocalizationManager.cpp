/*
 * Answers text lookups from one table held for the whole program. Data loads it on first need;
 * GetText then finds the item by name and picks the member that belongs to the device's language.
 * UpdateLocalizationData replaces the table in memory first and the file second, so after a failed
 * write the new texts are still in use for this run.
 */
#include "Localization/LocalizationManager.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/RecordReader.h"
#include "platform/scene/RecordWriter.h"
#include "platform/scene/ProjectFolder.h"
#include "platform/scene/TextFile.h"

namespace {

constexpr const char* kResourceName = "LocalizationData";
constexpr const char* kResourceFile = "Assets/Resources/LocalizationData.txt";

// A resource that is missing or unreadable leaves an empty table, so every lookup answers "NaN".
LocalizationData LoadTable() {
  // A missing resource gives the empty table without an error line from here; an unreadable one is
  // logged below.
  const std::optional<std::string> text = platform::ProjectFolder::LoadTextResource(kResourceName);
  if (!text) return {};
  try {
    return platform::ReadRecord<LocalizationData>(*text, kResourceFile);
  } catch (const platform::LoadError& e) {
    platform::Log::Error(std::string("Localization table cannot be read: ") + e.what());
    return {};
  }
}

// Gives a pointer to a member rather than a text, so the choice of language stays apart from the
// item: Russian gives &TextItem::RuText, and GetText applies that to the item it found.
std::string TextItem::*FieldFor(platform::DeviceLanguage language) {
  using L = platform::DeviceLanguage;
  switch (language) {
    case L::Arabic: return &TextItem::ArabText;
    case L::French: return &TextItem::FrenchText;
    case L::German: return &TextItem::GermanText;
    case L::Indonesian: return &TextItem::IndonesiaText;
    case L::Portuguese: return &TextItem::PortugueseText;
    case L::Russian: return &TextItem::RuText;
    case L::Spanish: return &TextItem::SpanishText;
    case L::Turkish: return &TextItem::TurkishText;
    default: return &TextItem::EnText;
  }
}

}  // namespace

// All ten parameters are strings, so a swapped pair would still compile; the spreadsheet import
// passes its cells by position and relies on this order.
TextItem::TextItem(std::string name, std::string enText, std::string ruText, std::string frenchText,
                   std::string germanText, std::string spanishText, std::string arabText, std::string portugueseText,
                   std::string indonesiaText, std::string turkishText)
    : Name(std::move(name)),
      EnText(std::move(enText)),
      RuText(std::move(ruText)),
      FrenchText(std::move(frenchText)),
      GermanText(std::move(germanText)),
      SpanishText(std::move(spanishText)),
      ArabText(std::move(arabText)),
      PortugueseText(std::move(portugueseText)),
      IndonesiaText(std::move(indonesiaText)),
      TurkishText(std::move(turkishText)) {}

// The quoted names are the keys in the table file, for reading and writing alike; renaming one
// breaks the match with files already written.
void TextItem::DeclareFields(platform::FieldVisitor& f) {
  f("Name", Name);
  f("EnText", EnText);
  f("RuText", RuText);
  f("FrenchText", FrenchText);
  f("GermanText", GermanText);
  f("SpanishText", SpanishText);
  f("ArabText", ArabText);
  f("PortugueseText", PortugueseText);
  f("IndonesiaText", IndonesiaText);
  f("TurkishText", TurkishText);
}

const TextItem* LocalizationData::GetLocalizationItem(std::string_view itemName) const {
  for (const TextItem& item : LocalizationItems) {
    if (item.Name == itemName) return &item;
  }
  platform::Log::Error("Localization Item with name " + std::string(itemName) + " not found!");
  return nullptr;
}

void LocalizationData::DeclareFields(platform::FieldVisitor& f) { f("LocalizationItems", LocalizationItems); }

std::optional<LocalizationData> LocalizationManager::_data;

LocalizationData& LocalizationManager::Data() {
  // The empty table of a failed load counts as loaded too, so the load and its error line are not
  // repeated at every lookup.
  if (!_data) _data = LoadTable();
  return *_data;
}

const std::array<LocalizationManager::Language, LocalizationManager::kLanguageCount>&
LocalizationManager::LanguageList() {
  using L = Language;
  static constexpr std::array<Language, kLanguageCount> languages{
      L::English, L::Russian, L::French, L::German, L::Spanish, L::Arabic, L::Portuguese, L::Indonesian, L::Turkish};
  // Called only for its side effect, the first load; the list itself does not depend on the table.
  Data();
  return languages;
}

const std::vector<TextItem>& LocalizationManager::LocalizationItems() { return Data().LocalizationItems; }

std::string LocalizationManager::GetText(std::string_view itemName) {
  const TextItem* item = Data().GetLocalizationItem(itemName);
  if (!item) return "NaN";
  // An item that exists but has an empty text in this language gives that empty text; neither
  // English nor "NaN" steps in.
  return item->*FieldFor(GetLanguage());
}

LocalizationManager::Language LocalizationManager::GetLanguage() {
  Data();
  return platform::Device::Language();
}

void LocalizationManager::UpdateLocalizationData(LocalizationData data) {
  // Going through Data() guarantees that _data holds a value, which the dereference below needs;
  // if nothing was loaded yet, the old table is read first and then replaced.
  Data() = std::move(data);
  const std::filesystem::path file = platform::ProjectFolder::ResourceFile(kResourceName);
  std::string problem;
  if (!platform::TextFile::Write(file, platform::RecordToJson(*_data), &problem)) {
    platform::Log::Error("Localization table cannot be written to " + file.string() + ": " + problem);
  }
}
