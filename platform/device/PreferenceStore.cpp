/*
 * Keeps float settings in a map that is filled from a JSON file on construction, answered from
 * memory and written back only by Save. Two load failures are told apart: text that is no valid
 * store leaves an empty one that can be saved, while a file that could not be read blocks saving
 * for the life of the object. Shared hands out one store and replaces it when the data folder
 * changes.
 */
#include "platform/device/PreferenceStore.h"

#include <cmath>
#include <map>
#include <memory>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/RecordWriter.h"
#include "platform/scene/TextFile.h"

namespace platform {
namespace {

constexpr const char* kFileName = "preferences.json";

// The store's values from its text, an object of float values by key; throws LoadError.
std::map<std::string, float> ReadValues(const std::string& text, const std::string& file) {
  const JsonDocument document = JsonDocument::Parse(text, file);
  const DataLocation where{file, {}, {}, {}, {}};
  const JsonValue root = document.Root();
  if (!root.IsObject()) RefuseValue(where, "an object of numbers by key", root);
  // Built apart and returned whole, so a bad value throws before values_ is touched and no partial
  // set of settings is kept.
  std::map<std::string, float> values;
  for (const auto& [key, value] : root.Fields()) {
    const std::string name(key);
    values.emplace(name, ReadFloat(value, AtKey(where, name)));
  }
  return values;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string problem;
  const std::optional<std::string> text = TextFile::Read(file_, &problem);
  if (!text) {
    unreadable_ = true;
    Log::Error("Preferences are unreadable: " + file_.string() + ": " + problem + "; starting with no stored values.");
    return;
  }
  try {
    values_ = ReadValues(*text, file_.string());
  } catch (const LoadError& e) {
    // unreadable_ stays false here, since the text itself was read, so a later Save may replace
    // the file.
    Log::Error(std::string("Preferences are unreadable: ") + e.what() + "; starting with no stored values.");
  }
}

float PreferenceStore::GetFloat(const std::string& key, float whenMissing) const {
  const auto it = values_.find(key);
  return it == values_.end() ? whenMissing : it->second;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  // JSON has no infinity or NaN: storing one would make the whole file unreadable next time.
  if (!std::isfinite(value)) {
    Log::Error("Preference " + key + " is not stored: its value is not a finite number.");
    // An earlier value stored under this key stays as it was.
    return;
  }
  values_[key] = value;
}

bool PreferenceStore::Save() {
  if (unreadable_) {
    if (!refusalLogged_) {
      Log::Error("Preferences are not saved: " + file_.string() +
                 " exists but could not be read, and saving would replace what it holds.");
    }
    refusalLogged_ = true;
    return false;
  }
  // A sorted object, as the store is: each key goes in without a search through the others.
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values_) document[key] = FloatToJson(value).get<double>();
  std::string problem;
  // With the replace handler, invalid UTF-8 in a key is written as a substitute character; the
  // default handler would throw out of Save.
  if (TextFile::Write(file_, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", &problem)) return true;
  Log::Error("Preferences could not be saved to " + file_.string() + ": " + problem);
  return false;
}

PreferenceStore& PreferenceStore::Shared() {
  static std::unique_ptr<PreferenceStore> store;
  const std::filesystem::path file = Device::PersistentDataFolder() / kFileName;
  // Replacing the store destroys the old one, so a reference from an earlier call must not be used
  // after the folder changes.
  if (!store || store->File() != file) store = std::make_unique<PreferenceStore>(file);
  return *store;
}

}  // namespace platform
