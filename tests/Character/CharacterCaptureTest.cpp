/*
 * Checks the capture of the player: the camera flies towards the monster's look point while the
 * controls are frozen, then game over is called and camera and body go back to their start pose.
 * BuildCapture assembles the scene and lets it settle, CaptureNextFrame arms the capture, and the
 * frames run after that drive it. Calls to the doubles and the scream land in one log along with
 * the text of State, so a single list checks both the order of the steps and the condition of the
 * scene at each.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Actions/SoundAction.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "Character/Character.h"
#include "Game Flow/GameOverManager.h"
#include "platform/core/MathUtil.h"
#include "platform/input/InputAxis.h"
#include "platform/input/InputProbe.h"
#include "platform/input/Key.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ScreenEffectProfile.h"
#include "support/PlayerDoubles.h"
#include "support/ObjectKinds.h"
#include "support/PlayerScene.h"
#include "support/TweenFixture.h"

using platform::InputAxis;
using platform::Key;
using platform::Vector3;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Frames of 1/8 s and a capture time T of 1 s keep every fraction exact. The view camera rests at
// P0 (0, 1.6, 0); the monster's look point "Eye" starts at L0 (4, 1.6, 4), ahead and to the right.
// "Monster" starts the capture from its per-frame hook, as a behaviour-tree tick does. Recording
// doubles stand for the multitool and the game-over service; every call to them, the scream and
// the return from OnCaptured are logged with the state at that moment.
class CharacterCaptureTest : public PlayerScene {
 protected:
  static constexpr float kFrame = 0.125f;
  const Vector3 P0{0.0f, 1.6f, 0.0f};
  const Vector3 L0{4.0f, 1.6f, 4.0f};

  void SetUp() override { PlayerScene::SetUp(); }

  void BuildCapture(float captureTime, bool withAberration = true) {
    if (withAberration) {
      aberration = &profile->Add<platform::ChromaticAberration>();
      aberration->SetActive(false);
    }
    BuildPlayer(
        [&](platform::Engine& e) {
          SetField(*character, "_captureAnimationTime", captureTime);
          SetField(*character, "_mainCamProfile", profile.get());
          scream = &e.CreateObject("Scream").AddComponent<SoundAction>();
          SetField(*scream, "_clips", std::vector<platform::Object*>{screamClip.get()});
          SetField(*character, "_screamSound", scream);
          // These two doubles fill the place of the fixture's own multitool, which the option
          // passed below leaves out.
          player->AddComponent<RecordingAttack>().log = &log;
          player->AddComponent<RecordingScanner>().log = &log;
          gameOver = &e.CreateObject("Game Over").AddComponent<RecordingGameOver>();
          gameOver->log = &log;
          eye = &e.CreateObject("Eye").GetTransform();
          eye->SetPosition(L0);
          monster = &e.CreateObject("Monster").AddComponent<InputProbe>();
        },
        {.multitool = false});
    GameOverManager::Instance = gameOver;  // the scene service, as the level provides it
    scream->StartEvent.Subscribe(this, &CharacterCaptureTest::OnScream);
    log.describe = [this] { return State(); };
    Frames(4, kFrame);
  }

  // The next frame's per-frame pass captures the player, then notes the state inside that frame.
  void CaptureNextFrame() {
    monster->onFrame = [this] {
      monster->onFrame = nullptr;
      character->OnCaptured(*eye);
      // Marks the end of the call: entries ahead of this one were made inside OnCaptured, later
      // ones after it returned.
      log.Add("returned");
    };
  }

  // Reads the look point's present position, so moving the eye shifts the whole line. With the eye
  // at L0, t 0.25 gives (1, 1.6, 1).
  Vector3 Along(float t) const { return P0 + (eye->Position() - P0) * t; }

  std::string State() const {
    // The local pose is compared, so a player who has walked or turned does not count as a flying
    // camera.
    const bool cameraAtRest = camera->LocalPosition() == Vector3(0.0f) &&
                              platform::ApproximatelyEqual(camera->LocalRotation(), platform::IdentityRotation());
    std::string out = cameraAtRest ? "camera at rest" : "camera flying";
    if (aberration) out += aberration->IsActive() ? ", aberration on" : ", aberration off";
    return out + ", routines " + std::to_string(character->RunningRoutineCount());
  }

  void OnScream() { log.Add("scream"); }

  std::unique_ptr<platform::ScreenEffectProfile> profile = std::make_unique<platform::ScreenEffectProfile>("Main");
  platform::ChromaticAberration* aberration = nullptr;
  std::unique_ptr<platform::SoundClip> screamClip = platform::SoundClip::Silent("Scream", 1000, 500);
  SoundAction* scream = nullptr;
  RecordingGameOver* gameOver = nullptr;
  platform::Transform* eye = nullptr;
  InputProbe* monster = nullptr;
  CallLog log;
  // Refers to the log's own list, so clearing the journal empties it too. It binds to log and must
  // stay declared after it.
  std::vector<std::string>& calls = log.journal.entries;
};

// The capturing frame already moves the camera: the call itself places it at t 0, and the same
// frame then takes it to 0.125. Seven frames therefore reach 0.875, and the eighth ends the
// capture.
TEST_F(CharacterCaptureTest, TheCameraFliesTowardsTheLookPointCountingTheFirstFrameTwiceThenEverythingIsReset) {
  BuildCapture(1.0f);
  CaptureNextFrame();
  const float expectedT[] = {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f};
  for (float t : expectedT) {
    Frames(1, kFrame);
    EXPECT_TRUE(Near(camera->Position(), Along(t))) << "t " << t;
  }
  EXPECT_THAT(calls, ElementsAre("attack release | camera at rest, aberration off, routines 0",
                                  "scanner off | camera at rest, aberration off, routines 0",
                                  "scream | camera at rest, aberration on, routines 1",
                                  "returned | camera at rest, aberration on, routines 1"))
      << "inside the call the first move leaves the camera at P0";
  log.journal.Clear();
  Frames(1, kFrame);
  log.Add("after");
  // Game over is called while the capture routine still runs, after the effect is switched off but
  // before the camera is put back, so it sees the flight pose and one routine. Both are gone once
  // the frame is over.
  EXPECT_THAT(calls, ElementsAre("game over | camera flying, aberration off, routines 1",
                                 "after | camera at rest, aberration off, routines 0"));
  EXPECT_TRUE(Near(camera->Position(), P0 + player->GetTransform().Position()));
}

TEST_F(CharacterCaptureTest, TheCameraTurnsToWhereTheLookPointWasAndFollowsItWhereItMoves) {
  BuildCapture(1.0f);
  CaptureNextFrame();
  Frames(2, kFrame);  // the turn of 0.2 s is over
  const Vector3 L1(-2.0f, 3.6f, 6.0f);
  eye->SetPosition(L1);
  Frames(1, kFrame);
  // This is the third frame, t 0.375, and the flight aims at the eye's new place: the camera
  // stands at (-0.75, 2.35, 2.25), on the line to L1.
  EXPECT_TRUE(Near(camera->Position(), P0 + (L1 - P0) * 0.375f));
  // The turn keeps to the old L0, about (0.71, 0, 0.71), so position and facing part ways once the
  // eye moves.
  const Vector3 facing = glm::normalize(L0 - P0);
  EXPECT_TRUE(Near(camera->Forward(), facing));
  Frames(2, kFrame);
  EXPECT_TRUE(Near(camera->Forward(), facing)) << "the turn stays the one taken at the start";
}

TEST_F(CharacterCaptureTest, ControlsAreFrozenForTheCaptureAndThePlayerComesBackToTheStartPose) {
  BuildCapture(1.0f);
  Keys().SetRawAxis(InputAxis::MouseY, 2.0f);  // look input 2 per frame: pitch -2 each
  Frames(3, kFrame);
  Keys().SetRawAxis(InputAxis::MouseY, 0.0f);
  body->MovePosition(Vector3(3.0f, 0.0f, 2.0f));
  body->MoveRotation(platform::EulerRotation(Vector3(0.0f, 90.0f, 0.0f)));
  Frames(2, kFrame);
  const float pitchBefore = walker->Pitch();
  ASSERT_FLOAT_EQ(pitchBefore, -6.0f);
  ASSERT_TRUE(Near(player->GetTransform().Position(), Vector3(3.0f, 0.0f, 2.0f), 0.05f));

  CaptureNextFrame();
  Frames(1, kFrame);
  // Input arrives only after the capturing frame, so it meets controls that are already frozen.
  // Horizontal stays at 1 to the end, and the last check needs it to see movement return.
  Keys().SetRawAxis(InputAxis::MouseY, 5.0f);
  Keys().SetRawAxis(InputAxis::Horizontal, 1.0f);
  Frames(5, kFrame);
  EXPECT_FLOAT_EQ(walker->Pitch(), pitchBefore) << "no look input while captured";
  EXPECT_EQ(walker->MoveDirection(), Vector3(0.0f)) << "no movement input while captured";
  // Cleared before the capture's last two frames, because look input still present when control
  // returns would change the pitch being compared.
  Keys().SetRawAxis(InputAxis::MouseY, 0.0f);
  Frames(2, kFrame);  // the capture ends at the end of the eighth frame
  EXPECT_FLOAT_EQ(walker->Pitch(), pitchBefore) << "the reset leaves the look pitch as it was";
  EXPECT_TRUE(Near(player->GetTransform().Position(), Vector3(3.0f, 0.0f, 2.0f), 0.05f))
      << "the body moves with the next physics step";
  Frames(1, kFrame);
  EXPECT_TRUE(Near(player->GetTransform().Position(), Vector3(0.0f), 0.05f));
  EXPECT_TRUE(SameRotation(player->GetTransform().Rotation(), platform::IdentityRotation(), 1e-3f));
  EXPECT_NE(walker->MoveDirection(), Vector3(0.0f)) << "movement is back";
}

// Three frames and four more make seven, t 0.875, so the camera must still be flying. Had the
// second call restarted the clock, the eighth frame would not end the capture. The second call
// also adds no entry, which leaves five in all.
TEST_F(CharacterCaptureTest, ASecondCaptureDuringOneChangesNothing) {
  BuildCapture(1.0f);
  CaptureNextFrame();
  Frames(3, kFrame);
  character->OnCaptured(*eye);
  EXPECT_EQ(character->RunningRoutineCount(), 1);
  Frames(4, kFrame);
  EXPECT_EQ(State(), "camera flying, aberration on, routines 1") << "the first capture's timing stands";
  Frames(1, kFrame);
  EXPECT_EQ(State(), "camera at rest, aberration off, routines 0");
  EXPECT_THAT(calls, ElementsAre(HasSubstr("attack release"), HasSubstr("scanner off"), HasSubstr("scream"),
                                 HasSubstr("returned"), HasSubstr("game over")));
}

// With a zero or negative time the first move already finishes the capture, so game over and the
// reset run before OnCaptured gets to the scream. That reverses the order of a timed capture,
// where game over comes last.
TEST_F(CharacterCaptureTest, WithNoCaptureTimeTheWholeCaptureHappensInsideTheCallBeforeTheScream) {
  for (float captureTime : {0.0f, -1.0f}) {
    SCOPED_TRACE(captureTime);
    log.journal.Clear();
    BuildCapture(captureTime);
    CaptureNextFrame();
    Frames(1, kFrame);
    EXPECT_THAT(calls, ElementsAre("attack release | camera at rest, aberration off, routines 0",
                                   "scanner off | camera at rest, aberration off, routines 0",
                                   "game over | camera at rest, aberration off, routines 1",
                                   "scream | camera at rest, aberration off, routines 0",
                                   "returned | camera at rest, aberration off, routines 0"));
    log.journal.Clear();
    character->OnCaptured(*eye);
    EXPECT_THAT(calls, ElementsAre(HasSubstr("attack release"), HasSubstr("scanner off"), HasSubstr("game over"),
                                   HasSubstr("scream")))
        << "the capture is over, so another one runs";
  }
}

// The look point is right ahead, short of a crate that the pointing ray would reach all along.
TEST_F(CharacterCaptureTest, DuringACaptureTheInteractKeyDoesNothingWhileTheMultitoolKeysStillAct) {
  BuildCapture(1.0f);
  // The flight covers one unit and ends two short of the crate's centre at z 3, within the
  // pointing distance of 5. The ray keeps reaching the crate, so a silent E key is due to the
  // capture and not to a missed target.
  eye->SetPosition(Vector3(0.0f, 1.6f, 1.0f));
  auto& controller = *player->Find<InteractiveController>();
  SetField(controller, "_maxDistance", 5.0f);
  SetField(controller, "_interactiveMask", platform::LayerBit(8));
  auto& crate = engine.CreateObject("Crate");
  crate.SetLayer(8);
  crate.GetTransform().SetPosition(Vector3(0.0f, 1.6f, 3.0f));
  crate.AddComponent<platform::BoxCollider>();
  crate.AddComponent<RecordingInteractive>().log = &log;
  CaptureNextFrame();
  Frames(2, kFrame);
  log.journal.Clear();
  log.describe = [] { return std::string("captured"); };
  for (Key k : {Key::E, Key::Q, Key::R}) Keys().ChangeKey(k, true);
  Frames(1, kFrame);
  EXPECT_THAT(calls, ElementsAre("attack charge | captured", "scanner toggle | captured"));
  for (Key k : {Key::E, Key::Q, Key::R}) Keys().ChangeKey(k, false);
  // With the three frames before, nine have run since the capture began, one more than its eight,
  // so the player is free again.
  Frames(6, kFrame);
  log.journal.Clear();
  log.describe = [] { return std::string("free"); };
  Keys().ChangeKey(Key::E, true);
  Frames(1, kFrame);
  EXPECT_THAT(calls, ElementsAre("interact | free"));
}

TEST_F(CharacterCaptureTest, TheScreamSoundsThroughTheScreamStepsOwnPlayer) {
  BuildCapture(1.0f);
  CaptureNextFrame();
  Frames(1, kFrame);
  const platform::SceneObject& screamObject = scream->Owner();
  // The step plays through a child object of its own, which is why the source is looked up below
  // the scream object.
  ASSERT_EQ(screamObject.GetTransform().Children().size(), 1u);
  const auto* voice = screamObject.FindBelow<platform::SoundSource>();
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->Clip(), screamClip.get());
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(CharacterCaptureTest, AProfileWithoutChromaticAberrationIsPassedOverQuietly) {
  BuildCapture(0.25f, false);
  CaptureNextFrame();
  Frames(4, kFrame);
  EXPECT_EQ(State(), "camera at rest, routines 0");
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(CharacterCaptureTest, TheInventoryAndTheHandsComeThroughACaptureUnchanged) {
  auto key = MakeObjectKind("key");
  ObjectDummyView* model = nullptr;
  aberration = &profile->Add<platform::ChromaticAberration>();
  BuildPlayer([&](platform::Engine& e) {
    model = Model(e, "Key", *key);
    SetField(*character, "_captureAnimationTime", 0.5f);
    SetField(*character, "_mainCamProfile", profile.get());
    SetField(*character, "_screamSound", &e.CreateObject("Scream").AddComponent<SoundAction>());
    eye = &e.CreateObject("Eye").GetTransform();
  });
  GameOverManager::Instance = &engine.CreateObject("Game Over").AddComponent<GameOverManager>();
  character->OnPickupObject(*key);
  // A pick-up leaves the models hidden, so this one is shown by hand; otherwise there would be no
  // visible model for the capture to leave alone.
  model->Show(true);
  character->OnCaptured(*eye);
  Frames(6, kFrame);
  EXPECT_EQ(character->Inventory().ObjectInHands(), key.get());
  EXPECT_TRUE(model->Owner().ActiveSelf());
  Journal events;
  struct Listener {
    Journal* j;
    void OnAdd(ObjectData* kind) { j->Add(kind->Id()); }
  } listener{&events};
  // Subscribed only now, so it hears the second pick-up alone. A kind that is still listed raises
  // no add event, so silence shows that the entry survived the capture.
  character->Inventory().AddItemEvent.Subscribe(&listener, &Listener::OnAdd);
  character->OnPickupObject(*key);
  EXPECT_TRUE(events.entries.empty()) << "the kind is still listed";
}

TEST_F(CharacterCaptureTest, AMissingCameraIsLoggedByComponentAndFieldAndTheGameGoesOn) {
  BuildCapture(1.0f);
  SetField(*character, "_mainCamera", static_cast<platform::Transform*>(nullptr));
  CaptureNextFrame();
  Frames(3, kFrame);
  // ElementsAre asks for exactly one line, so the missing field is reported once although three
  // frames run, and the scream still sounds.
  EXPECT_THAT(ErrorLines(), ElementsAre(AllOf(HasSubstr("Character on 'Player'"), HasSubstr("field '_mainCamera'"))));
  EXPECT_THAT(calls, ElementsAre(HasSubstr("attack release"), HasSubstr("scanner off"), HasSubstr("scream"),
                                 HasSubstr("returned")));
}

TEST_F(CharacterCaptureTest, ACaptureThatEndsInItsFirstFrameLeavesTheCameraAtRest) {
  const struct {
    const char* name;
    float captureTime;
  } cases[] = {{"no capture time", 0.0f}, {"one frame", kFrame}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture of one frame reaches its end at once, 0.125 / 0.125 = 1, before the turn of 0.2 s
    // is done. A turn left running after the reset would rotate the camera again, and the three
    // frames below, 0.375 s, are long enough for that to show.
    BuildCapture(c.captureTime, false);
    CaptureNextFrame();
    Frames(3, kFrame);
    EXPECT_EQ(State(), "camera at rest, routines 0") << "the capture's turn ends with the reset";
  }
}

TEST_F(CharacterCaptureTest, AWalkingPlayerStopsWhenTheCaptureBegins) {
  BuildCapture(1.0f, false);
  // The axis stays at 1 throughout, so the zero direction after the capturing frame comes from the
  // capture and not from released input.
  Keys().SetRawAxis(InputAxis::Vertical, 1.0f);
  Frames(2, kFrame);
  ASSERT_NE(walker->MoveDirection(), Vector3(0.0f));
  CaptureNextFrame();
  Frames(1, kFrame);
  EXPECT_EQ(walker->MoveDirection(), Vector3(0.0f));
}

}  // namespace
