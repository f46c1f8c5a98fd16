/*
 * Checks a timeline that stands in for live input: JSON lists, by frame number, the keys, axes,
 * on-screen controls and buttons to drive. In the first group a timeline is parsed or loaded, made
 * the source of the engine's Input, and stepped with Frames, while an InputProbe callback records
 * what a component sees inside each frame. The second group needs no engine: it loads files or
 * parses texts and checks the refusal, whose message starts with the file's name and usually tells
 * the position.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputProbe.h"
#include "platform/input/InputTimeline.h"
#include "platform/input/OnScreenControl.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/UiButton.h"
#include "support/EngineTest.h"

using platform::Engine;
using platform::Input;
using platform::InputAxis;
using platform::InputTimeline;
using platform::Key;
using platform::OnScreenControl;
using platform::TouchInput;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

// The message of the error that refusing `json` throws, or "" when it is accepted.
std::string RefusalOf(const std::string& json) {
  try {
    InputTimeline::Parse(json, "test.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

class InputTimelineTest : public EngineTest {
 protected:
  // The base SetUp comes first, before Build is used. A timeline names controls by their object
  // names in press, release and controls; the binding says which key or axis each one drives.
  void SetUp() override {
    EngineTest::SetUp();
    Build([&](Engine& e) {
      probe = &e.CreateObject("Probe").AddComponent<InputProbe>();
      e.CreateObject("Jump Button").AddComponent<OnScreenControl>().SetBinding("Space");
      e.CreateObject("Move Stick").AddComponent<OnScreenControl>().SetBinding("Vertical");
    });
  }

  InputProbe* probe = nullptr;
};

TEST_F(InputTimelineTest, AFileDrivesKeysAxesAndControlsFrameByFrame) {
  // Frames 2 and 6 have no entry, which shows what carries over: E stays held from frame 1 until
  // its release in 3, Horizontal stays 1 until frame 5 writes 0, and Mouse X keeps -2.5 to the end
  // because no later entry changes it.
  const std::string path = WriteFile("timeline_good.json", R"({"frames": [
      {"frame": 1, "down": ["E"], "axes": {"Horizontal": 1.0, "Mouse X": -2.5}},
      {"frame": 3, "up": ["E"], "down": ["Q"], "press": ["Jump Button"]},
      {"frame": 4, "down": ["Q"], "up": ["Q"], "release": ["Jump Button"], "controls": {"Move Stick": {"Vertical": 0.5}}},
      {"frame": 5, "axes": {"Horizontal": 0}, "controls": {"Move Stick": {"Vertical": 0}}}
    ]})");
  engine.System<Input>().SetSource(InputTimeline::Load(path));

  std::vector<std::string> seen;
  // KeyWentDown and KeyReleased hold for a single frame, so the answers are taken inside the
  // per-frame hook, not after the run. Space and Vertical are asked through TouchInput, which is
  // where the on-screen controls are heard.
  probe->onFrame = [&] {
    seen.push_back("E " + KeyAnswer(Input::KeyWentDown(Key::E), Input::KeyReleased(Key::E), Input::KeyHeld(Key::E)) +
                   ", Q " + KeyAnswer(Input::KeyWentDown(Key::Q), Input::KeyReleased(Key::Q), Input::KeyHeld(Key::Q)) +
                   ", Space " +
                   KeyAnswer(TouchInput::KeyWentDown(Key::Space), TouchInput::KeyReleased(Key::Space),
                             TouchInput::KeyHeld(Key::Space)) +
                   ", h " + std::to_string(Input::AxisRaw(InputAxis::Horizontal)) + ", x " +
                   std::to_string(Input::AxisRaw(InputAxis::MouseX)) + ", v " +
                   std::to_string(TouchInput::Axis(InputAxis::Vertical)));
  };
  Frames(6);
  // Pressing Jump Button in frame 3 reads as Space down and held, its release in frame 4 as up
  // alone, and Move Stick gives Vertical 0.5 in frame 4 until frame 5 sets it back to 0.
  EXPECT_THAT(seen, ElementsAre("E down held, Q none, Space none, h 1.000000, x -2.500000, v 0.000000",
                                "E held, Q none, Space none, h 1.000000, x -2.500000, v 0.000000",
                                "E up, Q down held, Space down held, h 1.000000, x -2.500000, v 0.000000",
                                // Q held, so its press in the same frame is a repeat and only the release counts
                                "E none, Q up, Space up, h 1.000000, x -2.500000, v 0.500000",
                                "E none, Q none, Space none, h 0.000000, x -2.500000, v 0.000000",
                                "E none, Q none, Space none, h 0.000000, x -2.500000, v 0.000000"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(InputTimelineTest, AKeyInBothListsOfAFrameIsPressedAndReleasedInIt) {
  // Space is not held beforehand, so the press counts and the release follows it, even though `up`
  // is written first in the text. By the time the hook runs the key is no longer held, hence "down
  // up" without "held".
  engine.System<Input>().SetSource(
      InputTimeline::Parse(R"({"frames": [{"frame": 2, "up": ["Space"], "down": ["Space"]}]})"));
  std::vector<std::string> seen;
  probe->onFrame = [&] {
    seen.push_back(
        KeyAnswer(Input::KeyWentDown(Key::Space), Input::KeyReleased(Key::Space), Input::KeyHeld(Key::Space)));
  };
  Frames(3);
  EXPECT_THAT(seen, ElementsAre("none", "down up", "none"));
}

TEST_F(InputTimelineTest, FramesCountFromWhenTheTimelineBecomesTheSource) {
  Frames(5);
  // Frame 1 of the timeline is the sixth the test steps: the count starts when the source is set,
  // not with the engine.
  engine.System<Input>().SetSource(InputTimeline::Parse(R"({"frames": [{"frame": 1, "down": ["R"]}]})"));
  Frames(1);
  EXPECT_TRUE(Input::KeyWentDown(Key::R));
}

TEST_F(InputTimelineTest, AControlNameMatchingNoControlIsLoggedWhenItsFrameComes) {
  // Parsing does not know the scene, so an unmatched name is accepted there. Nothing is logged in
  // frame 1, and the single line appears with frame 2.
  engine.System<Input>().SetSource(InputTimeline::Parse(R"({"frames": [{"frame": 2, "press": ["Fire Button"]}]})"));
  Frames(1);
  EXPECT_THAT(ErrorLines(), IsEmpty());
  Frames(1);
  EXPECT_THAT(ErrorLines(), ElementsAre("Input: no on-screen control named 'Fire Button' is bound to a key."));
}

TEST_F(InputTimelineTest, AClickPressesTheNamedButtonBeforeThatFramesPerFrameHooksAndTheEndIsKnown) {
  int clicks = 0;
  struct Counter {
    int* clicks;
    void OnClick() { ++*clicks; }
  } counter{&clicks};
  platform::SceneObject& start = engine.CreateObject("Start Button");
  start.AddComponent<platform::UiButton>().Clicked.Subscribe(&counter, &Counter::OnClick);
  auto timeline = InputTimeline::Parse(R"({"frames": [{"frame": 2, "click": ["Start Button", "Nowhere"]}]})");
  // Taken before the move: handing over the pointer changes the owner, not the timeline's address,
  // so the view stays usable while Input holds it as the source.
  const InputTimeline& view = *timeline;
  engine.System<Input>().SetSource(std::move(timeline));
  std::vector<int> seen;
  probe->onFrame = [&] { seen.push_back(clicks); };
  Frames(1);
  EXPECT_FALSE(view.Finished());
  Frames(2);
  EXPECT_TRUE(view.Finished());
  EXPECT_EQ(view.LastFrame(), 2);
  // The hook in frame 2 already sees 1, so the click came before it; frame 3 still reads 1, so the
  // click is not repeated. The unknown name beside it costs one error line and does not stop the
  // first.
  EXPECT_THAT(seen, ElementsAre(0, 1, 1));
  EXPECT_THAT(ErrorLines(), ElementsAre("No button on an active scene object named 'Nowhere' to press."));
}

TEST(InputTimelineFile, AMissingFileIsRefusedByName) {
  const std::string path = ::testing::TempDir() + "no_such_timeline.json";
  try {
    InputTimeline::Load(path);
    // FAIL records the failure and returns instead of throwing, so the catch below cannot swallow
    // it.
    FAIL() << "a missing file was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), path + ": cannot be opened: No such file or directory");
  }
}

TEST(InputTimelineFile, APipeIsRefusedWithoutWaitingForAWriter) {
  const std::string path = ::testing::TempDir() + "timeline_pipe.json";
  // A pipe left behind by an interrupted run would make mkfifo fail.
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  try {
    // An ordinary open of a pipe for reading waits until some writer opens it, so a Load that did
    // that would hang here rather than fail.
    InputTimeline::Load(path);
    FAIL() << "a pipe was read as a timeline";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), path + ": cannot be opened: not a regular file");
  }
  std::filesystem::remove(path);
}

TEST(InputTimelineFile, ABadFileIsRefusedNamingTheFileAndThePosition) {
  const std::string malformed =
      WriteFile("timeline_malformed.json", "{\"frames\": [\n  {\"frame\": 1,, \"down\": []}\n]}");
  const std::string badKey = WriteFile("timeline_bad_key.json", R"({"frames": [{"frame": 1, "down": ["E", "Ctrl"]}]})");
  try {
    InputTimeline::Load(malformed);
    FAIL() << "malformed JSON was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr(malformed + ": not valid JSON: a value, comma, colon, bracket or brace is missing or out of place (at line 2, column 15)"));
  }
  try {
    InputTimeline::Load(badKey);
    FAIL() << "an unknown key name was accepted";
  } catch (const std::runtime_error& e) {
    // The trailing position is a JSON pointer, whose list indexes count from 0: /frames/0/down/1
    // is the second name of the first entry.
    EXPECT_EQ(std::string(e.what()), badKey + ": unknown key name \"Ctrl\" (at /frames/0/down/1)");
  }
}

struct RefusalCase {
  const char* name;
  const char* json;
  const char* error;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class TimelineRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Equality, not a substring, so wording and position are both fixed; a text accepted by mistake
// yields "" and fails against the expected error.
TEST_P(TimelineRefusal, NamesTheProblemAndWhereItIs) { EXPECT_EQ(RefusalOf(GetParam().json), GetParam().error); }

// Errors of meaning carry a JSON pointer, errors met while parsing a line and column, and a wrong
// root value neither. 1e400 already fails in parsing because no double holds it, while 1e39 parses
// and is refused later as too large for a float. The truncated text of 12 characters is reported
// at column 13, just past its end. In the nesting row the brace is level 1 and the first bracket,
// at column 12, level 2, so column 139 holds level 129, the first beyond 128. Frame numbers must
// strictly rise, so a repeated 4 is refused.
INSTANTIATE_TEST_SUITE_P(
    InputTimeline, TimelineRefusal,
    ::testing::Values(
        RefusalCase{"UnknownKeyName", R"({"frames": [{"frame": 1}, {"frame": 2, "up": ["LeftControl"]}]})",
                    R"(test.json: unknown key name "LeftControl" (at /frames/1/up/0))"},
        RefusalCase{"UnknownAxisName", R"({"frames": [{"frame": 1, "axes": {"Jump": 1}}]})",
                    R"(test.json: unknown axis name "Jump" (at /frames/0/axes/Jump))"},
        RefusalCase{"UnknownControlAxis", R"({"frames": [{"frame": 1, "controls": {"Stick": {"X": 1}}}]})",
                    R"(test.json: unknown axis name "X" (at /frames/0/controls/Stick/X))"},
        RefusalCase{"AxisValueNotANumber", R"({"frames": [{"frame": 1, "axes": {"Mouse Y": "up"}}]})",
                    R"(test.json: expected a number, found a string (at /frames/0/axes/Mouse Y))"},
        RefusalCase{"ControlsNotAnObject", R"({"frames": [{"frame": 1, "controls": ["Stick"]}]})",
                    R"(test.json: expected an object of control names, found an array of 1 value (at /frames/0/controls))"},
        RefusalCase{"ControlValuesNotAnObject", R"({"frames": [{"frame": 1, "controls": {"Stick": 1}}]})",
                    R"(test.json: expected an object of axis names and values, found 1 (at /frames/0/controls/Stick))"},
        RefusalCase{"MisspeltMember", R"({"frames": [{"frame": 1, "dwon": ["E"]}]})",
                    "test.json: field 'dwon': not a key of a frame (frame, down, up, axes, press, release, controls, click) "
                    "(at /frames/0/dwon)"},
        RefusalCase{"UnknownTopLevelMember", R"({"frames": [], "loop": true})",
                    "test.json: field 'loop': not a key of an input timeline (frames) (at /loop)"},
        RefusalCase{"KeysNotAnArray", R"({"frames": [{"frame": 1, "down": "E"}]})",
                    R"(test.json: expected an array of names, found a string (at /frames/0/down))"},
        RefusalCase{"NameNotAString", R"({"frames": [{"frame": 1, "press": [3]}]})",
                    R"(test.json: expected a name, found 3 (at /frames/0/press/0))"},
        RefusalCase{"FrameMissing", R"({"frames": [{"down": ["E"]}]})", R"(test.json: no "frame" number (at /frames/0))"},
        RefusalCase{"FrameZero", R"({"frames": [{"frame": 0}]})",
                    R"(test.json: expected a whole number from 1, found 0 (at /frames/0/frame))"},
        RefusalCase{"FrameNotWhole", R"({"frames": [{"frame": 1.5}]})",
                    R"(test.json: expected a whole number from 1, found 1.5 (at /frames/0/frame))"},
        RefusalCase{"FramesOutOfOrder", R"({"frames": [{"frame": 4}, {"frame": 4}]})",
                    R"(test.json: frame 4 does not come after frame 4 (at /frames/1/frame))"},
        RefusalCase{"EntryNotAnObject", R"({"frames": [7]})", R"(test.json: expected an object, found 7 (at /frames/0))"},
        RefusalCase{"FramesMissing", R"({})", R"(test.json: no "frames" list (at /frames))"},
        RefusalCase{"NotAnObject", R"([1, 2])", R"(test.json: expected an object with "frames", found an array of 2 values)"},
        RefusalCase{"Truncated", R"({"frames": [)",
                    "test.json: not valid JSON: a value, comma, colon, bracket or brace is missing or out of place (at "
                    "line 1, column 13)"},
        RefusalCase{"NumberBeyondADouble", R"({"frames": [{"frame": 1, "axes": {"Mouse X": 1e400}}]})",
                    "test.json: not valid JSON: a number is malformed, beyond the range of a double or an integer past "
                    "64 bits (at line 1, column 46)"},
        RefusalCase{"AxisBeyondAFloat", R"({"frames": [{"frame": 1, "axes": {"Mouse X": 1e39}}]})",
                    "test.json: expected a number in the range of a float, found 1e+39 (at /frames/0/axes/Mouse X)"},
        RefusalCase{"ControlBeyondAFloat", R"({"frames": [{"frame": 1, "controls": {"Stick": {"Vertical": -1e39}}}]})",
                    "test.json: expected a number in the range of a float, found -1e+39 (at "
                    "/frames/0/controls/Stick/Vertical)"},
        RefusalCase{"NestedTooDeep", R"({"frames": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]})",
                    "test.json: nested deeper than 128 levels (at line 1, column 139)"},
        RefusalCase{"Empty", "",
                    "test.json: not valid JSON: the text holds no value (at line 1, column 1)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(InputTimelineText, AnEmptyListAndEveryMemberAreAccepted) {
  EXPECT_EQ(RefusalOf(R"({"frames": []})"), "");
  // A member that is present but empty asks for nothing and is no error.
  EXPECT_EQ(RefusalOf(R"({"frames": [{"frame": 1, "down": [], "up": [], "axes": {}, "press": [], "release": [],
                                      "controls": {}}]})"),
            "");
}

}  // namespace
