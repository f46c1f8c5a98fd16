/*
 * Plays the demo level through RunGame and checks what the game prints: exit code, trace lines and
 * the absence of errors. Most tests pass the output through Events, which drops frame numbers, and
 * then FirstMissing, which checks order but allows other lines in between; tests where timing
 * matters compare the raw lines, frame numbers included. One test works in process instead and
 * sends the level through SceneReader and SceneWriter. The last two follow analytics and adverts,
 * first with no back end and then against a LoopbackServer. Expected names, counts and frames
 * mirror the level and its input timeline, so a change to either has to be carried over here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/SceneContent.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/SceneWriter.h"
#include "platform/scene/TextFile.h"
#include "support/GameProcess.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

const std::string kDemo = std::string(GAME_SOURCE_DIR) + "/Assets/_Scenes/Demo.scene";

// The trace lines of a run without their frame numbers ("trace: frame 3: x" gives "x"); the
// other lines as they stand.
std::vector<std::string> Events(const std::vector<std::string>& lines) {
  // The trailing space matters: "trace: input Assets/Input/Demo.json, last frame 1530" does not
  // start with this lead, so it is kept whole.
  static const std::string lead = "trace: frame ";
  std::vector<std::string> events;
  for (const std::string& line : lines) {
    // The search begins after the lead, because the colon in "trace: " would otherwise be found
    // first. For "trace: frame 12: menu hidden" it finds the colon after 12. Only the first match
    // counts, so a later ": " inside the event text, as in "light attack refused: cooldown",
    // survives.
    const std::size_t colon = line.starts_with(lead) ? line.find(": ", lead.size()) : std::string::npos;
    // Every line yields exactly one event, so the events keep the order and the indexes of the
    // lines.
    events.push_back(colon == std::string::npos ? line : line.substr(colon + 2));
  }
  return events;
}

// The first of `expected` that does not follow the ones before it in `events`, or "".
std::string FirstMissing(const std::vector<std::string>& events, const std::vector<std::string>& expected) {
  // A single forward pass that never moves back. Taking the earliest match each time is enough: it
  // leaves the longest remainder for the entries still to come.
  auto at = events.begin();
  for (const std::string& wanted : expected) {
    at = std::find(at, events.end(), wanted);
    // With events b, a and expected a, b, the search finds a at the end and then has nothing left
    // for b, so "b" is returned. The returned text is what a failing EXPECT_EQ prints, which names
    // the step that broke the order.
    if (at == events.end()) return wanted;
    // Stepping past the match makes an entry listed twice need two separate events, which the
    // tests rely on for repeated key presses and clicks.
    ++at;
  }
  return {};
}

// The README's run command: no level given, so the project's build list starts the demo.
TEST(DemoLevel, ItsTimelineStartsTheGamePicksUpTheKeyOpensTheDoorAndWalksIntoTheHall) {
  // The language is fixed because prompts are compared as text: the same run in "de" shows
  // 'Schlüssel' where this one expects 'Key'.
  const GameRun run = RunGame("--language en", "GAME_SOURCE_DIR='" + std::string(GAME_SOURCE_DIR) + "'");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_GE(run.lines.size(), 3u);
  // The object count is part of the compared text, so adding or removing an object in the level
  // means changing it here and in the reload test below.
  EXPECT_EQ(run.lines[1], "trace: frame 0: loaded Assets/_Scenes/Demo.scene (build index 0, 251 objects)");
  EXPECT_EQ(run.lines[2], "trace: input Assets/Input/Demo.json, last frame 1530");
  EXPECT_THAT(run.lines, Contains("trace: frame 1: menu shown"));
  EXPECT_THAT(run.lines, Contains("trace: frame 1: time scale 1 -> 0")) << "the level opens paused on the menu";
  EXPECT_THAT(run.lines, Not(Contains(StartsWith("error: ")))) << "every reference of the level is in place";

  const std::vector<std::string> events = Events(run.lines);
  // "keys down E" stands twice: the first press picks up the key, the second uses the door. The
  // nesting is checked too: 'Door Swing' has to complete before the 'Door Open' sequence around it
  // does, and 'Level Complete' before 'Hall Chain'.
  EXPECT_EQ(FirstMissing(events, {"button 'Start' clicked",
                                  "menu hidden",
                                  "time scale 0 -> 1",
                                  "game panel shown",
                                  "trigger 'Game Start' (OnEnableTrigger) fired",
                                  "step 'Mark Key' (MarkerAction) completed",
                                  "prompt shows 'Key'",
                                  "keys down E",
                                  "picked up key",
                                  "in hands: key",
                                  "step 'Mark Door' (MarkerAction) completed",
                                  "prompt shows 'Door'",
                                  "keys down E",
                                  "used 'Door' with key in hands",
                                  "step 'Door Open' (ActionSequence) started",
                                  "gave up key",
                                  "step 'Door Swing' (RotateAction) completed",
                                  "step 'Door Open' (ActionSequence) completed",
                                  "trigger 'Hall Trigger' (OnPlayerEnterTrigger) fired",
                                  "step 'Hall Chain' (ActionSequence) started",
                                  "step 'Level Complete' (FinalAction) completed",
                                  "step 'Hall Chain' (ActionSequence) completed"}),
            "");
  // An ordered search ignores extra events, so a refused attempt between two expected steps would
  // go unnoticed without this check over the whole run.
  EXPECT_THAT(events, Not(Contains(HasSubstr("not used")))) << "the door is only tried with the key in hands";
  EXPECT_THAT(run.lines.back(), StartsWith("trace: ran 1530 frames"));
}

// The light goes out 0.3 s (18 frames) after the attack; the tool is back from the scanner's
// raised position 10 frames after the switch-off.
TEST(DemoLevel, ItsTimelineFiresTheLightAttackOnceIsRefusedDuringTheCooldownAndTogglesTheScanner) {
  const GameRun run = RunGame("'" + kDemo + "' --language en");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, Not(Contains(StartsWith("error: "))));
  // Raw lines are compared, so the frames count: light on at 320 plus 18 gives light off at 338,
  // and scanner off at 420 plus 10 gives its screen hidden at 430. The press at 330 comes only 10
  // frames after the first and meets the cooldown.
  EXPECT_EQ(FirstMissing(run.lines, {"trace: frame 1: blades start their idle swing",
                                     "trace: frame 320: keys down Q",
                                     "trace: frame 320: light attack fired",
                                     "trace: frame 320: light on",
                                     "trace: frame 321: keys up Q",
                                     "trace: frame 330: keys down Q",
                                     "trace: frame 330: light attack refused: cooldown",
                                     "trace: frame 338: light off",
                                     "trace: frame 338: blades released",
                                     "trace: frame 405: keys down R",
                                     "trace: frame 405: scanner on",
                                     "trace: frame 405: scanner screen shown",
                                     "trace: frame 420: keys down R",
                                     "trace: frame 420: scanner off",
                                     "trace: frame 430: scanner screen hidden"}),
            "");
  // The refused press prints "light attack refused", which does not contain this text, so a count
  // of two would mean that the cooldown let a second attack through.
  EXPECT_THAT(run.lines, Contains(HasSubstr("light attack fired")).Times(1));
}

// Runs the demo with the input timeline `timeline`.
GameRun RunDemoWith(const std::string& timeline) {
  // The folder has to exist for as long as the game runs. It does, because the return expression
  // is evaluated in full before this local is destroyed.
  const TempFolder folder;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before RunGame starts the game. A named stream would still hold the text in its buffer at
  // that point.
  std::ofstream(folder / "input.json") << timeline;
  return RunGame("'" + kDemo + "' --language en --input '" + (folder / "input.json").string() + "'");
}

// The key is picked up at frame 440, put away by the click on 'Slot 1' at 455, missed at the door
// at 620, taken back at 640 and used at 650. The bare entry at 730 carries no input; it extends
// the timeline so that 'Door Open' can complete after the last key.
TEST(DemoLevel, TheDoorRefusesEmptyHandsUntilTheKeyIsTakenBackFromTheInventoryBar) {
  const GameRun run = RunDemoWith(R"({"frames": [
      {"frame": 30, "click": ["Start"]}, {"frame": 320, "down": ["Q"]}, {"frame": 321, "up": ["Q"]},
      {"frame": 340, "axes": {"Vertical": 1}}, {"frame": 430, "axes": {"Vertical": 0}},
      {"frame": 440, "down": ["E"]}, {"frame": 441, "up": ["E"]}, {"frame": 450, "click": ["Open"]},
      {"frame": 455, "click": ["Slot 1"]}, {"frame": 480, "axes": {"Vertical": 1}}, {"frame": 610, "axes": {"Vertical": 0}},
      {"frame": 620, "down": ["E"]}, {"frame": 621, "up": ["E"]}, {"frame": 640, "click": ["Slot 1"]},
      {"frame": 650, "down": ["E"]}, {"frame": 651, "up": ["E"]}, {"frame": 730}]})");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, Not(Contains(StartsWith("error: "))));
  // The same slot click appears twice with opposite results: the first leaves the hands empty, the
  // second puts the key back. Between them the refusal has to name the key and play 'Door Rattle'
  // to its end.
  EXPECT_EQ(FirstMissing(Events(run.lines), {"picked up key",
                                             "in hands: key",
                                             "button 'Slot 1' clicked",
                                             "in hands: nothing",
                                             "'Door' not used: it needs key in hands",
                                             "step 'Door Rattle' (ActionSequence) started",
                                             "step 'Door Rattle' (ActionSequence) completed",
                                             "button 'Slot 1' clicked",
                                             "in hands: key",
                                             "used 'Door' with key in hands",
                                             "step 'Door Open' (ActionSequence) completed"}),
            "");
}

// The button named 'Pause' is the one that loads the level again.
TEST(DemoLevel, TheTraceFollowsTheLevelAnewAfterThePanelsReloadButton) {
  const GameRun run = RunDemoWith(R"({"frames": [{"frame": 3, "click": ["Start"]}, {"frame": 5, "click": ["Pause"]},
                                                 {"frame": 8, "click": ["Start"]}, {"frame": 10}]})");
  EXPECT_EQ(run.exitCode, 0);
  // The frame count runs on across the reload: the level loads again at 5, its menu shows at 6 and
  // the second Start comes at 8. In both rounds 'Game Start' fires one frame after the click, 3 to
  // 4 and 8 to 9.
  EXPECT_EQ(FirstMissing(run.lines, {"trace: frame 3: button 'Start' clicked",
                                     "trace: frame 3: game panel shown",
                                     "trace: frame 4: trigger 'Game Start' (OnEnableTrigger) fired",
                                     "trace: frame 5: button 'Pause' clicked",
                                     "trace: frame 5: loaded Assets/_Scenes/Demo.scene (build index 0, 251 objects)",
                                     "trace: frame 6: menu shown",
                                     "trace: frame 6: time scale 1 -> 0",
                                     "trace: frame 8: button 'Start' clicked",
                                     "trace: frame 8: game panel shown",
                                     "trace: frame 9: trigger 'Game Start' (OnEnableTrigger) fired"}),
            "");
  // FirstMissing would accept a doubled line. If the trace still followed the first level
  // alongside the second, this click would be printed twice.
  EXPECT_THAT(run.lines, Contains("trace: frame 8: button 'Start' clicked").Times(1)) << "each level is followed once";
}

// Every reference of the level, the mixer's groups included, is one the writer can name again.
TEST(DemoLevel, TheLevelFileSavesBackToTheSameScene) {
  // Declared first and therefore destroyed last, after both scenes that were read with its asset
  // store.
  platform::Engine engine;
  platform::AssetStore& store = engine.System<platform::AssetStore>();
  // The level is read below by a path relative to this root.
  store.SetRoot(GAME_SOURCE_DIR);
  const auto level = platform::SceneReader::Read(store.ReadText("Assets/_Scenes/Demo.scene"), "Demo.scene", store);
  // The comparison is between two saves and not with the level file itself, so the file's own
  // layout need not match what the writer produces.
  const std::string saved = platform::SceneWriter::Write(level->Roots(), level->DefaultInput());
  const auto again = platform::SceneReader::Read(saved, "Saved.scene", store);
  // Needed beside the text comparison: an object dropped by the first save would be missing from
  // both saved texts, which would then still agree.
  EXPECT_EQ(again->ObjectCount(), level->ObjectCount());
  EXPECT_EQ(platform::SceneWriter::Write(again->Roots(), again->DefaultInput()), saved);
}

// The hall's two lines: each subtitle in the device language with its voice, the Russian clips
// timing both languages.
TEST(DemoLevel, TheHallSpeaksItsTwoLinesWithSubtitlesInTheDeviceLanguage) {
  // German has its own subtitles but expects the English voice clips, so text and voice are chosen
  // separately. Each subtitle comes before its voice.
  const struct {
    const char* language;
    std::vector<std::string> lines;
  } cases[] = {
      {"en",
       {"subtitle shows 'Welcome to the hall.'", "voice 'Hall1_EN' started",
        "subtitle shows 'Stay in the light. They are near.'", "voice 'Hall2_EN' started"}},
      {"ru",
       {"subtitle shows 'Добро пожаловать в зал.'", "voice 'Hall1_RU' started",
        "subtitle shows 'Держись света. Они рядом.'", "voice 'Hall2_RU' started"}},
      {"de",
       {"subtitle shows 'Willkommen in der Halle.'", "voice 'Hall1_EN' started",
        "subtitle shows 'Bleib im Licht. Sie sind nah.'", "voice 'Hall2_EN' started"}},
  };
  for (const auto& c : cases) {
    // Adds the language to the message of any check that fails in this round, since all rounds
    // share the same lines.
    SCOPED_TRACE(c.language);
    const GameRun run = RunGame("'" + kDemo + "' --language " + c.language);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.lines, Not(Contains(StartsWith("error: "))));
    // Starting from the trigger keeps the search from matching subtitles or voices that came
    // before the player entered the hall.
    std::vector<std::string> expected = {"trigger 'Hall Trigger' (OnPlayerEnterTrigger) fired"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    // Both lines have to be over before the subtitle goes and the dialogue step completes, so a
    // dialogue cut off after its first line fails.
    expected.insert(expected.end(), {"subtitle hidden", "step 'Hall Dialogue' (DialogueAction) completed"});
    const std::vector<std::string> events = Events(run.lines);
    EXPECT_EQ(FirstMissing(events, expected), "");
  }
  // 1.609 s and 2.282 s of Russian voice at 60 frames a second, from the frame the player enters.
  const GameRun run = RunGame("'" + kDemo + "' --language en");
  // Part frames round up: 1.609 s times 60 is 96.54, so 97 frames lead from 771 to 868; 2.282 s
  // times 60 is 136.92, so 137 frames lead from 868 to 1005. The run is in English, which shows
  // that the timing does not depend on the language chosen.
  EXPECT_THAT(run.lines, Contains("trace: frame 771: subtitle shows 'Welcome to the hall.'"));
  EXPECT_THAT(run.lines, Contains("trace: frame 868: subtitle shows 'Stay in the light. They are near.'"));
  EXPECT_THAT(run.lines, Contains("trace: frame 1005: subtitle hidden"));
}

// Behind the reward: torch 1 (the middle one) then torch 0 miss the outer pair, so the hint is
// spoken and the torches go out; torch 0 and torch 2 then open the niche.
TEST(DemoLevel, TheTorchPuzzleFailsOnceWithItsHintThenOpensTheNiche) {
  const GameRun run = RunGame("'" + kDemo + "' --language en");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, Not(Contains(StartsWith("error: "))));
  const std::vector<std::string> events = Events(run.lines);
  // Objects are numbered from 1 and puzzle torches from 0, so 'Wall Torch 2' lights torch 1. The
  // torches are reset after a miss and after a success alike. After the miss the reset comes
  // before "subtitle hidden", so the flames go out while the hint is still running.
  EXPECT_EQ(FirstMissing(events, {"used 'Wall Torch 2' with nothing in hands",
                                  "puzzle 'Torch Puzzle': torch 1 lit",
                                  "step 'Torch Sound' (SoundAction) started",
                                  "used 'Wall Torch 1' with nothing in hands",
                                  "puzzle 'Torch Puzzle': torch 0 lit",
                                  "puzzle 'Torch Puzzle': combination missed",
                                  "step 'Torch Hint' (DialogueAction) started",
                                  "subtitle shows 'Not that one. Light the two outer torches.'",
                                  "voice 'TorchHint_EN' started",
                                  "puzzle 'Torch Puzzle': torches reset",
                                  "step 'Flame 1 Off' (EnableObjectAction) completed",
                                  "step 'Flame 2 Off' (EnableObjectAction) completed",
                                  "subtitle hidden",
                                  "step 'Torch Hint' (DialogueAction) completed",
                                  "used 'Wall Torch 1' with nothing in hands",
                                  "puzzle 'Torch Puzzle': torch 0 lit",
                                  "step 'Torch Sound' (SoundAction) started",
                                  "used 'Wall Torch 3' with nothing in hands",
                                  "puzzle 'Torch Puzzle': torch 2 lit",
                                  "puzzle 'Torch Puzzle': combination met",
                                  "step 'Niche Open' (MoveAction) started",
                                  "puzzle 'Torch Puzzle': torches reset",
                                  "step 'Torch Sound' (SoundAction) started",
                                  "step 'Niche Open' (MoveAction) completed"}),
            "");
  // Checked over the whole run, because the ordered search would not notice the hint starting
  // again during the successful attempt.
  EXPECT_THAT(events, Contains("step 'Torch Hint' (DialogueAction) started").Times(1)) << "the hint only once";
}

// Steps while the timeline walks or strafes (and as the player slows down), none while it stands.
TEST(DemoLevel, ThePlayersFootstepsSoundWhileItWalks) {
  const GameRun run = RunGame("'" + kDemo + "' --language en");
  std::vector<int> frames;
  for (const std::string& line : run.lines) {
    if (line.find(": footstep 'Step") == std::string::npos) continue;
    // stoi stops at the first character that is not a digit, so "352: footstep ..." gives 352. A
    // line without the frame lead would make it throw or read the wrong text.
    frames.push_back(std::stoi(line.substr(std::string("trace: frame ").size())));
  }
  // Without a single footstep the loop below would check nothing and the test would pass.
  ASSERT_FALSE(frames.empty());
  for (int frame : frames) {
    // Each window leaves out its first frame and includes its last: a step at 340 fails, one at
    // 440 passes. The windows follow the movement in the demo's input timeline and have to move
    // with it.
    const bool walking = (frame > 340 && frame <= 440) || (frame > 480 && frame <= 625) ||
                         (frame > 700 && frame <= 830) || (frame > 1070 && frame <= 1105) || (frame > 1340 && frame <= 1400);
    EXPECT_TRUE(walking) << "a step at frame " << frame;
  }
}

TEST(DemoLevel, ThePromptNamesTheObjectsInTheDeviceLanguage) {
  const struct {
    const char* language;
    std::vector<std::string> prompts;
  } cases[] = {
      {"en", {"prompt shows 'Key'", "prompt shows 'Door'"}},
      {"ru", {"prompt shows 'Ключ'", "prompt shows 'Дверь'"}},
      {"de", {"prompt shows 'Schlüssel'", "prompt shows 'Tür'"}},
  };
  // Only the order of key and door is checked, so the same expectation holds in each language even
  // if the frames were to differ.
  for (const auto& c : cases) {
    const GameRun run = RunGame("'" + kDemo + "' --language " + c.language);
    EXPECT_EQ(run.exitCode, 0) << c.language;
    EXPECT_EQ(FirstMissing(Events(run.lines), c.prompts), "") << c.language;
  }
}

// The monster sees the player from its post, chases and catches it; after the capture it is put
// back with its tree off for a second, hunts again and is driven off by the light attack.
TEST(DemoLevel, TheMonsterCatchesThePlayerOnceAndIsDrivenOffByTheLight) {
  const GameRun run = RunGame("'" + kDemo + "' --language en");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.lines, Not(Contains(StartsWith("error: "))));
  // The first 'Chase' comes before "time scale 0 -> 1", so the monster has noticed the player
  // before the menu lets time run. The second 'Chase' needs an event of its own after the reset,
  // and it ends in 'Stunned' where the first ended in 'Capture'.
  EXPECT_EQ(FirstMissing(Events(run.lines), {"monster 'Monster' enters 'Chase'",
                                             "time scale 0 -> 1",
                                             "step 'Scream' (SoundAction) started",
                                             "monster 'Monster' enters 'Capture'",
                                             "monster 'Monster' reset to its start pose, its tree off",
                                             "monster 'Monster' hunts again",
                                             "monster 'Monster' enters 'Chase'",
                                             "light attack fired",
                                             "monster 'Monster' hit by light",
                                             "step 'Roar' (SoundAction) started",
                                             "monster 'Monster' enters 'Stunned'",
                                             "picked up key",
                                             "trigger 'Hall Trigger' (OnPlayerEnterTrigger) fired"}),
            "");
  EXPECT_THAT(run.lines, Contains(HasSubstr("enters 'Capture'")).Times(1)) << "caught once";
  // Checked apart from the ordered list, since it matters only that the growl is heard, not when.
  EXPECT_THAT(run.lines, Contains(HasSubstr("step 'Growl' (SoundAction) started"))) << "its idle sounds";
}

}  // namespace

// Pointed at nothing, the demo's analytics events go to the file in the persistent folder, and
// the trace shows each one as it is reported, and each advert requested.
TEST(DemoLevelServices, PickUpUseAndCaptureAreReportedToTheEventsFileAndTheTraceEachAfterItsAdvert) {
  const TempFolder data;
  // The data folder is redirected so that the events file read below holds this run's events only
  // and the user's own data stays untouched.
  const GameRun run = RunGame("'" + kDemo + "' --language en", "XDG_DATA_HOME='" + data.Path().string() + "'");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(FirstMissing(Events(run.lines), {"picked up key", "reported ObjectPickUp objectName=key",
                                             "used 'Door' with key in hands", "reported ObjectUsed objectName=door"}),
            "");
  const auto text = platform::TextFile::Read(data / "MonsterAdventure" / "analytics" / "events.jsonl");
  // An ASSERT, because the optional is dereferenced next and holds nothing if the file could not
  // be read.
  ASSERT_TRUE(text.has_value());
  std::vector<std::string> names;
  std::istringstream lines(*text);
  // The file holds one JSON object per line. A line that does not parse makes json::parse throw,
  // which fails the test.
  for (std::string line; std::getline(lines, line);) {
    const auto event = nlohmann::json::parse(line);
    // Name and values are joined into one string so that FirstMissing can compare them, such as
    // ObjectPickUp {"objectName":"key"}. An event without "values" gets the default, an empty json
    // that dumps as null, hence "PlayerCaptured null" below.
    names.push_back(event.at("name").get<std::string>() + " " + event.value("values", nlohmann::json()).dump());
  }
  // Every report of the game's three callers follows its advert request, which finds none ready.
  const std::vector<std::string> events = Events(run.lines);
  int reports = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!events[i].starts_with("reported ")) continue;
    ++reports;
    // The request has to be the event directly before the report, not just an earlier one. The
    // test for i > 0 comes first, so a report at the very start fails without reading before the
    // vector.
    EXPECT_TRUE(i > 0 && events[i - 1] == "advert requested, none ready") << events[i];
  }
  // The loop shows that each report has its request; equal counts show the reverse, that no
  // request went without a report.
  EXPECT_EQ(std::count(events.begin(), events.end(), "advert requested, none ready"), reports);
  // Contains compares the whole event here, so a capture reported with values after its name would
  // not match.
  EXPECT_THAT(events, Contains("reported PlayerCaptured"));

  // The key's pick-up, then the door's use; the capture carries no values at all.
  EXPECT_EQ(FirstMissing(names, {R"(ObjectPickUp {"objectName":"key"})", R"(ObjectUsed {"objectName":"door"})"}), "");
  EXPECT_THAT(names, Contains("PlayerCaptured null"));
}

// Pointed at a back end by a settings file, the demo's advert is shown and closed, the interstitial
// is reported, and neither the keys, nor the manager identifier, nor the address reach the output.
TEST(DemoLevelServices, PointedAtABackEndItShowsAdvertsAndNeverWritesItsSettingsOut) {
  LoopbackServer server;
  // The image path is relative to the adverts' base address: "/img/advert.png" is served below as
  // "/ads/img/advert.png". The duration of one second lets the advert close well within the run.
  server.Get("/ads/interstitial", [](const httplib::Request&, httplib::Response& r) {
    r.set_content(R"({"image": "/img/advert.png", "durationSeconds": 1})", "application/json");
  });
  // No rewarded advert is on offer, so the adverts shown in this run are interstitials.
  server.Get("/ads/rewarded", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
  server.Get("/ads/img/advert.png", [](const httplib::Request&, httplib::Response& r) { r.set_content("IMAGE", "image/png"); });
  server.Get("/config/status", [](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "application/json"); });
  // The player identifier exists only in this answer, so finding it in the output would mean that
  // the game printed what the back end sent.
  server.Post("/config/signin", [](const httplib::Request&, httplib::Response& r) {
    r.set_content(R"({"playerId": "player-7f3a"})", "application/json");
  });
  server.Post("/config/config", [](const httplib::Request&, httplib::Response& r) {
    r.set_content(R"({"TimerAd": false})", "application/json");
  });
  server.Post("/collect", [](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "application/json"); });
  // All routes are registered by now, so the game's first request already finds its handler.
  server.Start();

  const TempFolder data;
  // Each inner pair starts with a string, which makes the outer braces a JSON object; the braces
  // around the manager identifier make it an array of one.
  const nlohmann::json settings = {{"analyticsCollectorUrl", server.Url("/collect")}, {"analyticsKey", "analytics-key-31d9"},
                                   {"remoteConfigUrl", server.Url("/config")},        {"remoteConfigKey", "config-key-84c2"},
                                   {"adsUrl", server.Url("/ads")},                    {"adManagerIds", {"manager-id-5e07"}},
                                   {"httpProxy", ""}};
  ASSERT_TRUE(platform::TextFile::Write(data / "services.json", settings.dump()));
  const GameRun run = RunGame("'" + kDemo + "' --language en --services '" + (data / "services.json").string() + "'",
                              "XDG_DATA_HOME='" + data.Path().string() + "'");
  ASSERT_EQ(run.exitCode, 0);
  const std::vector<std::string> events = Events(run.lines);
  // Each placement is searched from the start of the run, so their order among each other is left
  // open. Within one, the report comes first, then the advert is shown and closed.
  for (const char* placement : {"MonsterCapturePlayer", "ObjectPickUp", "ObjectUsed"}) {
    EXPECT_EQ(FirstMissing(events, {std::string("reported AdEvent AdType=Interstitial Placement=") + placement,
                                    "advert shown", "advert closed"}),
              "")
        << placement;
  }
  // Substrings are searched in every output line, errors included, so a value embedded in a longer
  // message or address is found too.
  for (const char* secret : {"analytics-key-31d9", "config-key-84c2", "manager-id-5e07", "player-7f3a", "127.0.0.1"}) {
    EXPECT_THAT(run.lines, Not(Contains(HasSubstr(secret)))) << secret;
  }
  // Shows that the manager identifier really was in use: it has to arrive as a header on at least
  // one interstitial request. Otherwise its absence from the output could simply mean that the
  // settings were never read.
  bool keyedAdvertLoad = false;
  for (const ReceivedRequest& request : server.Received()) {
    keyedAdvertLoad = keyedAdvertLoad || (request.path == "/ads/interstitial" && request.Header("X-Ad-Manager") == "manager-id-5e07");
  }
  EXPECT_TRUE(keyedAdvertLoad);
}
