#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/MultitoolScene.h"

namespace {

// Notes, when the scanner's screen hides, whether the loop sound still plays and whether the
// scanner still counts as on.
class ScreenWatch : public platform::Script {
 public:
  Journal* journal = nullptr;
  const SoundPlayer* loop = nullptr;
  const ScannerController* scanner = nullptr;

 protected:
  void OnDisabled() override {
    const bool playing = loop->Owner().Find<platform::SoundSource>()->IsPlaying();
    journal->Add(std::string("screen hidden, loop ") + (playing ? "playing" : "stopped") + ", scanner " +
                 (scanner->IsInUse() ? "on" : "off"));
  }
};

class ScannerControllerTest : public MultitoolScene {
 protected:
  void SetUp() override {
    MultitoolScene::SetUp();
    BuildMultitool();
    Frames(1);
  }

  void WatchScreen() {
    auto& watch = screen->AddComponent<ScreenWatch>();
    watch.journal = &journal;
    watch.loop = loopSound;
    watch.scanner = scanner;
  }

  // Screen, scanner camera, player's light.
  std::string Showing() const {
    return std::string(Shows(*screen) ? "screen" : "-") + " " + (Shows(*scannerCamera) ? "camera" : "-") + " " +
           (Shows(*playerLight) ? "light" : "-");
  }
};

// 2 units a second, so the raise of 1 unit takes 4 frames, a quarter unit each.
TEST_F(ScannerControllerTest, SwitchingOnShowsTheScreenAtOnceAndRaisesTheToolAtAConstantSpeed) {
  scanner->ToggleScanner();
  EXPECT_TRUE(scanner->IsInUse());
  EXPECT_EQ(Showing(), "screen camera -");
  EXPECT_TRUE(Playing(*loopSound));
  EXPECT_EQ(ToolHeight(), 0.0f);
  const float heights[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
  for (float height : heights) {
    Frames(1);
    EXPECT_NEAR(ToolHeight(), height, 1e-5f);
  }
  EXPECT_EQ(ToolHeight(), 1.0f) << "the target exactly";
}

TEST_F(ScannerControllerTest, SwitchingOffStopsTheLoopAtOnceAndHidesTheScreenWhenTheToolIsBack) {
  scanner->ToggleScanner();
  Frames(4);
  scanner->ToggleScanner();
  EXPECT_FALSE(scanner->IsInUse());
  EXPECT_FALSE(Playing(*loopSound));
  EXPECT_EQ(Showing(), "screen camera -");
  Frames(3);
  EXPECT_NEAR(ToolHeight(), 0.25f, 1e-5f);
  EXPECT_EQ(Showing(), "screen camera -");
  Frames(1);
  EXPECT_EQ(ToolHeight(), 0.0f);
  EXPECT_EQ(Showing(), "- - light");
}

// From half way the move back takes half the time.
TEST_F(ScannerControllerTest, OffBeforeTheToolIsRaisedTurnsBackFromWhereItIs) {
  scanner->ToggleScanner();
  Frames(2);
  scanner->ToggleScanner();
  EXPECT_NEAR(ToolHeight(), 0.5f, 1e-5f);
  Frames(1);
  EXPECT_NEAR(ToolHeight(), 0.25f, 1e-5f);
  EXPECT_EQ(Showing(), "screen camera -");
  Frames(1);
  EXPECT_EQ(ToolHeight(), 0.0f);
  EXPECT_EQ(Showing(), "- - light");
}

TEST_F(ScannerControllerTest, OnAgainBeforeTheToolIsBackDropsTheMoveBackAndItsEndForGood) {
  scanner->ToggleScanner();
  Frames(4);
  scanner->ToggleScanner();
  Frames(1);
  ASSERT_NEAR(ToolHeight(), 0.75f, 1e-5f);
  scanner->ToggleScanner();
  EXPECT_TRUE(Playing(*loopSound));
  Frames(1);
  EXPECT_EQ(ToolHeight(), 1.0f);
  Frames(8);
  EXPECT_EQ(ToolHeight(), 1.0f);
  EXPECT_EQ(Showing(), "screen camera -");
  EXPECT_TRUE(scanner->IsInUse());
}

TEST_F(ScannerControllerTest, OffWithTheToolAtRestHidesTheScreenInsideTheCallBeforeTheLoopStops) {
  WatchScreen();
  scanner->ToggleScanner();
  scanner->ToggleScanner();
  EXPECT_EQ(journal.entries, std::vector<std::string>{"screen hidden, loop playing, scanner on"});
  EXPECT_EQ(Showing(), "- - light");
  EXPECT_FALSE(Playing(*loopSound));
}

TEST_F(ScannerControllerTest, ForcedOffWhileOffDoesNothing) {
  scanner->ForceDisableScanner();
  EXPECT_FALSE(scanner->IsInUse());
  EXPECT_EQ(Showing(), "- - light");
  Frames(2);
  EXPECT_EQ(Showing(), "- - light");
  EXPECT_EQ(ToolHeight(), 0.0f);
}

struct ForcedCase {
  const char* name;
  int framesRaised;
  int framesBack;
  const char* whenHidden;
};

// As a toggle from on, without asking the light attack, and with the flag cleared before the
// switch: a tool at rest hides the screen inside the call, where the flag already reads off.
TEST_F(ScannerControllerTest, ForcedOffWhileOnSwitchesOffWithTheFlagClearedFirst) {
  const ForcedCase cases[] = {
      {"the tool still at rest", 0, 0, "screen hidden, loop playing, scanner off"},
      {"the tool raised", 4, 4, "screen hidden, loop stopped, scanner off"},
  };
  for (const ForcedCase& row : cases) {
    SCOPED_TRACE(row.name);
    engine.UnloadScene();
    BuildMultitool();
    Frames(1);
    journal.Clear();
    WatchScreen();
    scanner->ToggleScanner();
    Frames(row.framesRaised);
    scanner->ForceDisableScanner();
    EXPECT_FALSE(scanner->IsInUse());
    EXPECT_FALSE(Playing(*loopSound));
    Frames(row.framesBack);
    EXPECT_EQ(journal.entries, std::vector<std::string>{row.whenHidden});
    EXPECT_EQ(ToolHeight(), 0.0f);
    EXPECT_EQ(Showing(), "- - light");
  }
}

// Each step writes the position for the time counted before it, so the move stops one step on.
TEST_F(ScannerControllerTest, ARunningMoveStandsStillAtTimeScaleZero) {
  scanner->ToggleScanner();
  Frames(1);
  engine.SetTimeScale(0.0f);
  Frames(1);
  EXPECT_NEAR(ToolHeight(), 0.5f, 1e-5f);
  Frames(4);
  EXPECT_NEAR(ToolHeight(), 0.5f, 1e-5f);
  engine.SetTimeScale(1.0f);
  Frames(2);
  EXPECT_NEAR(ToolHeight(), 0.75f, 1e-5f);
}

// A speed that would never arrive is bad scene data: said once per switch, and the tool goes
// straight to the target so the scanner still works.
TEST_F(ScannerControllerTest, ASpeedOfZeroOrLessSaysSoAndMovesTheToolToTheTargetAtOnce) {
  for (float speed : {0.0f, -1.0f}) {
    SCOPED_TRACE(speed);
    platform::Log::Clear();
    SetField(*scanner, "_multiToolSwitchAnimSpeed", speed);
    scanner->ToggleScanner();
    EXPECT_EQ(ToolHeight(), 1.0f);
    scanner->ToggleScanner();
    EXPECT_EQ(ToolHeight(), 0.0f);
    EXPECT_EQ(Showing(), "- - light") << "the move's end ran inside the switch-off";
    EXPECT_THAT(ErrorLines(), ::testing::ElementsAre(::testing::HasSubstr("_multiToolSwitchAnimSpeed must be above 0"),
                                                     ::testing::HasSubstr("_multiToolSwitchAnimSpeed must be above 0")));
  }
}

// The move back and the recoil both set the tool's position; the move still ends and hides the
// screen, the recoil still completes.
TEST_F(ScannerControllerTest, AnAttackRightAfterSwitchOffIsAcceptedAndNeitherMoveStopsTheOther) {
  scanner->ToggleScanner();
  Frames(4);
  scanner->ToggleScanner();
  Frames(1);
  attack->StartLightAttackCharge();
  EXPECT_TRUE(attack->IsInUse());
  EXPECT_TRUE(Shows(*light));
  Frames(3);
  EXPECT_EQ(Showing(), "- - light");
  Frames(3);
  EXPECT_FALSE(attack->IsInUse());
  EXPECT_TRUE(Near(tool->LocalPosition(), platform::Vector3(0.0f)));
}

}  // namespace

namespace {

class MultitoolSiblings : public SceneFileTest {};

struct SiblingCase {
  const char* name;
  const char* components;
  const char* refusal;  // "accepted" when the level loads
};

TEST_F(MultitoolSiblings, TheLightAttackAndTheScannerEachRequireTheOtherOnTheirObject) {
  const SiblingCase cases[] = {
      {"both", R"({"type": "LightAttackController"}, {"type": "ScannerController"})", "accepted"},
      {"the attack alone", R"({"type": "LightAttackController"})",
       "component 'LightAttackController': missing required components on this object: ScannerController"},
      {"the scanner alone", R"({"type": "ScannerController"})",
       "component 'ScannerController': missing required components on this object: LightAttackController"},
  };
  for (const SiblingCase& row : cases) {
    SCOPED_TRACE(row.name);
    const std::string level =
        std::string(R"({"objects": [{"name": "Player", "components": [)") + row.components + "]}]}";
    EXPECT_THAT(RefusalOf(level), ::testing::HasSubstr(row.refusal));
  }
}

}  // namespace
