#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/LabelFit.h"

using platform::LabelFit;
using platform::Vector2;

namespace {

// Every byte half a pixel size wide, so widths can be counted by hand.
class HalfSizeLetters final : public LabelFit::Measure {
 public:
  float Width(std::string_view line, int pixelSize) override {
    return static_cast<float>(line.size()) * 0.5f * static_cast<float>(pixelSize);
  }
};

struct FitCase {
  const char* name;
  const char* text;
  Vector2 box;
  int largestPixels;
  int pixelSize;
  std::vector<std::string> lines;
};

class LabelFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(LabelFitting, TakesTheLargestSizeAtWhichTheTextFitsItsBox) {
  const FitCase& c = GetParam();
  HalfSizeLetters measure;
  LabelFit fit;
  fit.Fit(c.text, c.box, c.largestPixels, measure);
  EXPECT_EQ(fit.PixelSize(), c.pixelSize);
  std::vector<std::string> lines;
  for (const LabelFit::Line& line : fit.Lines()) lines.emplace_back(std::string_view(c.text).substr(line.first, line.count));
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelFitting,
    ::testing::Values(
        // 5 letters at 18: 45 of 200 pixels.
        FitCase{"AShortWordKeepsTheLargestSize", "Start", {200, 40}, 18, 18, {"Start"}},
        // 8 letters in 40 pixels: at most size 10.
        FitCase{"AWordTooWideIsShrunkToTheWidth", "Continue", {40, 40}, 18, 10, {"Continue"}},
        // One line would need size 4; at 12 each word takes a line of its own and four lines of 15 fill 60.
        FitCase{"ALongTextIsWrappedIntoAsManyLinesAsTheHeightHolds", "aaaa bbbb cccc dddd", {40, 60}, 24, 12,
                {"aaaa", "bbbb", "cccc", "dddd"}},
        // At 16 two words take 40 of 60 pixels, three would need 64; two lines of 20 fill 40.
        FitCase{"WrappedLinesTakeAsManyWordsAsFit", "aa bb cc dd", {60, 40}, 16, 16, {"aa bb", "cc dd"}},
        // The two-byte no-break space joins "Tab" and "bag" into one word of 8 bytes.
        FitCase{"ANoBreakSpaceKeepsItsWordsOnOneLine", "Tab\u00a0bag E", {40, 50}, 20, 10, {"Tab\u00a0bag", "E"}},
        // Even at the minimum the long word takes 48 of 30 pixels: it keeps a line of its own.
        FitCase{"BelowTheMinimumTheTextIsWrappedAtTheMinimum", "a verylongword b", {30, 100}, 20, LabelFit::kMinPixels,
                {"a", "verylongword", "b"}},
        // A box lower than one line of the minimum size still shows the text, at the minimum.
        FitCase{"ABoxTooLowForAnyLineShowsItAtTheMinimum", "ok", {100, 4}, 12, LabelFit::kMinPixels, {"ok"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LabelFit, ALaterFitReplacesTheLinesOfTheEarlierOne) {
  HalfSizeLetters measure;
  LabelFit fit;
  fit.Fit("aa bb cc dd", {80, 40}, 16, measure);
  fit.Fit("Key", {200, 40}, 18, measure);
  ASSERT_EQ(fit.Lines().size(), 1u);
  EXPECT_EQ(fit.Lines()[0].first, 0u);
  EXPECT_EQ(fit.Lines()[0].count, 3u);
  EXPECT_EQ(fit.PixelSize(), 18);
}

}  // namespace
