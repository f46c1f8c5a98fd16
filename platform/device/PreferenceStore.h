#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace platform {

// Float settings by key, kept in one JSON file, loaded in time linear in its size. Save writes the
// whole file atomically. A file that is not such a store (a value beyond the float range
// included) counts as empty, with one error line naming the file and the key. A file that exists
// but cannot be read is never saved over, so that what it holds is not lost; the first refused
// save says so.
class PreferenceStore {
 public:
  // Reads the file when it exists; a missing file is an empty store.
  explicit PreferenceStore(std::filesystem::path file);

  float GetFloat(const std::string& key, float whenMissing) const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  // Changes the value in memory; Save keeps it.
  void SetFloat(const std::string& key, float value);
  // False, with an error line, when the file could not be replaced; the old file then stays whole.
  bool Save();

  const std::filesystem::path& File() const { return file_; }

  // The store of this run: "preferences.json" in Device::PersistentDataFolder(). When that folder
  // changes (a test choosing a fresh one), the next call opens the store of the new folder; values
  // set and not saved are dropped with the old one.
  static PreferenceStore& Shared();

 private:
  void Load();

  std::filesystem::path file_;
  std::map<std::string, float> values_;
  bool unreadable_ = false;  // the file exists but could not be read
  bool refusalLogged_ = false;
};

}  // namespace platform
