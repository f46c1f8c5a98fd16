/*
 * Loads a flat JSON object of numbers into a map, answers reads and changes from that map, and
 * writes all of it back on Save. A failed read is remembered and blocks every later save, while
 * text that was read but rejected leaves an empty store that can still be saved.
 */
#include "platform/device/PreferenceStore.h"

#include <cmath>

#include <memory>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/JsonNesting.h"
#include "platform/scene/JsonRecords.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/TextFile.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFileName = "preferences.json";

// The reason the text is not a store (an object of numbers), or "".
std::string Problem(const std::string& text, Json& document) {
  // Nesting is checked on the raw text, so a document that is too deep never reaches the parser.
  if (const std::string at = JsonNesting::FirstTooDeep(text); !at.empty()) return JsonNesting::Problem() + " at " + at;
  try {
    document = Json::parse(text);
  } catch (const Json::exception& e) {
    return ShortenLastRead(e.what());
  }
  if (!document.is_object()) return "the document is not an object";
  // One value of another type rejects the whole document. Load relies on this when it converts
  // each value to a number without a type check.
  for (const auto& [key, value] : document.items()) {
    if (!value.is_number()) return "the value of '" + ShortPrefix(key) + "' is not a number";
  }
  return {};
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string problem;
  Json document;
  if (std::optional<std::string> text = TextFile::Read(file_, &problem)) {
    problem = Problem(*text, document);
  } else {
    unreadable_ = true;
  }
  if (!problem.empty()) {
    Log::Error("Preferences file " + file_.string() + " is unreadable (" + problem + "); starting with no stored values.");
    return;
  }
  for (const auto& [key, value] : document.items()) {
    // A valid JSON number can still exceed float's range: 1e300 becomes infinity in this
    // conversion, so the finite check has to come after it.
    const auto stored = static_cast<float>(value.get<double>());
    if (std::isfinite(stored)) {
      values_[key] = stored;
    } else {
      Log::Error("Preference " + ShortPrefix(key) + " in " + file_.string() + " is dropped: " + ShortPrefix(value.dump()) +
                 " is not a finite float.");
    }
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
    return;
  }
  values_[key] = value;
}

bool PreferenceStore::Save() {
  if (unreadable_) {
    // Each refused call returns false, but only the first one logs, so frequent saving does not
    // flood the log.
    if (!refusalLogged_) {
      Log::Error("Preferences are not saved: " + file_.string() +
                 " exists but could not be read, and saving would replace what it holds.");
    }
    refusalLogged_ = true;
    return false;
  }
  Json document = Json::object();
  // The map iterates in key order and ordered_json keeps insertion order, so the file lists its
  // keys sorted.
  for (const auto& [key, value] : values_) document[key] = FloatToJson(value);
  std::string problem;
  // The replace handler substitutes invalid UTF-8 in a key; the default one would make dump throw.
  if (TextFile::Write(file_, document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", &problem)) return true;
  Log::Error("Preferences could not be saved to " + file_.string() + ": " + problem);
  return false;
}

PreferenceStore& PreferenceStore::Shared() {
  static std::unique_ptr<PreferenceStore> store;
  const std::filesystem::path file = Device::PersistentDataFolder() / kFileName;
  // A changed folder destroys the old store, so a reference kept from an earlier call is no longer
  // valid. Call Shared again instead of holding on to it.
  if (!store || store->File() != file) store = std::make_unique<PreferenceStore>(file);
  return *store;
}

}  // namespace platform
