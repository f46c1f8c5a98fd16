/*
 * Checks how TraceWatcher turns the facts posted to platform::Trace, and the engine's scene loads
 * and time scale changes, into readable lines. The fixture's watcher hands each line to a callback
 * that appends it to a list, which the tests compare whole. LineOf gives the bare wording of one
 * fact, while lines that come through the callback also start with the frame number. The last test
 * uses an engine and a watcher of its own, to see the listening stop with the watcher's life.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Actions/MoveAction.h"
#include "TraceWatcher.h"
#include "Triggers/OnEnableTrigger.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "support/EngineTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A watcher writing into a list, over a scene of a step "Door Swing", a trigger "Hall Trigger",
// a button "Start" and two cameras, "Main Camera" and "Scanner Camera".
class TraceWatcherTest : public EngineTest {
 protected:
  // The base class goes first, and only then is the scene built. The watcher is a member and so
  // already listens at this point, before the objects exist.
  void SetUp() override {
    EngineTest::SetUp();
    Build([this](platform::Engine& e) {
      step = &e.CreateObject("Door Swing").AddComponent<MoveAction>();
      trigger = &e.CreateObject("Hall Trigger").AddComponent<OnEnableTrigger>();
      button = &e.CreateObject("Start").AddComponent<platform::UiButton>();
      mainCamera = &e.CreateObject("Main Camera").AddComponent<platform::Camera>();
      scannerCamera = &e.CreateObject("Scanner Camera").AddComponent<platform::Camera>();
    });
  }

  // Must stay declared above the watcher, whose callback appends to it: members are built in this
  // order and destroyed in reverse, so the list outlives the watcher.
  std::vector<std::string> lines;
  TraceWatcher watcher{engine, [this](const std::string& line) { lines.push_back(line); }};
  // Filled in by SetUp and pointing into the scene, whose objects hold the components; the fixture
  // does not own them.
  MoveAction* step = nullptr;
  OnEnableTrigger* trigger = nullptr;
  platform::UiButton* button = nullptr;
  platform::Camera* mainCamera = nullptr;
  platform::Camera* scannerCamera = nullptr;
};

// The subject is null for facts that concern no component, and an empty line means that the
// watcher has no wording for the fact.
struct LineCase {
  const char* name;
  const char* what;
  const platform::Object* subject;
  const char* detail;
  std::optional<std::string> line;
};

// The component's object gives the name, the component's type the kind; the detail stands as it
// comes.
TEST_F(TraceWatcherTest, EachFactReadsAsItsRowSays) {
  // The table is built inside the test because the component pointers are still null before SetUp.
  // The wording follows the fact's name and not the subject's type, so the one step can serve in
  // the rows about monsters and puzzles. The last row has a valid subject but an unknown name, and
  // gives no line.
  const LineCase cases[] = {
      {"a step started", "step started", step, "", "step 'Door Swing' (MoveAction) started"},
      {"a step completed", "step completed", step, "", "step 'Door Swing' (MoveAction) completed"},
      {"a trigger fired", "trigger fired", trigger, "", "trigger 'Hall Trigger' (OnEnableTrigger) fired"},
      {"a button clicked", "button clicked", button, "", "button 'Start' clicked"},
      {"a use", "object used", step, "key", "used 'Door Swing' with key in hands"},
      {"a refused use", "use refused", step, "key", "'Door Swing' not used: it needs key in hands"},
      {"a pick-up", "item added", nullptr, "key", "picked up key"},
      {"a give-up", "item removed", nullptr, "key", "gave up key"},
      {"the hands", "hands changed", nullptr, "nothing", "in hands: nothing"},
      {"the menu shown", "menu shown", nullptr, "", "menu shown"},
      {"the menu hidden", "menu hidden", nullptr, "", "menu hidden"},
      {"the game panel shown", "game panel shown", nullptr, "", "game panel shown"},
      {"the prompt shown", "prompt shown", nullptr, "Key", "prompt shows 'Key'"},
      {"the prompt hidden", "prompt hidden", nullptr, "", "prompt hidden"},
      {"a subtitle shown", "subtitle shown", nullptr, "Welcome.", "subtitle shows 'Welcome.'"},
      {"the subtitle hidden", "subtitle hidden", nullptr, "", "subtitle hidden"},
      {"a voice", "voice started", nullptr, "Hall1_EN", "voice 'Hall1_EN' started"},
      {"a footstep", "footstep played", nullptr, "Step2", "footstep 'Step2'"},
      {"an attack fired", "light attack fired", nullptr, "", "light attack fired"},
      {"an attack refused", "light attack refused", nullptr, "cooldown", "light attack refused: cooldown"},
      {"the light on", "light on", nullptr, "", "light on"},
      {"the light off", "light off", nullptr, "", "light off"},
      {"the blades swinging", "blades swing", nullptr, "", "blades start their idle swing"},
      {"the blades released", "blades released", nullptr, "", "blades released"},
      {"the scanner on", "scanner on", nullptr, "", "scanner on"},
      {"the scanner off", "scanner off", nullptr, "", "scanner off"},
      {"the screen shown", "scanner screen shown", nullptr, "", "scanner screen shown"},
      {"the screen hidden", "scanner screen hidden", nullptr, "", "scanner screen hidden"},
      {"a branch entered", "tree branch entered", step, "Chase", "monster 'Door Swing' enters 'Chase'"},
      {"a light hit", "monster hit by light", step, "", "monster 'Door Swing' hit by light"},
      {"a reset", "monster reset", step, "", "monster 'Door Swing' reset to its start pose, its tree off"},
      {"a hunt again", "monster hunts again", step, "", "monster 'Door Swing' hunts again"},
      {"a torch lit", "torch lit", step, "2", "puzzle 'Door Swing': torch 2 lit"},
      {"a combination met", "combination met", step, "", "puzzle 'Door Swing': combination met"},
      {"a combination missed", "combination missed", step, "", "puzzle 'Door Swing': combination missed"},
      {"the torches reset", "torches reset", step, "", "puzzle 'Door Swing': torches reset"},
      {"a report", "analytics reported", nullptr, "ObjectUsed objectName=door", "reported ObjectUsed objectName=door"},
      {"no advert ready", "advert not ready", nullptr, "", "advert requested, none ready"},
      {"an advert shown", "advert shown", nullptr, "", "advert shown"},
      {"an advert closed", "advert closed", nullptr, "", "advert closed"},
      {"the time scale", "time scale changed", nullptr, "1 -> 0", "time scale 1 -> 0"},
      {"a fact no row names", "step paused", step, "", std::nullopt},
  };
  for (const LineCase& row : cases) {
    SCOPED_TRACE(row.name);
    // LineOf returns the text without the "frame N: " that is put before it when a fact is posted.
    EXPECT_EQ(watcher.LineOf({row.what, row.subject, row.detail}), row.line);
  }
}

// The trigger fires by itself after the first frame.
TEST_F(TraceWatcherTest, APostIsWrittenAtOnceWithTheFrameItCameIn) {
  // Two frames have run when the button is posted, hence "frame 2", and one more makes the light
  // "frame 3". The "step paused" between them has no wording and leaves no line, so four facts end
  // as three lines.
  Frames(2);
  platform::Trace::Post("button clicked", button);
  Frames(1);
  platform::Trace::Post("step paused", step);
  platform::Trace::Post("light on");
  EXPECT_THAT(lines, ElementsAre("frame 1: trigger 'Hall Trigger' (OnEnableTrigger) fired",
                                 "frame 2: button 'Start' clicked", "frame 3: light on"));
}

// Another engineer's renderer posts every execution; the trace names each kind once per run.
TEST_F(TraceWatcherTest, ARenderPassIsToldAtTheFirstExecutionOfItsKindOnly) {
  // The loop runs no engine frames, so both lines say frame 0. Six posts give two lines: the kind
  // is the pass's name alone, so RedTintRenderPass for the main camera is not told again after the
  // scanner camera's.
  for (int frame = 0; frame < 2; ++frame) {
    platform::Trace::Post("render pass executed", scannerCamera, "RedTintRenderPass");
    platform::Trace::Post("render pass executed", scannerCamera, "RenderObjectsPass");
    platform::Trace::Post("render pass executed", mainCamera, "RedTintRenderPass");
  }
  EXPECT_THAT(lines, ElementsAre("frame 0: render pass 'RedTintRenderPass' executed for camera 'Scanner Camera'",
                                 "frame 0: render pass 'RenderObjectsPass' executed for camera 'Scanner Camera'"));
}

TEST_F(TraceWatcherTest, ALoadIsToldWithItsPathBuildIndexAndObjectsCountingEveryChild) {
  // The order of registration gives the build index: Other gets 0 and Hall gets 1, the one loaded
  // below.
  engine.RegisterScene("Assets/_Scenes/Other.scene", [](platform::Engine&) {});
  engine.RegisterScene("Assets/_Scenes/Hall.scene", [](platform::Engine& e) {
    platform::SceneObject& hall = e.CreateObject("Hall");
    platform::SceneObject& lamp = e.CreateObject("Lamp", &hall.GetTransform());
    // A child of a child: the count of 4 takes in Hall, Lamp, Bulb and Door, not just the two
    // objects without a parent.
    e.CreateObject("Bulb", &lamp.GetTransform());
    e.CreateObject("Door");
  });
  // Drops what was written up to here, so the list holds only what the load causes.
  lines.clear();
  engine.LoadSceneNow(1);
  EXPECT_THAT(lines, ElementsAre("frame 0: loaded Assets/_Scenes/Hall.scene (build index 1, 4 objects)"));
}

// A scene built without the build list (the empty scene of a run without a level) is no load.
TEST_F(TraceWatcherTest, TimeScaleChangesAreToldAndASceneBuiltOffTheListIsNot) {
  engine.SetTimeScale(0.0f);
  // Sets the value already in force, which is no change: three calls give two lines.
  engine.SetTimeScale(0.0f);
  engine.SetTimeScale(0.5f);
  engine.BuildScene([](platform::Engine& e) { e.CreateObject("Alone"); });
  EXPECT_THAT(lines, ElementsAre("frame 0: time scale 1 -> 0", "frame 0: time scale 0 -> 0.5"));
}

TEST(TraceWatcherEnd, ItStopsListeningWhenItEnds) {
  // A plain TEST without the fixture, whose own watcher would still be listening when Listening is
  // expected to be false.
  platform::Engine engine;
  std::vector<std::string> lines;
  {
    // The watcher starts listening when it is constructed and stops when the block ends, so the
    // checks after the block see the state its destructor leaves.
    const TraceWatcher watcher(engine, [&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(platform::Trace::Listening());
  }
  EXPECT_FALSE(platform::Trace::Listening());
  // Posting with nobody listening is allowed, and the list stays empty.
  platform::Trace::Post("light on");
  EXPECT_THAT(lines, IsEmpty());
}

}  // namespace
