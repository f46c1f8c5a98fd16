/*
 * Runs the game through RunGame with different command lines and compares the exit code and the
 * printed lines with what is expected. The runs that play a scene compare the whole trace in
 * order, so a trace line added, dropped or reworded fails them. The scenes and timelines they name
 * belong to the small project under tests/data/GameRun, which keeps these expectations apart from
 * the demo level. Each test starts its own run and shares only the two path constants with the
 * others.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Ends in a slash because the tests append relative paths to it directly.
const std::string kProject = std::string(GAME_SOURCE_DIR) + "/tests/data/GameRun/";
// Must stay below kProject: strings at namespace scope in one file are initialised in the order
// they stand.
const std::string kMenu = kProject + "Assets/_Scenes/Menu.scene";

// No frame count is given, so the timeline's last frame, 5, ends the run: 5 x 1/60 s = 0.083 s.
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
  // The timeline's last frame is 2, yet --frames 4 wins and the run goes on to 4 x 0.25 s = 1.000
  // s. The single quotes keep a path with spaces one argument.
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
  // The second argument points the run at the test project, whose build list has Other.scene at
  // index 0 and Menu.scene at 1. With no timeline to end it, the run stops after 10 frames, 10/60
  // s = 0.167 s.
  const GameRun run = RunGame("--language en", "GAME_SOURCE_DIR='" + kProject + "'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, ElementsAre("trace: run as device, language en, seed none, 0.016666668 s per frame",
                                     "trace: frame 0: loaded Assets/_Scenes/Other.scene (build index 0, 1 objects)",
                                     kNullSoundLine,
                                     "trace: ran 10 frames: 0.167 s of real time, 0.167 s of scaled time"));
}

TEST(GameApp, WithoutALevelOrABuildListRunsAnEmptySceneAndSaysSo) {
  // A fresh folder has no build list, which makes the run fall back to an empty scene and still
  // exit with 0.
  const TempFolder empty;
  const GameRun run = RunGame("--language en", "GAME_SOURCE_DIR='" + empty.Path().string() + "'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines,
              ElementsAre("trace: run as device, language en, seed none, 0.016666668 s per frame",
                          "trace: no level given and no build list: the engine runs an empty scene for 10 frames",
                          kNullSoundLine,
                          "trace: ran 10 frames: 0.167 s of real time, 0.167 s of scaled time"));
}

// The exit code tells two kinds of refusal apart: 1 when a named file is missing, of the wrong
// kind or has bad content, 2 when the command line itself is wrong.
TEST(GameApp, RefusalsPrintOneMessageAndExitNonZero) {
  const struct {
    std::string arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {"'" + kProject + "Assets/_Scenes/Gone.scene'", 1, "game: " + kProject + "Assets/_Scenes/Gone.scene: no such file"},
      {"'" + kProject + "Assets/build.json'", 1, "game: " + kProject + "Assets/build.json: a level is a .scene file"},
      {"'" + kProject + "Assets/_Scenes/NoCanvasRect.scene'", 1,
       "game: Assets/_Scenes/NoCanvasRect.scene: object 'Canvas', component 'UiCanvas': missing required components "
       "on this object: UiRect (at /objects/0/components/0)"},
      {"'" + kMenu + "' --input '" + kProject + "Assets/Input/Torn.json'", 1,
       "game: " + kProject + "Assets/Input/Torn.json: \"frame\" must be a whole number from 1 at /frames/0/frame"},
      {"--frames 0", 2, "game: --frames: expected a number greater than 0"},
      {"--mode play", 2, "game: --mode: play not in {device,editor}"},
      {"--speed 2", 2, "game: The following argument was not expected: --speed"},
  };
  for (const auto& c : cases) {
    const GameRun run = RunGame(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    // A list of exactly one line also proves that no trace line came before the refusal, even for
    // Torn.json, where the level itself is good.
    EXPECT_THAT(run.lines, ElementsAre(c.message)) << c.arguments;
  }
}

TEST(GameApp, HelpExplainsEveryOption) {
  const GameRun run = RunGame("--help");
  EXPECT_EQ(run.exitCode, 0);
  std::string text;
  // Joined into one text so that an option is found on whichever line the help puts it.
  for (const std::string& line : run.lines) text += line + "\n";
  for (const char* option : {"level", "--input", "--frame-time", "--frames", "--language", "--mode", "--mobile",
                             "--seed", "--tasks"}) {
    EXPECT_THAT(text, HasSubstr(option));
  }
}

TEST(GameApp, TasksPrintsThePaletteByCategory) {
  const GameRun run = RunGame("--tasks");
  EXPECT_EQ(run.exitCode, 0);
  // Other lines may stand around these and the order is free, but each listed line must match
  // whole: a task added to one of these categories has to be added here too.
  EXPECT_THAT(run.lines, ::testing::IsSupersetOf({"Composites: Parallel RandomSelector Selector Sequence",
                                                  "Decorators: Inverter Repeater ReturnSuccess UntilFailure UntilSuccess",
                                                  "Movement: Flee MoveTo Patrol Seek Stop Wander",
                                                  "Perception: CanSeeObject WithinDistance",
                                                  "Utility: CompareSharedVariable Log SetSharedVariable Wait"}));
}

}  // namespace
