/*
 * Tests what the program asks of the device: its language, the folder for lasting data, and the
 * opening of web addresses. The language and folder tests set up settings and environment
 * variables through a SettingsScope and then ask Device. The SystemBrowser tests start a real
 * child process, a small script that writes down its arguments, and read what it wrote after
 * WaitForOpeners has returned.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/HeadlessBrowser.h"
#include "platform/device/SystemBrowser.h"
#include "platform/scene/TextFile.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"

using platform::Device;
using platform::DeviceLanguage;
using platform::Locale;
using ::testing::ElementsAre;

namespace {

struct LocaleCase {
  const char* text;
  DeviceLanguage language;
  const char* name;
};

TEST(Locale, ParsesTheLanguageAndRegionOfLocaleNames) {
  // The name loses everything from a '.' or '@' on, gets '_' for '-', and has its letter case
  // settled: "EN_gb" becomes "en_GB". A well-formed language without a value of its own is Other
  // and keeps its name, while C, POSIX, an empty text and "x1_YY" are undetermined and have none.
  const LocaleCase cases[] = {
      {"ar_EG.UTF-8", DeviceLanguage::Arabic, "ar_EG"},
      {"fr_FR", DeviceLanguage::French, "fr_FR"},
      {"de_DE@euro", DeviceLanguage::German, "de_DE"},
      {"id_ID.utf8", DeviceLanguage::Indonesian, "id_ID"},
      {"in_ID", DeviceLanguage::Indonesian, "in_ID"},
      {"pt-BR", DeviceLanguage::Portuguese, "pt_BR"},
      {"ru", DeviceLanguage::Russian, "ru"},
      {"es_MX.ISO-8859-1", DeviceLanguage::Spanish, "es_MX"},
      {"tr_TR.UTF-8", DeviceLanguage::Turkish, "tr_TR"},
      {"en_US.UTF-8", DeviceLanguage::English, "en_US"},
      {"EN_gb", DeviceLanguage::English, "en_GB"},
      {"it_IT.UTF-8", DeviceLanguage::Other, "it_IT"},
      {"fil_PH", DeviceLanguage::Other, "fil_PH"},
      {"C", DeviceLanguage::Undetermined, ""},
      {"C.UTF-8", DeviceLanguage::Undetermined, ""},
      {"POSIX", DeviceLanguage::Undetermined, ""},
      {"", DeviceLanguage::Undetermined, ""},
      {"x1_YY", DeviceLanguage::Undetermined, ""},
  };
  for (const LocaleCase& c : cases) {
    const Locale locale = Locale::Parse(c.text);
    EXPECT_EQ(locale.language, c.language) << c.text;
    EXPECT_EQ(locale.name, c.name) << c.text;
  }
}

struct EnvironmentCase {
  // nullopt is for a variable that is not set, an empty string for one set to nothing; the second
  // row shows that the latter is passed over too.
  std::optional<std::string> all, messages, lang;
  DeviceLanguage expected;
};

TEST(Device, TakesTheFirstSetLocaleVariableAndTheSettingOverAll) {
  // In the fourth row, C in LC_ALL counts as a set variable. The search ends there, the German in
  // LANG is not reached, and the language is undetermined.
  const EnvironmentCase cases[] = {
      {"tr_TR.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8", DeviceLanguage::Turkish},
      {"", "ru_RU.UTF-8", "de_DE.UTF-8", DeviceLanguage::Russian},
      {std::nullopt, std::nullopt, "de_DE.UTF-8", DeviceLanguage::German},
      {"C", std::nullopt, "de_DE.UTF-8", DeviceLanguage::Undetermined},
      {std::nullopt, std::nullopt, std::nullopt, DeviceLanguage::Undetermined},
  };
  for (const EnvironmentCase& c : cases) {
    SettingsScope scope;
    scope.SetEnvironment("LC_ALL", c.all);
    scope.SetEnvironment("LC_MESSAGES", c.messages);
    scope.SetEnvironment("LANG", c.lang);
    EXPECT_EQ(Device::Language(), c.expected) << c.all.value_or("-") << " " << c.lang.value_or("-");
    // The setting wins over every row, even one where LC_ALL names Turkish. It also counts at
    // once, so the answer of the call above must not be kept.
    scope.Settings().language = "ar";
    EXPECT_EQ(Device::Language(), DeviceLanguage::Arabic);
  }
}

TEST(Device, PersistentDataFolderFollowsTheSettingThenTheUserDataFolder) {
  SettingsScope scope;
  scope.Settings().applicationName = "Game";
  scope.SetEnvironment("HOME", "/home/player");
  scope.SetEnvironment("XDG_DATA_HOME", "/data");
  // The data home comes before HOME, and the application's name is added to it.
  EXPECT_EQ(Device::PersistentDataFolder(), "/data/Game");
  // A relative data home is ignored, as the base-folder rules say.
  scope.SetEnvironment("XDG_DATA_HOME", "relative");
  EXPECT_EQ(Device::PersistentDataFolder(), "/home/player/.local/share/Game");
  scope.SetEnvironment("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(Device::PersistentDataFolder(), "/home/player/.local/share/Game");
  // A folder chosen in the settings is used as it stands, without the application's name.
  scope.Settings().persistentDataFolder = "/tmp/chosen";
  EXPECT_EQ(Device::PersistentDataFolder(), "/tmp/chosen");
}

TEST(Device, AHeadlessRunKeepsEveryAddressItIsAskedToOpen) {
  Device::SetBrowser(nullptr);
  Device::OpenUrl("https://example.org/a");
  Device::OpenUrl("http://example.org/b?x=1&y=2");
  auto* headless = dynamic_cast<platform::HeadlessBrowser*>(&Device::CurrentBrowser());
  // The cast gives null for any other browser, so the test has to stop here before it asks for the
  // requests.
  ASSERT_NE(headless, nullptr);
  EXPECT_THAT(headless->Requests(), ElementsAre("https://example.org/a", "http://example.org/b?x=1&y=2"));
}

// A stand-in for the desktop's opener: it writes each argument it gets on a line of its own.
class FakeOpener {
 public:
  FakeOpener() {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before anything runs it. "$@" in quotes keeps each argument whole, spaces included.
    std::ofstream(script_.string()) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                    << output_.string() << "'\n";
    ::chmod(script_.c_str(), 0755);
  }
  std::string Program() const { return script_.string(); }
  // The script's redirection creates the file even when there are no arguments, so a missing file
  // means that it did not run.
  std::string Output() const { return platform::TextFile::Read(output_).value_or("(not started)"); }
  std::filesystem::path Folder() const { return folder_.Path(); }

 private:
  // Declared first, because the two paths below are built from it and members are initialised in
  // order of declaration.
  TempFolder folder_;
  std::filesystem::path script_ = folder_ / "opener";
  std::filesystem::path output_ = folder_ / "arguments";
};

TEST(SystemBrowser, PassesTheAddressAsOneArgumentWithoutAShell) {
  FakeOpener opener;
  platform::SystemBrowser browser(opener.Program());
  const std::filesystem::path marker = opener.Folder() / "marker";
  // A shell would end the command at ';', run touch to make the marker, and replace $(id) with
  // that command's output. Passed on as one argument, the address comes out unchanged, with the
  // newline that printf adds.
  const std::string url = "https://example.org/?q=a b;touch " + marker.string() + "&x=$(id)";
  browser.Open(url);
  // The script runs as a separate process, so its output can be relied on only after this.
  browser.WaitForOpeners();
  EXPECT_EQ(opener.Output(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(SystemBrowser, RefusesAddressesReadAsOptionsAndReportsAMissingOpener) {
  platform::Log::Clear();
  FakeOpener opener;
  platform::SystemBrowser browser(opener.Program());
  // With its leading '-', an opener could take this for an option of its own.
  browser.Open("--help");
  browser.Open("");
  browser.WaitForOpeners();
  EXPECT_EQ(opener.Output(), "(not started)");
  platform::SystemBrowser missing("/nonexistent/opener");
  missing.Open("https://example.org");
  // One line each for the option-like address, the empty one and the missing opener. The count is
  // asserted first, because the indexes below rely on it.
  ASSERT_EQ(platform::Log::Lines().size(), 3u);
  EXPECT_EQ(platform::Log::Lines()[0].text, "The browser does not open the address '--help'.");
  EXPECT_THAT(platform::Log::Lines()[2].text, ::testing::StartsWith("The browser could not be started (/nonexistent/opener)"));
}

}  // namespace
