// The headless-only executable: the game's command line and runs without the window, and none of
// the window's libraries in it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::string kSource = GAME_SOURCE_DIR;
// kSource has no slash at its end, so the paths built from it start with one.
const std::string kProject = kSource + "/tests/data/GameRun/";

// Holds no expected output: what the game prints for the same arguments is the expectation for the
// headless program.
struct SameRun {
  std::string name;
  std::string arguments;
};

void PrintTo(const SameRun& row, std::ostream* out) { *out << row.name; }

class HeadlessRunsAsTheGame : public ::testing::TestWithParam<SameRun> {};

// Each run gets a persistent folder of its own, so the first leaves nothing for the second.
GameRun RunInFreshDataFolder(const std::string& program, const std::string& arguments) {
  // Lives until RunProgram has returned, so the folder is there for the whole run.
  const TempFolder data;
  return RunProgram(program, arguments, "XDG_DATA_HOME='" + data.Path().string() + "'");
}

TEST_P(HeadlessRunsAsTheGame, LineForLine) {
  const GameRun game = RunInFreshDataFolder(GAME_APP, GetParam().arguments);
  const GameRun headless = RunInFreshDataFolder(GAME_HEADLESS, GetParam().arguments);
  // Without this, two programs that both printed nothing would count as equal.
  ASSERT_FALSE(game.lines.empty());
  EXPECT_EQ(headless.exitCode, game.exitCode);
  // Refused runs are compared too, so the messages and exit codes for a bad level have to match,
  // not just the traces of good runs.
  EXPECT_EQ(headless.lines, game.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HeadlessRunsAsTheGame,
    ::testing::Values(SameRun{"LevelWithItsTimeline", "'" + kProject + "Assets/_Scenes/Menu.scene' --language en"},
                      SameRun{"DemoWithASeed", "'" + kSource + "/Assets/_Scenes/Demo.scene' --language en --seed 5"},
                      SameRun{"TaskPalette", "--tasks"},
                      SameRun{"RefusedLevel", "'" + kProject + "Assets/_Scenes/NoCanvasRect.scene'"},
                      SameRun{"HeadlessFlag", "'" + kProject + "Assets/_Scenes/Menu.scene' --headless --frames 3"}),
    [](const ::testing::TestParamInfo<SameRun>& row) { return row.param.name; });

TEST(HeadlessApp, RefusesTheWindowsOptions) {
  for (const std::string option : {"--window", "--screenshot 5:shot.png", "--width 800", "--height 600", "--fullscreen"}) {
    const GameRun run = RunProgram(GAME_HEADLESS, option + " --frames 1");
    EXPECT_EQ(run.exitCode, 2) << option;
    // The message names the option without its value: "--width 800" is cut at the space to
    // "--width". "--window" has no space, so find gives npos and substr keeps the whole text.
    EXPECT_THAT(run.lines, ElementsAre("game: The following argument was not expected: " + option.substr(0, option.find(' '))))
        << option;
  }
}

TEST(HeadlessApp, HelpLeavesTheWindowOut) {
  std::string game, headless;
  for (const std::string& line : RunGame("--help").lines) game += line + "\n";
  for (const std::string& line : RunProgram(GAME_HEADLESS, "--help").lines) headless += line + "\n";
  // Each option is looked for in the game's help as well; otherwise a renamed option would be
  // absent from both texts and the headless check would prove nothing.
  for (const char* option : {"--window", "--screenshot", "--width", "--height", "--fullscreen"}) {
    EXPECT_THAT(game, HasSubstr(option));
    EXPECT_THAT(headless, Not(HasSubstr(option)));
  }
  EXPECT_THAT(headless, HasSubstr("--headless"));
}

// The symbols of an executable, undefined ones (from shared libraries) included.
std::string SymbolsOf(const std::string& program) {
  std::string text;
  // The -C option of nm demangles C++ names, which lets the test search for readable ones such as
  // ImGui::NewFrame.
  for (const std::string& line : RunProgram("nm", "-C '" + program + "'").lines) text += line + "\n";
  return text;
}

TEST(HeadlessApp, LinksNoneOfTheWindowsLibraries) {
  const std::string game = SymbolsOf(GAME_APP);
  const std::string headless = SymbolsOf(GAME_HEADLESS);
  // Shows that nm really listed the symbols of this program. If nm failed or the executable were
  // stripped, the Not checks below would pass on an empty or useless text.
  ASSERT_THAT(headless, HasSubstr("platform::Engine::Step"));
  // One symbol stands for each library, and it must occur in the game, so a symbol that the game
  // stops using fails here instead of weakening the headless check.
  const struct {
    const char* library;
    const char* symbol;
  } libraries[] = {{"SDL2", "SDL_CreateWindow"}, {"libepoxy", "epoxy_glClear"}, {"Dear ImGui", "ImGui::NewFrame"},
                   {"FreeType", "FT_Init_FreeType"}, {"HarfBuzz", "hb_shape"}};
  for (const auto& library : libraries) {
    EXPECT_THAT(game, HasSubstr(library.symbol)) << library.library;
    EXPECT_THAT(headless, Not(HasSubstr(library.symbol))) << library.library;
  }
}

}  // namespace
