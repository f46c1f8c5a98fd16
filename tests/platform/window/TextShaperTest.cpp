#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/TextShaper.h"

using platform::ShapedGlyph;
using platform::TextShaper;

namespace {

struct Word {
  const char* language;
  const char* text;
};

class TextShaperWords : public ::testing::TestWithParam<Word> {};

// A missing letter would be glyph 0, drawn as an empty box.
TEST_P(TextShaperWords, EveryLetterOfEveryLanguageHasAGlyph) {
  TextShaper shaper;
  std::vector<ShapedGlyph> glyphs;
  const float width = shaper.Shape(GetParam().text, 24, glyphs);
  ASSERT_FALSE(glyphs.empty());
  for (const ShapedGlyph& g : glyphs) EXPECT_NE(g.glyph, 0u);
  EXPECT_GT(width, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextShaperWords,
    ::testing::Values(Word{"English", "Key"}, Word{"Russian", "Ключ"}, Word{"French", "Clé"},
                      Word{"German", "Schlüssel"}, Word{"Spanish", "Llave"}, Word{"Arabic", "مفتاح"},
                      Word{"Portuguese", "Chave"}, Word{"Indonesian", "Kunci"}, Word{"Turkish", "Anahtar ğış"}),
    [](const auto& row) { return std::string(row.param.language); });

// Arabic is laid out right to left and its letters joined: the first letter of a word comes last
// in visual order, in its initial form, not the form it has alone.
TEST(TextShaper, ArabicReadsRightToLeftWithJoinedLetters) {
  TextShaper shaper;
  std::vector<ShapedGlyph> alone, word;
  shaper.Shape("م", 24, alone);
  shaper.Shape("مفتاح", 24, word);
  ASSERT_EQ(alone.size(), 1u);
  ASSERT_EQ(word.size(), 5u);
  EXPECT_NE(word.back().glyph, alone[0].glyph) << "meem joins the next letter";
  std::vector<ShapedGlyph> meemFeh;
  shaper.Shape("مف", 24, meemFeh);
  ASSERT_EQ(meemFeh.size(), 2u);
  EXPECT_EQ(word.back().glyph, meemFeh.back().glyph) << "the first letter is drawn rightmost";
  for (std::size_t i = 1; i < word.size(); ++i) EXPECT_GT(word[i].x, word[i - 1].x);
}

// In a line that mixes both directions, the left-to-right word keeps its place and order.
TEST(TextShaper, MixedDirectionsKeepEachRunInItsOwnOrder) {
  TextShaper shaper;
  std::vector<ShapedGlyph> mixed, latin;
  shaper.Shape("Key مفتاح", 24, mixed);
  shaper.Shape("Key", 24, latin);
  ASSERT_GE(mixed.size(), latin.size());
  for (std::size_t i = 0; i < latin.size(); ++i) EXPECT_EQ(mixed[i].glyph, latin[i].glyph);
}

TEST(TextShaper, EmptyTextHasNoGlyphsAndNoWidth) {
  TextShaper shaper;
  std::vector<ShapedGlyph> glyphs{ShapedGlyph{}};
  EXPECT_EQ(shaper.Shape("", 24, glyphs), 0.0f);
  EXPECT_TRUE(glyphs.empty());
}

}  // namespace
