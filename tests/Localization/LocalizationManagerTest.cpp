/*
 * Checks how a text is found by item name and device language, how the table in use is replaced
 * and written to its source file, and how it is loaded at first use. Most cases run on a small
 * table that the fixture's LocalizationScope puts in use, and they read the error log as a second
 * result beside the returned text. A table stays loaded for the life of the process, so cases
 * about the first load run in a child process, which prints its findings to stderr and exits for
 * the parent to match. One case reads the shipped file directly and holds it to rules such as
 * unique names and filled columns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Localization/LocalizationManager.h"
#include "support/LocalizationScope.h"
#include "platform/core/Log.h"
#include "platform/scene/RecordReader.h"
#include "platform/scene/RecordWriter.h"
#include "platform/scene/TextFile.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"
#include "platform/core/AppSettings.h"

using Language = platform::DeviceLanguage;
using ::testing::ElementsAre;

namespace {

// Cases compare the whole list, so an unexpected extra error fails them just as a missing one
// does.
std::vector<std::string> ErrorLines() { return platform::Log::Texts(platform::LogLevel::Error); }

class LocalizationManagerTest : public ::testing::Test {
 protected:
  // The log outlives a single test, so lines from earlier ones must go. The `table` member is
  // built before SetUp runs, so whatever its setup logs is dropped as well.
  void SetUp() override { platform::Log::Clear(); }

  // The order and spelling matter to the cases below: "Twice" sits at indexes 1 and 2, "Lamp" is
  // filled in English and French only, and "door" and "Door " miss "Door" by case and by a
  // trailing space. After the name, TextItem takes the nine texts in the order of LanguageList.
  LocalizationScope table{{
      ItemNamingLanguages("Gate"),
      TextItem("Twice", "first", "", "", "", "", "", "", "", ""),
      TextItem("Twice", "second", "", "", "", "", "", "", "", ""),
      TextItem("Lamp", "Lamp", "", "Lampe", "", "", "", "", "", ""),
      TextItem("door", "lower", "", "", "", "", "", "", "", ""),
      TextItem("Door ", "spaced", "", "", "", "", "", "", "", ""),
  }};
};

TEST_F(LocalizationManagerTest, GetTextAnswersInTheDeviceLanguageAndInEnglishForAnyOther) {
  struct Case {
    const char* locale;
    Language language;
    const char* text;
  };
  // Italian is a known locale without a column (Other) and "C" names no language (Undetermined);
  // the two must stay distinct as languages although both are answered in English.
  const Case cases[] = {
      {"en_US", Language::English, "en Gate"},    {"ru_RU", Language::Russian, "ru Gate"},
      {"fr_FR", Language::French, "fr Gate"},     {"de_DE", Language::German, "de Gate"},
      {"es_ES", Language::Spanish, "es Gate"},    {"ar_EG", Language::Arabic, "ar Gate"},
      {"pt_BR", Language::Portuguese, "pt Gate"}, {"id_ID", Language::Indonesian, "id Gate"},
      {"tr_TR", Language::Turkish, "tr Gate"},    {"it_IT", Language::Other, "en Gate"},
      {"C", Language::Undetermined, "en Gate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    table.SetLanguage(c.locale);
    EXPECT_EQ(LocalizationManager::GetLanguage(), c.language) << "asked of the device at every call";
    EXPECT_EQ(LocalizationManager::GetText("Gate"), c.text);
  }
  // Answering in English for a language without a column is normal and logs nothing.
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(LocalizationManagerTest, AnEmptyTranslationIsReturnedAsItStandsWithoutFallingBackToEnglish) {
  table.SetLanguage("ru_RU");
  // The English cell holds "Lamp" and a missing item would give "NaN", so an empty result can only
  // be the Russian cell itself.
  EXPECT_EQ(LocalizationManager::GetText("Lamp"), "");
  table.SetLanguage("fr_FR");
  EXPECT_EQ(LocalizationManager::GetText("Lamp"), "Lampe");
}

TEST_F(LocalizationManagerTest, TheFirstOfTwoItemsWithOneNameWins) {
  // Both items have text in the English column only, so this also relies on the scope starting in
  // a language that is answered in English.
  EXPECT_EQ(LocalizationManager::GetText("Twice"), "first");
}

// "NaN" is plain text handed to the caller. A miss is not remembered: asking twice for the same
// name logs the same line twice.
TEST_F(LocalizationManagerTest, AMissingItemGivesNaNAndOneErrorLinePerCall) {
  EXPECT_EQ(LocalizationManager::GetText("Nowhere"), "NaN");
  EXPECT_EQ(LocalizationManager::GetText("Nowhere"), "NaN");
  EXPECT_THAT(ErrorLines(), ElementsAre("Localization Item with name Nowhere not found!",
                                        "Localization Item with name Nowhere not found!"));
}

TEST_F(LocalizationManagerTest, NamesCompareExactly) {
  EXPECT_EQ(LocalizationManager::GetText("Door"), "NaN") << "neither 'door' nor 'Door ' is 'Door'";
  EXPECT_EQ(LocalizationManager::GetText("door"), "lower");
  EXPECT_EQ(LocalizationManager::GetText("Door "), "spaced");
  // An empty name gets no special treatment; it is a name that no item has.
  EXPECT_EQ(LocalizationManager::GetText(""), "NaN");
}

TEST_F(LocalizationManagerTest, GetLocalizationItemFindsTheFirstMatchOrNothingWithTheErrorLine) {
  // `data` holds its own list, and the pointer it returns points into that list. It is good only
  // while `data` lives and its items are not moved.
  const LocalizationData data{LocalizationManager::LocalizationItems()};
  const TextItem* twice = data.GetLocalizationItem("Twice");
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice, &data.LocalizationItems[1]);
  EXPECT_EQ(data.GetLocalizationItem("gate"), nullptr);
  EXPECT_THAT(ErrorLines(), ElementsAre("Localization Item with name gate not found!"));
}

TEST_F(LocalizationManagerTest, LanguageListHoldsTheNineLanguagesInColumnOrder) {
  EXPECT_THAT(LocalizationManager::LanguageList(),
              ElementsAre(Language::English, Language::Russian, Language::French, Language::German, Language::Spanish,
                          Language::Arabic, Language::Portuguese, Language::Indonesian, Language::Turkish));
}

TEST_F(LocalizationManagerTest, UpdateLocalizationDataPutsTheTableInUseAndRewritesItsSourceFileWhole) {
  const std::filesystem::path file = table.ProjectFolder() / "Assets/Resources/LocalizationData.txt";
  // The old content is 5002 bytes, far longer than the one-item table, so a write that failed to
  // cut the file would leave spaces and "{}" behind the new text.
  ASSERT_TRUE(platform::TextFile::Write(file, std::string(5000, ' ') + "{}"));
  const LocalizationData next{{TextItem("Bell", "Bell", "Колокол", "Cloche", "Glocke", "Campana", "جرس", "Sino",
                                        "Lonceng", "Çan")}};
  LocalizationManager::UpdateLocalizationData(next);

  table.SetLanguage("ru_RU");
  EXPECT_EQ(LocalizationManager::GetText("Bell"), "Колокол");
  // An update replaces the table and does not merge into it, so names known before are lost.
  EXPECT_EQ(LocalizationManager::GetText("Gate"), "NaN") << "the old table is gone";

  const std::optional<std::string> written = platform::TextFile::Read(file);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, platform::RecordToJson(next)) << "pretty-printed, nothing of the old content left";
  EXPECT_EQ(written->front(), '{') << "no byte-order mark";
  const std::vector<std::string> members = {"\"Name\"",        "\"EnText\"",       "\"RuText\"",
                                            "\"FrenchText\"",  "\"GermanText\"",   "\"SpanishText\"",
                                            "\"ArabText\"",    "\"PortugueseText\"", "\"IndonesiaText\"",
                                            "\"TurkishText\""};
  // Each search starts where the last member was found. A member that is present but stands before
  // its predecessor is therefore not found, which makes this a check of order and not just of
  // presence.
  std::size_t at = 0;
  for (const std::string& member : members) {
    const std::size_t found = written->find(member, at);
    ASSERT_NE(found, std::string::npos) << member << " in column order";
    at = found;
  }
  const LocalizationData reread = platform::ReadRecord<LocalizationData>(*written, file.string());
  ASSERT_EQ(reread.LocalizationItems.size(), 1u);
  EXPECT_EQ(reread.LocalizationItems[0].TurkishText, "Çan");
}

TEST_F(LocalizationManagerTest, TheSourceFileIsNotReadBackOnceATableIsInUse) {
  const std::filesystem::path file = table.ProjectFolder() / "Assets/Resources/LocalizationData.txt";
  const LocalizationData other{{ItemNamingLanguages("Other")}};
  // The file names a different item, so a reload would turn both answers round: "Gate" to "NaN"
  // and "Other" to a text.
  ASSERT_TRUE(platform::TextFile::Write(file, platform::RecordToJson(other)));
  EXPECT_EQ(LocalizationManager::GetText("Gate"), "en Gate");
  EXPECT_EQ(LocalizationManager::GetText("Other"), "NaN");
}

// The shipped table, as the game and the spreadsheet import read and write it.
TEST(ShippedLocalizationTable, HoldsEveryItemInAllNineLanguagesInTheImportsOwnLayout) {
  // Reads the file in the source tree without going through LocalizationManager, so no loaded
  // table can influence the result.
  const std::optional<std::string> text =
      platform::TextFile::Read(std::filesystem::path(GAME_SOURCE_DIR) / "Assets/Resources/LocalizationData.txt");
  ASSERT_TRUE(text.has_value());
  const std::optional<LocalizationData> data = platform::ReadRecord<LocalizationData>(*text, "LocalizationData.txt");
  std::vector<std::string> names;
  for (const TextItem& item : data->LocalizationItems) {
    SCOPED_TRACE(item.Name);
    // The name is counted before it is added, so an item does not meet itself; of two equal names,
    // the second is reported.
    EXPECT_EQ(std::count(names.begin(), names.end(), item.Name), 0) << "a repeated name would hide the later item";
    names.push_back(item.Name);
    // Pointers to members let one loop cover the nine text columns. A new column has to be added
    // to this list, or its empty cells go unnoticed.
    for (auto column : {&TextItem::EnText, &TextItem::RuText, &TextItem::FrenchText, &TextItem::GermanText,
                      &TextItem::SpanishText, &TextItem::ArabText, &TextItem::PortugueseText,
                      &TextItem::IndonesiaText, &TextItem::TurkishText}) {
      EXPECT_FALSE((item.*column).empty());
    }
  }
  EXPECT_THAT(names, ::testing::IsSupersetOf({"Key", "Door", "Torch", "Start", "Pause", "Continue"}));
  // The comparison is byte for byte: a hand edit that changes only spacing or member order fails
  // here, even with the same items.
  EXPECT_EQ(platform::RecordToJson(*data), *text) << "re-importing the same items rewrites the file unchanged";
}

// The table is loaded once per run, so what the first use does is seen in a fresh run of this
// program: each case runs there and prints what it found for the check here.
class LocalizationFirstUseDeathTest : public ::testing::Test {
 protected:
  // The "fast" style would fork this process along with any table an earlier test had loaded.
  // "threadsafe" starts the program again, so the child reaches its statement with nothing loaded.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  // Points the project at a fresh folder holding `resource` as the table (none when null).
  static void UseProjectWith(const TempFolder& folder, const char* resource) {
    // These must be set before the first LocalizationManager call, because that call loads the
    // table. Only the child process changes them, so there is nothing to restore.
    platform::AppSettings::Current().projectFolder = folder.Path();
    platform::AppSettings::Current().language = "en_US";
    if (resource) platform::TextFile::Write(folder / "Assets/Resources/LocalizationData.txt", resource);
  }

  // Ends the child with code 0 after printing to stderr, the stream EXPECT_EXIT matches. The
  // argument is evaluated before the body runs, so errors logged by the lookup itself are in the
  // list.
  [[noreturn]] static void Report(const std::string& found) {
    std::string errors;
    for (const std::string& line : ErrorLines()) errors += "[" + line + "]";
    std::fprintf(stderr, "found=%s errors=%s\n", found.c_str(), errors.c_str());
    std::exit(0);
  }

  static std::string TableWith(const char* name) {
    return platform::RecordToJson(LocalizationData{{ItemNamingLanguages(name)}});
  }
};

TEST_F(LocalizationFirstUseDeathTest, AnyFirstUseLoadsTheResourceOnceAndKeepsIt) {
  // GetLanguage needs no text yet already counts as the first use, so the rewrite after it comes
  // too late. The output is the text and then the item count, "en Gate,1"; the newline straight
  // after "errors=" rules out any logged line.
  EXPECT_EXIT(
      {
        TempFolder folder;
        UseProjectWith(folder, TableWith("Gate").c_str());
        LocalizationManager::GetLanguage();
        platform::TextFile::Write(folder / "Assets/Resources/LocalizationData.txt", TableWith("Other"));
        Report(LocalizationManager::GetText("Gate") + "," + std::to_string(LocalizationManager::LocalizationItems().size()));
      },
      ::testing::ExitedWithCode(0), "found=en Gate,1 errors=\n");
}

TEST_F(LocalizationFirstUseDeathTest, AMissingResourceLeavesAnEmptyTable) {
  // The load error comes before the lookup error. `[^]]*` matches up to the closing bracket,
  // because the path of the temporary folder is not fixed.
  EXPECT_EXIT(
      {
        TempFolder folder;
        UseProjectWith(folder, nullptr);
        Report(LocalizationManager::GetText("Gate"));
      },
      ::testing::ExitedWithCode(0),
      "found=NaN errors=\\[Text resource 'LocalizationData' cannot be read from [^]]*\\]"
      "\\[Localization Item with name Gate not found!\\]\n");
}

TEST_F(LocalizationFirstUseDeathTest, AResourceThatIsNotATableLeavesAnEmptyTableWithAnErrorLine) {
  // The text is valid JSON with the wrong type in one field, so the error names the file, the
  // field, what was found and where.
  EXPECT_EXIT(
      {
        TempFolder folder;
        UseProjectWith(folder, "{\"LocalizationItems\": 5}");
        Report(LocalizationManager::GetText("Gate"));
      },
      ::testing::ExitedWithCode(0),
      "found=NaN errors=\\[Localization table cannot be read: Assets/Resources/LocalizationData.txt: "
      "field 'LocalizationItems': expected an array, found 5 \\(at /LocalizationItems\\)\\]"
      "\\[Localization Item with name Gate not found!\\]\n");
}

// Ten thousand levels overflowed the stack at startup; the table is refused before it is built.
TEST_F(LocalizationFirstUseDeathTest, AResourceNestedTooDeepIsRefusedWithAnErrorLineNotACrash) {
  // Column 159 follows from the limit: the text before the first '[' takes 31 columns and the
  // outer object is level 1, so the 128th '[' opens level 129 at column 31 + 128 = 159.
  EXPECT_EXIT(
      {
        TempFolder folder;
        const std::string deep = "{\"LocalizationItems\": [], \"x\": " + std::string(10000, '[') +
                                 std::string(10000, ']') + ", \"y\": 1}";
        UseProjectWith(folder, deep.c_str());
        Report(LocalizationManager::GetText("Gate"));
      },
      ::testing::ExitedWithCode(0),
      "found=NaN errors=\\[Localization table cannot be read: Assets/Resources/LocalizationData.txt: nested deeper "
      "than 128 levels "
      "\\(at line 1, column 159\\)\\]\\[Localization Item with name Gate not found!\\]\n");
}

TEST_F(LocalizationFirstUseDeathTest, TheShippedTableIsWhatTheGameLoads) {
  EXPECT_EXIT(
      {
        platform::AppSettings::Current().projectFolder = GAME_SOURCE_DIR;
        platform::AppSettings::Current().language = "es_ES";
        Report(LocalizationManager::GetText("Door"));
      },
      ::testing::ExitedWithCode(0), "found=Puerta errors=\n");
}

}  // namespace
