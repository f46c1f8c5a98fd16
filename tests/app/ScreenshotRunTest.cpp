// The game's screenshots from the command line, drawn by SDL's offscreen driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::string kMenu = std::string(GAME_SOURCE_DIR) + "/tests/data/GameRun/Assets/_Scenes/Menu.scene";
// Under the sanitizers, the GL driver's own block at exit is not counted as the game's leak.
const std::string kDriverLeak =
    "LSAN_OPTIONS=suppressions='" + std::string(GAME_SOURCE_DIR) +
    "/tests/data/Sanitizers/GlDriverLeak.supp':print_suppressions=0:fast_unwind_on_malloc=0";
// The offscreen driver lets SDL create its window without a display, so these tests also run on a
// machine that has none.
const std::string kOffscreen = "SDL_VIDEODRIVER=offscreen " + kDriverLeak;

// Compares the first eight bytes with the PNG signature and does not decode the picture. A missing
// file or one shorter than eight bytes sets the stream's fail state, so the result is false.
bool IsPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, sizeof signature);
  return in && std::string(signature, sizeof signature) == "\x89PNG\r\n\x1a\n";
}

TEST(ScreenshotRun, WithoutFramesTheRunEndsAfterTheLastScreenshotWithEachWritten) {
  const TempFolder folder;
  // The later screenshot is given first, so the run has to end at the highest frame, 4, and not at
  // the last one named. That is also before the end of the level's own timeline, frame 5. Four
  // frames of 0.016666668 s make 0.067 s.
  const GameRun run = RunGame("'" + kMenu + "' --language en --screenshot 4:'" + (folder / "late.png").string() +
                                  "' --screenshot 2:'" + (folder / "early.png").string() + "'",
                              kOffscreen);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, Contains("trace: ran 4 frames: 0.067 s of real time, 0.067 s of scaled time"));
  EXPECT_TRUE(IsPng(folder / "early.png"));
  EXPECT_TRUE(IsPng(folder / "late.png"));
}

TEST(ScreenshotRun, ScreenshotAtTheLastOfTheFramesIsTaken) {
  const TempFolder folder;
  // The limit is inclusive: a screenshot of frame 3 still belongs to a run of 3 frames.
  const GameRun run =
      RunGame("'" + kMenu + "' --language en --frames 3 --screenshot 3:'" + (folder / "last.png").string() + "'",
              kOffscreen);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(IsPng(folder / "last.png"));
}

// The file goes into the command line without quotes, so it must hold no spaces or shell
// characters.
struct UnwritableShot {
  std::string name;
  std::string file;
};

void PrintTo(const UnwritableShot& row, std::ostream* out) { *out << row.name; }

class ScreenshotRunUnwritable : public ::testing::TestWithParam<UnwritableShot> {};

// /proc takes no new file, not even from the superuser.
TEST_P(ScreenshotRunUnwritable, SaysSoAndExitsNonZero) {
  const GameRun run = RunGame("'" + kMenu + "' --language en --screenshot 2:" + GetParam().file, kOffscreen);
  // A failed write does not cut the run short: the trace still reports both frames, and the
  // failure shows in the error line and the exit code.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.lines, Contains("error: The screenshot of frame 2 cannot be written to " + GetParam().file + "."));
  EXPECT_THAT(run.lines, Contains("trace: ran 2 frames: 0.033 s of real time, 0.033 s of scaled time"));
}

INSTANTIATE_TEST_SUITE_P(Folders, ScreenshotRunUnwritable,
                         ::testing::Values(UnwritableShot{"MissingFolder", "/nonexistent-game-folder/shot.png"},
                                           UnwritableShot{"FolderTakingNoFiles", "/proc/shot.png"}),
                         [](const ::testing::TestParamInfo<UnwritableShot>& row) { return row.param.name; });

TEST(ScreenshotRun, WithoutADisplayTheWindowSaysItDrawsOffscreenAndNoErrorComesFromTheWaylandClient) {
  const TempFolder folder;
  // The second argument ends in an env command, which starts the game with these four variables
  // removed. SDL therefore finds no display and no chosen driver, even when the tests are run from
  // a desktop session.
  const GameRun run = RunGame("'" + kMenu + "' --language en --screenshot 1:'" + (folder / "shot.png").string() + "'",
                              kDriverLeak + " env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, Contains("No display: the window draws offscreen."));
  // Searches within each line, since a message of the Wayland client could name the variable
  // anywhere in its text.
  EXPECT_THAT(run.lines, Not(Contains(HasSubstr("XDG_RUNTIME_DIR"))));
  EXPECT_TRUE(IsPng(folder / "shot.png"));
}

}  // namespace
