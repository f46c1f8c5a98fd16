/*
 * Tests text operations that follow language rules: upper case by the device language, a search
 * that compares letters and not bytes, and the length of one UTF-8 character. Positions and
 * lengths are counted in bytes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/device/CultureText.h"
#include "support/SettingsScope.h"

using platform::CultureText;

namespace {

struct UpperCase {
  const char* locale;
  const char* text;
  const char* upper;
};

TEST(CultureText, UpperCaseFollowsTheDeviceLanguage) {
  const UpperCase cases[] = {
      {"tr_TR", "istanbul ılık", "İSTANBUL ILIK"},
      {"en_US", "istanbul ılık", "ISTANBUL ILIK"},
      {"", "istanbul", "ISTANBUL"},  // undetermined: the root rules
      {"de_DE", "straße", "STRASSE"},
      {"ru_RU", "дверь", "ДВЕРЬ"},
      {"en_US", "", ""},
  };
  for (const UpperCase& c : cases) {
    SettingsScope scope;
    // Fixed as well, so the row with an empty language does not depend on the machine's own
    // locale.
    scope.SetEnvironment("LC_ALL", "C");
    scope.Settings().language = c.locale;
    EXPECT_EQ(CultureText::ToUpper(c.text), c.upper) << c.locale << " " << c.text;
  }
}

struct Search {
  const char* text;
  const char* value;
  std::optional<std::size_t> start;
};

TEST(CultureText, LastIndexOfFindsTheStartOfTheLastOccurrenceInBytes) {
  SettingsScope scope;
  scope.Settings().language = "en_US";
  // In the Cyrillic row, "[Е] " takes 5 bytes, the first dash and its space 4, and the five-letter
  // word and its space 11, so the last dash starts at 20.
  const Search cases[] = {
      {"[E] - Take", "-", 4},
      {"[E] - Take", " - ", 3},
      {"a-b-c", "-", 3},
      {"[E]:", ":", 3},
      {"Open", "-", std::nullopt},
      {"", "-", std::nullopt},
      {"Open", "", std::nullopt},
      {"Open", "open", std::nullopt},          // case counts
      {"[Е] — Взять — ещё", "—", 20},          // after Cyrillic letters and a dash of three bytes
      {"cafe\xCC\x81 caf\xC3\xA9", "caf\xC3\xA9", 7},  // the precomposed and the combined e-acute are one letter
  };
  for (const Search& c : cases) {
    EXPECT_EQ(CultureText::LastIndexOf(c.text, c.value), c.start) << c.text << " / " << c.value;
  }
  // Only the combined spelling occurs here, so a search by bytes would find nothing.
  EXPECT_EQ(CultureText::LastIndexOf("cafe\xCC\x81 x", "caf\xC3\xA9"), 0u);
}

TEST(CultureText, CharacterLengthCountsTheBytesOfOneUtf8Character) {
  const std::string text = "a\xD0\x91\xE2\x80\x94\xF0\x9F\x98\x80\x80";  // a, Б, —, an emoji, a stray byte
  EXPECT_EQ(CultureText::CharacterLength(text, 0), 1u);
  EXPECT_EQ(CultureText::CharacterLength(text, 1), 2u);
  EXPECT_EQ(CultureText::CharacterLength(text, 3), 3u);
  EXPECT_EQ(CultureText::CharacterLength(text, 6), 4u);
  // A continuation byte without its lead byte counts as one, so stepping through broken text still
  // moves on. At the end of the text the length is 0.
  EXPECT_EQ(CultureText::CharacterLength(text, 10), 1u);
  EXPECT_EQ(CultureText::CharacterLength(text, 11), 0u);
}

}  // namespace
