/*
 * Answers questions about the device from AppSettings and environment variables, and hands
 * addresses to one browser shared by the whole process. Locale text from either source goes
 * through the same parser, which yields both a language value and a normalized name. The browser
 * slot is filled on first use and can be replaced at any time.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/core/AppSettings.h"
#include "platform/device/HeadlessBrowser.h"

namespace platform {
namespace {

struct LanguageCode {
  std::string_view code;
  DeviceLanguage language;
};

// "in" is the older code of Indonesian, still written by some systems.
constexpr std::array<LanguageCode, 10> kLanguageCodes{{
    {"ar", DeviceLanguage::Arabic},
    {"fr", DeviceLanguage::French},
    {"de", DeviceLanguage::German},
    {"id", DeviceLanguage::Indonesian},
    {"in", DeviceLanguage::Indonesian},
    {"pt", DeviceLanguage::Portuguese},
    {"ru", DeviceLanguage::Russian},
    {"es", DeviceLanguage::Spanish},
    {"tr", DeviceLanguage::Turkish},
    {"en", DeviceLanguage::English},
}};

bool AllLetters(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// The detour through unsigned char matters because tolower and toupper are undefined for negative
// values other than EOF, which a plain char above 127 can become.
std::string Cased(std::string_view s, int (*change)(int)) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return out;
}

// Unset and empty variables both give an empty view. The view points into the environment's own
// storage, so use it before the variable is changed.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

std::unique_ptr<Browser>& BrowserSlot() {
  static std::unique_ptr<Browser> browser = std::make_unique<HeadlessBrowser>();
  return browser;
}

}  // namespace

Locale Locale::Parse(std::string_view text) {
  // The encoding and modifier go first, so that they cannot end up in the region: "pt-br.UTF-8"
  // becomes "pt-br", splits into "pt" and "br", and is named "pt_BR".
  text = text.substr(0, text.find_first_of(".@"));
  const std::size_t split = text.find_first_of("_-");
  const std::string language = Cased(text.substr(0, split), [](int c) { return std::tolower(c); });
  const std::string_view region = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);

  Locale locale;
  // A code has two or three letters, so "C" and "POSIX" name no language.
  if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return locale;
  // A well-formed code that is not in the table stays Other but still gets a name, so "ja" can
  // select its culture rules.
  locale.language = DeviceLanguage::Other;
  for (const LanguageCode& known : kLanguageCodes) {
    if (known.code == language) locale.language = known.language;
  }
  locale.name = language;
  // A region with anything but letters is left out: "es_419" gives the name "es".
  if (!region.empty() && AllLetters(region)) locale.name += "_" + Cased(region, [](int c) { return std::toupper(c); });
  return locale;
}

Locale Device::SystemLocale() {
  const std::string& chosen = AppSettings::Current().language;
  if (!chosen.empty()) return Locale::Parse(chosen);
  // The first non-empty variable decides, even when it names no language: LC_ALL=C gives an
  // undetermined locale although LANG may be "tr_TR".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view value = Environment(variable);
    if (!value.empty()) return Locale::Parse(value);
  }
  return {};
}

bool Device::IsEditor() { return AppSettings::Current().editor; }

bool Device::IsMobilePlatform() { return AppSettings::Current().mobile; }

int Device::TargetFrameRate() { return AppSettings::Current().targetFrameRate; }

void Device::SetTargetFrameRate(int framesPerSecond) { AppSettings::Current().targetFrameRate = framesPerSecond; }

std::string Device::ApplicationVersion() { return AppSettings::Current().version; }

std::filesystem::path Device::PersistentDataFolder() {
  const AppSettings& settings = AppSettings::Current();
  if (!settings.persistentDataFolder.empty()) return settings.persistentDataFolder;
  // The data-home variable counts only when absolute, as the desktop's base-folder rules say.
  const std::filesystem::path dataHome(Environment("XDG_DATA_HOME"));
  if (dataHome.is_absolute()) return dataHome / settings.applicationName;
  const std::string_view home = Environment("HOME");
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / settings.applicationName;
  return std::filesystem::temp_directory_path() / settings.applicationName;
}

void Device::OpenUrl(const std::string& url) { CurrentBrowser().Open(url); }

Browser& Device::CurrentBrowser() { return *BrowserSlot(); }

void Device::SetBrowser(std::unique_ptr<Browser> browser) {
  // Null restores the headless browser, so the slot is never empty and CurrentBrowser can
  // dereference it. The previous browser is destroyed here, which ends references obtained
  // earlier.
  BrowserSlot() = browser ? std::move(browser) : std::make_unique<HeadlessBrowser>();
}

}  // namespace platform
