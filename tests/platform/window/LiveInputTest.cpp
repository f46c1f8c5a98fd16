/*
 * Feeds SDL events to a real window running the demo scene and checks what they do to the player,
 * the cursor lock and the close request. Events are pushed into SDL's queue and take effect in the
 * next DrawFrame or PumpEvents, so the tests push first and draw afterwards. Helpers load the
 * scene, look objects up by name and take the player's pose for comparison. The key map at the end
 * is tested without a window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputTimeline.h"
#include "platform/scene/BuildList.h"
#include "platform/ui/UiButton.h"
#include "platform/window/WindowInput.h"
#include "support/WindowFixture.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

struct Pose {
  Vector3 position;
  Quaternion body;
  Quaternion camera;
};

// Ten frames more than the last event, so the effect of releasing the key on frame 60 is compared
// as well.
constexpr int kFrames = 70;

platform::SceneObject& Named(const platform::Engine& engine, const std::string& name) {
  platform::SceneObject* found = nullptr;
  // A std::function, since the lambda has to call itself by name. The walk is depth first and
  // keeps the first match; later objects of the same name are passed over.
  std::function<void(platform::SceneObject&)> look = [&](platform::SceneObject& o) {
    if (!found && o.Name() == name) found = &o;
    for (const platform::Transform* child : o.GetTransform().Children()) look(child->Owner());
  };
  for (platform::SceneObject* root : engine.Roots()) look(*root);
  // Failing by name here spares the callers a null check and tells which object the scene lacks.
  if (!found) throw std::runtime_error("the demo has no " + name);
  return *found;
}

Pose PoseOf(const platform::Engine& engine) {
  const platform::SceneObject& player = Named(engine, "Player");
  const platform::SceneObject& camera = Named(engine, "Main Camera");
  return {player.GetTransform().Position(), player.GetTransform().Rotation(), camera.GetTransform().Rotation()};
}

void LoadDemo(platform::Engine& engine) {
  platform::BuildList::Register(engine);
  engine.LoadSceneNow(platform::BuildList::Add(engine, "Assets/_Scenes/Demo.scene"));
}

// SDL_PushEvent copies the event into the queue, so a local variable is enough. The fields not set
// here stay zero.
void Push(Uint32 type, SDL_Scancode key) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = key;
  SDL_PushEvent(&event);
}

// The demo played once by SDL events through the window and once by the equivalent timeline: the
// player walks and turns the same, to the last bit.
class LiveInputTest : public WindowFixture {
 protected:
  void SetUp() override {
    // Both settings are in place before the base class sets up the window.
    settings_.Settings().projectFolder = GAME_SOURCE_DIR;
    settings_.Settings().language = "en";
    WindowFixture::SetUp();
  }
  SettingsScope settings_;
};

TEST_F(LiveInputTest, KeysAndMouseThroughTheEventQueueMoveAndTurnThePlayerAsTheTimelineDoes) {
  Pose byTimeline;
  {
    // The inner block ends this engine before the window's engine loads the same scene; only the
    // pose, held by value, outlives it.
    platform::Engine headless;
    LoadDemo(headless);
    // The timeline states a key and its axis side by side, where the window run sends only the key
    // and must derive the axis from it. Mouse axes are set on frame 40 and put back to zero on 41,
    // matching a single motion event that counts for one frame.
    headless.System<platform::Input>().SetSource(platform::InputTimeline::Parse(R"({"frames": [
      {"frame": 2, "click": ["Start"]},
      {"frame": 5, "down": ["W"], "axes": {"Vertical": 1}},
      {"frame": 35, "up": ["W"], "axes": {"Vertical": 0}},
      {"frame": 40, "axes": {"Mouse X": 2.5, "Mouse Y": -1}},
      {"frame": 41, "axes": {"Mouse X": 0, "Mouse Y": 0}},
      {"frame": 45, "down": ["D"], "axes": {"Horizontal": 1}},
      {"frame": 60, "up": ["D"], "axes": {"Horizontal": 0}}]})"));
    for (int i = 0; i < kFrames; ++i) headless.Step(1.0f / 60.0f);
    byTimeline = PoseOf(headless);
  }
  LoadDemo(engine);
  const std::map<int, std::function<void()>> events = {
      {2,
       [] {
         SDL_Event click{};
         click.type = SDL_MOUSEBUTTONDOWN;
         click.button.button = SDL_BUTTON_LEFT;
         click.button.x = kWidth / 2;  // the start button, around (960, 480) of 1920 by 1080
         // The 480 is measured from the bottom, while SDL counts y from the top, hence the
         // subtraction. A window 540 high gives 540 - 240 = 300. Multiplying before dividing keeps
         // the integer result from collapsing to zero.
         click.button.y = kHeight - kHeight * 480 / 1080;
         SDL_PushEvent(&click);
         click.type = SDL_MOUSEBUTTONUP;
         SDL_PushEvent(&click);
       }},
      {5, [] { Push(SDL_KEYDOWN, SDL_SCANCODE_W); }},
      {35, [] { Push(SDL_KEYUP, SDL_SCANCODE_W); }},
      {40,
       [] {
         SDL_Event motion{};
         motion.type = SDL_MOUSEMOTION;
         motion.motion.xrel = 25;  // 2.5 at 0.1 a pixel
         motion.motion.yrel = 10;  // down: -1
         SDL_PushEvent(&motion);
       }},
      {45, [] { Push(SDL_KEYDOWN, SDL_SCANCODE_D); }},
      {60, [] { Push(SDL_KEYUP, SDL_SCANCODE_D); }},
  };
  // Counting starts at 1 so that the map's keys are the timeline's frame numbers. The event is
  // pushed before the frame is drawn, so that frame already sees it.
  for (int frame = 1; frame <= kFrames; ++frame) {
    if (auto it = events.find(frame); it != events.end()) it->second();
    DrawFrame();
  }
  const Pose live = PoseOf(engine);
  EXPECT_TRUE(window->CursorLocked()) << "playing locks the cursor for mouse look";
  // Exact equality is intended: both runs should do the same arithmetic on the same input, so a
  // tolerance would only hide a difference in timing or scaling.
  EXPECT_EQ(live.position, byTimeline.position);
  EXPECT_EQ(live.body, byTimeline.body);
  EXPECT_EQ(live.camera, byTimeline.camera);
  EXPECT_NE(live.position, Vector3(0.0f)) << "the player did walk";
}

TEST_F(LiveInputTest, TheCursorIsFreeOnTheMenuAndEscapeFreesItWhilePlaying) {
  LoadDemo(engine);
  DrawFrame();
  DrawFrame();
  EXPECT_FALSE(window->CursorLocked()) << "on the menu";
  // Presses the button directly, without the mouse, so this test does not depend on where the
  // button is drawn.
  platform::UiButton::FindByObjectName("Start")->PressInInputPhase();
  DrawFrame();
  DrawFrame();
  ASSERT_TRUE(window->CursorLocked());
  Push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  Push(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  DrawFrame();
  EXPECT_FALSE(window->CursorLocked());
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  // Near the left edge, well away from the middle where the menu's start button was. A click
  // during play takes the cursor back after Escape has freed it.
  click.button.x = 10;
  click.button.y = kHeight / 2;
  SDL_PushEvent(&click);
  DrawFrame();
  EXPECT_TRUE(window->CursorLocked());
}

TEST_F(LiveInputTest, ClosingTheWindowIsReportedAsAskedToClose) {
  EXPECT_FALSE(window->CloseRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Pumping alone is enough for the request to be noticed; no frame is drawn.
  window->PumpEvents();
  EXPECT_TRUE(window->CloseRequested());
}

struct MouseSpeed {
  const char* name;
  int pixelsPerFrame;
};

class MouseLook : public LiveInputTest, public ::testing::WithParamInterface<MouseSpeed> {};

// Mouse motion through the window's axis and the demo's look settings, slow or fast: a turn
// around takes a desktop mouse's travel.
TEST_P(MouseLook, ATurnAroundTakesBetween600And1800PixelsOfMouseTravel) {
  LoadDemo(engine);
  Named(engine, "Monster").SetActive(false);  // nothing catches the player while it turns
  DrawFrame();
  platform::UiButton::FindByObjectName("Start")->PressInInputPhase();
  DrawFrame();
  DrawFrame();
  ASSERT_TRUE(window->CursorLocked());
  const int perFrame = GetParam().pixelsPerFrame;
  const Vector3 ahead(0.0f, 0.0f, 1.0f);
  Vector3 facing = PoseOf(engine).body * ahead;
  float turned = 0.0f;
  int travel = 0;
  // The travel limit ends the loop when the player does not turn at all; the upper bound below
  // then reports the failure.
  while (turned < 360.0f && travel < 20000) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = perFrame;
    SDL_PushEvent(&motion);
    DrawFrame();
    // Travel grows in whole frames, so the result is a multiple of the speed: at 400 pixels a
    // frame only 800, 1200 and 1600 lie within the bounds.
    travel += perFrame;
    const Vector3 now = PoseOf(engine).body * ahead;
    // The signed angle between the last heading and this one, from their cross and dot products on
    // the ground plane. From (0, 0, 1) to (1, 0, 0) it is atan2(1, 0), or 90 degrees, so turning
    // towards +x counts up. Summing per frame allows a total of 360, but one frame must turn less
    // than 180 degrees or its sign flips.
    turned += glm::degrees(std::atan2(facing.z * now.x - facing.x * now.z, glm::dot(facing, now)));
    facing = now;
  }
  EXPECT_GE(travel, 600) << "turned " << turned << " degrees";
  EXPECT_LE(travel, 1800) << "turned " << turned << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Speeds, MouseLook,
                         ::testing::Values(MouseSpeed{"Slow", 6}, MouseSpeed{"Steady", 25}, MouseSpeed{"Flick", 150},
                                           MouseSpeed{"BeyondTheCurvesEnd", 400}),
                         [](const auto& row) { return std::string(row.param.name); });

struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  // Empty when the engine has no key for that position.
  std::optional<platform::Key> key;
};

class KeyMap : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, KeyboardPositionsGiveTheEngineKeys) {
  EXPECT_EQ(platform::WindowInput::KeyOf(GetParam().scancode), GetParam().key);
}

// SDL orders the digit scancodes 1 to 9 and then 0, unlike the characters, so 1, 9 and 0 together
// catch a mapping that treats them as running from 0. A and Z cover both ends of the letters.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMap,
                         ::testing::Values(KeyCase{"A", SDL_SCANCODE_A, platform::Key::A},
                                           KeyCase{"Z", SDL_SCANCODE_Z, platform::Key::Z},
                                           KeyCase{"One", SDL_SCANCODE_1, platform::Key::Digit1},
                                           KeyCase{"Nine", SDL_SCANCODE_9, platform::Key::Digit9},
                                           KeyCase{"Zero", SDL_SCANCODE_0, platform::Key::Digit0},
                                           KeyCase{"Tab", SDL_SCANCODE_TAB, platform::Key::Tab},
                                           KeyCase{"LeftControl", SDL_SCANCODE_LCTRL, platform::Key::LeftControl},
                                           KeyCase{"Up", SDL_SCANCODE_UP, platform::Key::UpArrow},
                                           KeyCase{"F1IsNone", SDL_SCANCODE_F1, std::nullopt}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
