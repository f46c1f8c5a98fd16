/*
 * Runs key and axis changes through the desktop input and checks what components are told about
 * them, then checks the text names of keys and axes. A test queues changes on the engine's Input
 * system, runs frames with Frames, and compares the answers collected by a probe component's
 * per-frame hook or read after the last frame. A change takes effect when the next frame starts,
 * so it has to be made before the Frames call that should show it. The name tests need no engine
 * and call the lookup functions directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputAxis.h"
#include "platform/input/InputProbe.h"
#include "platform/input/Key.h"
#include "support/EngineTest.h"

using platform::Engine;
using platform::Input;
using platform::InputAxis;
using platform::Key;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build([&](Engine& e) { probe = &e.CreateObject("Probe").AddComponent<InputProbe>(); });
  }

  Input& input() { return engine.System<Input>(); }

  static std::string AnswerFor(Key key) {
    return KeyAnswer(Input::KeyWentDown(key), Input::KeyReleased(key), Input::KeyHeld(key));
  }

  // Borrowed from the scene object that holds the component. Tests give it callbacks that capture
  // locals by reference, so no frame may run with them once those locals are gone.
  InputProbe* probe = nullptr;
};

// ------------------------------------------------------------------------------------- keys

struct KeyCase {
  const char* name;
  // An empty inner list is a frame without changes. The outer list needs as many entries as
  // answers, since each frame adds one answer.
  std::vector<std::vector<bool>> changesBeforeFrame;  // per frame: presses (true) and releases, in order
  std::vector<std::string> answers;                   // per frame, as seen by the per-frame hook
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one from EngineTest.
class KeyFrames : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFrames, AnswerForTheFrameOfTheChangeAndClearTheNext) {
  const KeyCase& c = GetParam();
  std::vector<std::string> seen;
  probe->onFrame = [&] { seen.push_back(AnswerFor(Key::Q)); };
  for (const auto& changes : c.changesBeforeFrame) {
    // A whole list is applied before one frame runs. With the key already held, {false, true}
    // therefore gives "down up held": both edges in the same frame, and held because the last
    // change was a press.
    for (bool down : changes) input().ChangeKey(Key::Q, down);
    Frames(1);
  }
  EXPECT_THAT(seen, ElementsAreArray(c.answers));
}

INSTANTIATE_TEST_SUITE_P(
    Input, KeyFrames,
    ::testing::Values(
        KeyCase{"PressHoldRelease", {{true}, {}, {false}, {}}, {"down held", "held", "up", "none"}},
        // Pressed and released between two frames: both edges in that frame, not held, nothing after.
        KeyCase{"PressAndReleaseInOneFrame", {{true, false}, {}}, {"down up", "none"}},
        KeyCase{"ReleaseAndPressAgainInOneFrame", {{true}, {false, true}, {}}, {"down held", "down up held", "held"}},
        // A window's key repeat sends presses of a held key; they are not new presses.
        KeyCase{"RepeatedPressOfAHeldKey", {{true}, {true}, {true, true}}, {"down held", "held", "held"}},
        KeyCase{"ReleaseOfAKeyNotHeld", {{false}, {}}, {"none", "none"}},
        KeyCase{"NoChangeAtAll", {{}, {}}, {"none", "none"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(InputTest, EveryComponentSeesTheSameAnswersAllFrameAndAChangeMadeDuringAFrameShowsInTheNext) {
  auto& second = engine.CreateObject("Second").AddComponent<InputProbe>();
  std::vector<std::string> seen;
  probe->onFrame = [&] {
    seen.push_back("first " + AnswerFor(Key::E));
    // The release is made while the second probe's hook and the after-frame hook are still to
    // come. If it took effect at once, the second probe would see "up" in the frame where the
    // first saw "down"; instead both see "up" one frame later.
    if (Input::KeyWentDown(Key::E)) input().ChangeKey(Key::E, false);
  };
  second.onFrame = [&] { seen.push_back("second " + AnswerFor(Key::E)); };
  second.onAfterFrame = [&] { seen.push_back("after " + AnswerFor(Key::E)); };
  Frames(1);  // the second probe's first frame
  // Drops what the warm-up frame recorded, so the expected list starts at the frame of the press.
  seen.clear();

  input().ChangeKey(Key::E, true);
  Frames(2);
  EXPECT_THAT(seen, ElementsAre("first down held", "second down held", "after down held",  //
                                "first up", "second up", "after up"));
}

TEST_F(InputTest, KeysAreIndependentOfEachOther) {
  input().ChangeKey(Key::LeftControl, true);
  input().ChangeKey(Key::C, true);
  // C goes down and up before the frame while Left Control stays down, so the two keys must end
  // the frame with different answers.
  input().ChangeKey(Key::C, false);
  Frames(1);
  // The answers of the last frame can still be read after Frames returns, until another frame
  // replaces them.
  EXPECT_EQ(AnswerFor(Key::LeftControl), "down held");
  EXPECT_EQ(AnswerFor(Key::C), "down up");
  EXPECT_EQ(AnswerFor(Key::Space), "none");
}

// ------------------------------------------------------------------------------------- axes

TEST_F(InputTest, SmoothedAxisMovesTowardTheRawValueAtTheFixedRateWhileRawIsAsGiven) {
  std::vector<float> smoothed, raw, mouseSmoothed, mouseRaw;
  probe->onFrame = [&] {
    smoothed.push_back(Input::Axis(InputAxis::Horizontal));
    raw.push_back(Input::AxisRaw(InputAxis::Horizontal));
    mouseSmoothed.push_back(Input::Axis(InputAxis::MouseX));
    mouseRaw.push_back(Input::AxisRaw(InputAxis::MouseX));
  };
  input().SetRawAxis(InputAxis::Horizontal, 1.0f);
  // Set once and not again: the raw value holds over all eight frames.
  input().SetRawAxis(InputAxis::MouseX, 37.5f);
  Frames(5, 0.1f);  // 0.3 per frame at 3 units per second, never past the raw value
  // The smoothed value turns back from 1.0 in steps of 0.6: 0.4, then -0.2, and then just 0.3
  // further, because a full step would pass -0.5.
  input().SetRawAxis(InputAxis::Horizontal, -0.5f);
  Frames(3, 0.2f);  // 0.6 per frame

  // The smoothed values are sums of rounded steps, so they are compared with a tolerance; the raw
  // values involve no arithmetic and must match exactly.
  EXPECT_THAT(smoothed, Pointwise(FloatNear(1e-5f), {0.3f, 0.6f, 0.9f, 1.0f, 1.0f, 0.4f, -0.2f, -0.5f}));
  EXPECT_THAT(raw, ElementsAre(1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -0.5f, -0.5f, -0.5f));
  EXPECT_THAT(mouseRaw, ElementsAre(37.5f, 37.5f, 37.5f, 37.5f, 37.5f, 37.5f, 37.5f, 37.5f));
  // The same rate applies to the mouse axis: five steps of 0.3 give 1.5 and three of 0.6 bring it
  // to 3.3, still far below 37.5.
  EXPECT_THAT(mouseSmoothed, Pointwise(FloatNear(1e-5f), {0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 2.1f, 2.7f, 3.3f}));
  EXPECT_FLOAT_EQ(Input::Axis(InputAxis::Vertical), 0.0f);
}

TEST_F(InputTest, AxesAndKeysStillMoveAtTimeScaleZero) {
  engine.SetTimeScale(0.0f);
  input().SetRawAxis(InputAxis::Vertical, 1.0f);
  input().ChangeKey(Key::Tab, true);
  std::vector<std::string> seen;
  probe->onFrame = [&] { seen.push_back(AnswerFor(Key::Tab)); };
  Frames(2, 0.1f);
  EXPECT_THAT(seen, ElementsAre("down held", "held"));
  // Two frames of 0.1 seconds at 3 units per second give 0.6. Smoothing by scaled time would leave
  // the axis at 0 here.
  EXPECT_NEAR(Input::Axis(InputAxis::Vertical), 0.6f, 1e-5f);
}

// ------------------------------------------------------------------------------------ names

struct KeyNameCase {
  const char* name;
  Key key;
};

TEST(KeyNames, TheGamesKeysAndTheWindowsKeysHaveTheirTextNames) {
  const KeyNameCase cases[] = {
      {"E", Key::E},
      {"Tab", Key::Tab},
      {"Q", Key::Q},
      {"R", Key::R},
      {"C", Key::C},
      {"Space", Key::Space},
      {"Left Control", Key::LeftControl},
      {"Escape", Key::Escape},
      {"Return", Key::Return},
      {"A", Key::A},
      {"Z", Key::Z},
      {"0", Key::Digit0},
      {"9", Key::Digit9},
      {"Up Arrow", Key::UpArrow},
      {"Right Arrow", Key::RightArrow},
      {"Right Alt", Key::RightAlt},
  };
  // Both directions are checked, so a name that parses but is written differently fails too.
  for (const auto& c : cases) {
    EXPECT_EQ(platform::KeyFromName(c.name), c.key) << c.name;
    EXPECT_EQ(platform::KeyName(c.key), c.name);
  }
}

TEST(KeyNames, EveryKeyHasItsOwnNameAndNamesAreExact) {
  // Relies on the Key values running from 0 to kKeyCount - 1 without gaps. Two keys sharing a name
  // would fail the round trip, because the lookup can return just one of them.
  for (std::size_t i = 0; i < platform::kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(platform::KeyFromName(platform::KeyName(key)), key) << platform::KeyName(key);
  }
  // Near misses in letter case and spacing must give no key at all; "Left  Control" has two
  // spaces.
  for (const char* wrong : {"e", "space", "LeftControl", "Left  Control", "", "Ctrl"}) {
    EXPECT_EQ(platform::KeyFromName(wrong), std::nullopt) << wrong;
  }
}

TEST(InputAxisNames, EachAxisHasItsName) {
  const std::pair<const char*, InputAxis> cases[] = {{"Horizontal", InputAxis::Horizontal},
                                                     {"Vertical", InputAxis::Vertical},
                                                     {"Mouse X", InputAxis::MouseX},
                                                     {"Mouse Y", InputAxis::MouseY}};
  for (const auto& [name, axis] : cases) {
    EXPECT_EQ(platform::InputAxisFromName(name), axis) << name;
    EXPECT_EQ(platform::InputAxisName(axis), name);
  }
  // The enumerator's spelling is not the text name, which has a space.
  EXPECT_EQ(platform::InputAxisFromName("MouseX"), std::nullopt);
}

}  // namespace
