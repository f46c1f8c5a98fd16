#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Browser;

// The languages the game tells apart; any other is Other, and a locale that names none (unset,
// "C", "POSIX") is Undetermined.
enum class DeviceLanguage {
  Arabic,
  French,
  German,
  Indonesian,
  Portuguese,
  Russian,
  Spanish,
  Turkish,
  English,
  Other,
  Undetermined,
};

// The language of a locale name, and the locale in the form culture-aware text expects.
struct Locale {
  DeviceLanguage language = DeviceLanguage::Undetermined;
  // Lower-case language code and upper-case region, joined by '_' ("pt_BR"); empty when undetermined.
  std::string name;

  // Reads "ll", "ll_RR", "ll-RR", with an optional ".encoding" and "@modifier" ("tr_TR.UTF-8").
  static Locale Parse(std::string_view text);
};

// Queries about the device and this run of the application. Each answer is read from the
// settings (AppSettings) and the environment at the moment it is asked for.
class Device {
 public:
  // The settings' language when set, else the first non-empty of LC_ALL, LC_MESSAGES and LANG.
  static Locale SystemLocale();
  static DeviceLanguage Language() { return SystemLocale().language; }

  static bool IsEditor();
  static bool IsMobilePlatform();
  // The frame rate the application aims at (AppSettings' targetFrameRate); a window paces to it.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static std::string ApplicationVersion();
  // The settings' folder when set, else <XDG_DATA_HOME or ~/.local/share>/<application name>.
  // It may not exist yet; whoever writes into it creates it.
  static std::filesystem::path PersistentDataFolder();

  // Passes the address to the current browser (headless by default: it only keeps the request).
  static void OpenUrl(const std::string& url);
  static Browser& CurrentBrowser();
  static void SetBrowser(std::unique_ptr<Browser> browser);
};

}  // namespace platform
