/*
 * Starts the built game as a separate process through RunGame and checks its exit code and printed
 * lines. The first argument of RunGame is the command line with its paths in shell quotes, and the
 * second, where given, sets environment variables such as GAME_SOURCE_DIR, which decides the
 * project the game reads. Most checks use ElementsAre on the whole output, so an added, missing or
 * reordered trace line fails them. The cases go from normal runs through refusals to the texts of
 * help, version, language notice and task palette.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Ends in a slash, so the tests append relative paths to it directly.
const std::string kProject = std::string(GAME_SOURCE_DIR) + "/tests/data/GameRun/";
// Built from kProject, which must stay defined above it: constants of one source file are
// initialized in the order they stand.
const std::string kMenu = kProject + "Assets/_Scenes/Menu.scene";

// Without --frames the level's own timeline sets the length: its last frame is 5, and 5 ×
// 0.016666668 s gives the 0.083 s of the last line. The level is passed by its full path but
// reported relative to the project.
TEST(GameApp, RunsALevelWithItsOwnTimelineUntilTheTimelineEnds) {
  const GameRun run = RunGame("'" + kMenu + "' --language en");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, ElementsAre("trace: run as device, language en, seed none, 0.016666668 s per frame",
                                     "trace: frame 0: loaded Assets/_Scenes/Menu.scene (build index 1, 2 objects)",
                                     "trace: input Assets/Input/Start.json, last frame 5", kNullSoundLine,
                                     "trace: frame 2: keys down Space", "trace: frame 3: keys up Space",
                                     "trace: ran 5 frames: 0.083 s of real time, 0.083 s of scaled time"));
}

TEST(GameApp, OptionsChooseTheInputTheFramesAndTheRunSettings) {
  // --frames outlasts the timeline here: the input ends at frame 2, yet the run goes on to frame
  // 4, and 4 × 0.25 s makes 1.000 s. The file given with --input takes the place of the level's
  // own Start.json and is reported with the path as it was passed.
  const GameRun run = RunGame("'" + kMenu + "' --input '" + kProject + "Assets/Input/Keys.json' --frames 4 --frame-time 0.25" +
                       " --mode editor --mobile --seed 7 --language pt_BR");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines,
              ElementsAre("trace: run as editor on a mobile platform, language pt_BR, seed 7, 0.25 s per frame",
                          "trace: frame 0: loaded Assets/_Scenes/Menu.scene (build index 1, 2 objects)",
                          "trace: input " + kProject + "Assets/Input/Keys.json, last frame 2", kNullSoundLine,
                          "trace: frame 1: keys down E, Tab", "trace: frame 2: keys up E",
                          "trace: ran 4 frames: 1.000 s of real time, 1.000 s of scaled time"));
}

TEST(GameApp, WithoutALevelRunsTheFirstSceneOfTheProjectsBuildList) {
  // The project folder comes from the environment, so the scene with build index 0 is taken from
  // the test project's list. No input line appears, and the run lasts 10 frames: 10 × 0.016666668
  // s is 0.167 s.
  const GameRun run = RunGame("--language en", "GAME_SOURCE_DIR='" + kProject + "'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, ElementsAre("trace: run as device, language en, seed none, 0.016666668 s per frame",
                                     "trace: frame 0: loaded Assets/_Scenes/Other.scene (build index 0, 1 objects)",
                                     kNullSoundLine,
                                     "trace: ran 10 frames: 0.167 s of real time, 0.167 s of scaled time"));
}

TEST(GameApp, WithoutALevelOrABuildListRunsAnEmptySceneAndSaysSo) {
  // A folder with nothing in it serves as the project, so neither a level nor a build list can be
  // found. The run still succeeds, with a line of its own in place of the "loaded" one.
  const TempFolder empty;
  const GameRun run = RunGame("--language en", "GAME_SOURCE_DIR='" + empty.Path().string() + "'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines,
              ElementsAre("trace: run as device, language en, seed none, 0.016666668 s per frame",
                          "trace: no level given and no build list: the engine runs an empty scene for 10 frames",
                          kNullSoundLine,
                          "trace: ran 10 frames: 0.167 s of real time, 0.167 s of scaled time"));
}

TEST(GameApp, RefusalsPrintOneMessageAndExitNonZero) {
  const TempFolder project;
  const std::string folderLevel = (project / "Assets/_Scenes/Folder.scene").string();
  // Makes a directory whose name ends in .scene, so that it passes the check of the extension and
  // is refused for being a folder.
  std::filesystem::create_directories(folderLevel);
  // A file that is missing, of the wrong kind or with bad content ends the game with 1; an option
  // or value that the command line does not accept ends it with 2. The last row breaks no rule of
  // a single option: frame 6 is asked for in a run that stops at 5.
  const struct {
    std::string arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {"'" + kProject + "Assets/_Scenes/Gone.scene'", 1, "game: " + kProject + "Assets/_Scenes/Gone.scene: no such file"},
      {"'" + kProject + "Assets/build.json'", 1, "game: " + kProject + "Assets/build.json: a level is a .scene file"},
      {"'" + folderLevel + "'", 1, "game: " + folderLevel + ": a folder, not a level file"},
      {"'" + kMenu + "' --input '" + kProject + "Assets/Input'", 1,
       "game: " + kProject + "Assets/Input: a folder, not an input timeline file"},
      {"'" + kProject + "Assets/_Scenes/NoCanvasRect.scene'", 1,
       "game: Assets/_Scenes/NoCanvasRect.scene: object 'Canvas', component 'UiCanvas': missing required components "
       "on this object: UiRect (at /objects/0/components/0)"},
      {"'" + kMenu + "' --input '" + kProject + "Assets/Input/Torn.json'", 1,
       "game: " + kProject + "Assets/Input/Torn.json: expected a whole number from 1, found 0 (at /frames/0/frame)"},
      {"--frames 0", 2, "game: --frames: expected a number greater than 0"},
      {"--mode play", 2, "game: --mode: play not in {device,editor}"},
      {"--speed 2", 2, "game: The following argument was not expected: --speed"},
      {"--screenshot 10:shot.jpg", 2, "game: --screenshot: the file's name ends in .png"},
      {"--screenshot 10:shot", 2, "game: --screenshot: the file's name ends in .png"},
      {"--screenshot 6:shot.png --frames 5", 2, "game: --screenshot 6:shot.png: the run ends at frame 5 (--frames)"},
  };
  for (const auto& c : cases) {
    const GameRun run = RunGame(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    // One message and nothing else: a refused run must not print even the opening "run as" trace
    // line.
    EXPECT_THAT(run.lines, ElementsAre(c.message)) << c.arguments;
  }
}

TEST(GameApp, HelpExplainsEveryOption) {
  // at(0) below throws when the help printed nothing, which fails the test instead of reading past
  // the end of an empty list.
  const GameRun run = RunGame("--help");
  EXPECT_EQ(run.exitCode, 0);
  std::string text;
  // The lines are joined because an option may stand on any of them; the newline keeps the end of
  // one line and the start of the next from forming a false match.
  for (const std::string& line : run.lines) text += line + "\n";
  EXPECT_THAT(run.lines.at(0), HasSubstr("headless by default"));
  for (const char* option : {"level", "--input", "--frame-time", "--frames", "--language", "--mode", "--mobile",
                             "--seed", "--tasks", "--window", "--version"}) {
    EXPECT_THAT(text, HasSubstr(option));
  }
  // These are field names of the services file, which the help has to list along with the options.
  for (const char* field : {"analyticsCollectorUrl", "analyticsKey", "analyticsBatchSeconds", "analyticsBatchSize",
                            "remoteConfigUrl", "remoteConfigKey", "adsUrl", "adManagerIds", "sheetsBaseUrl",
                            "sheetsApiKey", "requestTimeoutMs", "httpProxy"}) {
    EXPECT_THAT(text, HasSubstr(field));
  }
}

TEST(GameApp, VersionPrintsTheApplicationsNameAndVersion) {
  const GameRun run = RunGame("--version");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, ElementsAre("MonsterAdventure 1.0.0"));
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores,
// and it must be unique among the rows.
struct LanguageRun {
  std::string name;
  std::string language;
  bool saysEnglishPlays;
};

// GoogleTest finds this overload through the type's namespace and shows the row by its name;
// without it a failure would print the struct's raw bytes.
void PrintTo(const LanguageRun& row, std::ostream* out) { *out << row.name; }

class GameAppLanguage : public ::testing::TestWithParam<LanguageRun> {};

TEST_P(GameAppLanguage, ALanguageWithoutTextsIsNamedOnceWithTheOneThatPlays) {
  const GameRun run = RunGame("'" + kMenu + "' --frames 1 --language " + GetParam().language);
  EXPECT_EQ(run.exitCode, 0);
  const std::string line =
      "The language '" + GetParam().language + "' is not one the game has texts for: it plays in English.";
  // Counting whole lines catches a notice printed twice as well as one that is absent.
  EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), line), GetParam().saysEnglishPlays ? 1 : 0);
  // A second notice in other words would escape the count, so no other line may hold "language '"
  // with its quote. The opening trace line passes, since it writes "language en" without one.
  for (const std::string& other : run.lines) {
    if (other != line) {
      EXPECT_THAT(other, Not(HasSubstr("language '")));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, GameAppLanguage,
                         ::testing::Values(LanguageRun{"UnknownCode", "xx", true},
                                           LanguageRun{"UnknownCodeWithRegion", "xx_YY", true},
                                           LanguageRun{"NoLocaleName", "english", true},
                                           LanguageRun{"KnownLanguage", "fr", false},
                                           LanguageRun{"English", "en", false}),
                         [](const ::testing::TestParamInfo<LanguageRun>& row) { return row.param.name; });

// IsSupersetOf allows other lines and any order, but each of the five lines is compared whole: a
// task added to one of these categories changes its line and must be added here too.
TEST(GameApp, TasksPrintsThePaletteByCategory) {
  const GameRun run = RunGame("--tasks");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, ::testing::IsSupersetOf({"Composites: Parallel RandomSelector Selector Sequence",
                                                  "Decorators: Inverter Repeater ReturnSuccess UntilFailure UntilSuccess",
                                                  "Movement: Flee MoveTo Patrol Seek Stop Wander",
                                                  "Perception: CanSeeObject WithinDistance",
                                                  "Utility: CompareSharedVariable Log SetSharedVariable Wait"}));
}

}  // namespace
