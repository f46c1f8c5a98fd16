/*
 * Checks when a FootstepController sounds a step, which clip and pitch it takes, and what it
 * reports when it has nothing to play. Each test lays ground, makes a player that a Mover carries
 * a fixed distance per physics step, then has StepsSounding run the physics and list the steps in
 * which a clip began. Ground is laid before MakePlayer, whose last line already runs a frame. The
 * expected step numbers are worked out from the distance per step and the step length, so changing
 * either moves them. Tests that loop over cases unload the scene after each one, so no ground or
 * player is carried over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Footsteps/FootstepController.h"
#include "Footsteps/FootstepSurface.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Random.h"
#include "support/FieldAssign.h"
#include "support/PhysicsScene.h"
#include "support/SceneFields.h"
#include "support/TraceRecorder.h"

using platform::SoundClip;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Moves its object by `perStep` in every physics step, before the footsteps measure.
class Mover : public platform::Script {
 public:
  // Distance per physics step, not per second, so the expected step numbers do not depend on how
  // long a physics step lasts.
  Vector3 perStep{0.0f};

 protected:
  void OnPhysicsStep() override { OwnTransform().SetPosition(OwnTransform().Position() + perStep); }
};

// Builds one entry for the controller's `_footstepSounds`. The clips are passed as pointers to
// fixture members, which live as long as the test; an empty list gives an entry without clips.
SurfaceSound Sounds(FootstepSurfaceType type, const std::vector<SoundClip*>& clips) {
  SurfaceSound sound;
  sound.SurfaceType = type;
  for (SoundClip* clip : clips) sound.Clips.emplace_back(clip);
  return sound;
}

// The player walks on a ground box (layer 6) whose top is at height 0; the ray starts at its feet
// 0.1 above the ground and reaches 0.5. A step length of 1 unless a case sets another.
class FootstepControllerTest : public PhysicsTest {
 protected:
  // Sets the private fields by name, so a field renamed in the controller must be renamed here
  // too. A test that needs other sounds overwrites `_footstepSounds` after this call.
  void MakePlayer(const Vector3& perStep, float stepLength = 1.0f, const Vector3& start = Vector3(0.0f)) {
    player = &Object("Player", start);
    mover = &player->AddComponent<Mover>();
    mover->perStep = perStep;
    // A child of the player, so the ray start travels with it. With the player at height 0 the ray
    // runs from 0.1 down to -0.4 and meets a ground top at 0.
    feet = &Object("Feet", start + Vector3(0.0f, 0.1f, 0.0f), &player->GetTransform());
    source = &Object("Steps", Vector3(0.0f), &player->GetTransform()).AddComponent<platform::SoundSource>();
    // The source must stay silent until the controller plays it, or StepsSounding could list a
    // sound that no step made.
    source->SetPlayOnAwake(false);
    footsteps = &player->AddComponent<FootstepController>();
    SetField(*footsteps, "_stepLength", stepLength);
    SetField(*footsteps, "_dummyRaycastPosition", &feet->GetTransform());
    SetField(*footsteps, "_rayLength", 0.5f);
    SetField(*footsteps, "_surfaceLayerMask", platform::LayerBit(6));
    SetField(*footsteps, "_footstepAudioSource", source);
    // Stone comes first on purpose: a controller that simply took the first entry would play
    // "Stone" where the tests expect "Dirt".
    SetField(*footsteps, "_footstepSounds", std::vector<SurfaceSound>{Sounds(FootstepSurfaceType::Stone, {&stone}),
                                                                      Sounds(FootstepSurfaceType::Ground, {&dirt})});
    Frames(1, 0.0f);  // its first-frame hooks without a physics step; theirs start with the next one
  }

  // Ground under x from `from` to `to`, its top at `top`; it is marked as water, which changes
  // nothing.
  void Ground(float from, float to, float top = 0.0f) {
    // The box is 1 high and hangs below `top`: Ground(-5, 20) is centred at x 7.5, is 25 wide and
    // fills the heights from -1 to 0.
    auto& box = Box("Ground", Vector3((from + to) / 2.0f, top - 0.5f, 0.0f), Vector3(to - from, 1.0f, 4.0f));
    // Must match the layer bit MakePlayer puts in `_surfaceLayerMask`, or the ray would pass
    // through the box.
    box.Owner().SetLayer(6);
    SetField(box.Owner().AddComponent<FootstepSurface>(), "_type", FootstepSurfaceType::Water);
  }

  // Runs `count` physics steps and lists those (counted from 1 in this call) in which a step
  // sounded, with its clip: "5 Dirt".
  std::vector<std::string> StepsSounding(int count) {
    std::vector<std::string> sounded;
    for (int i = 1; i <= count; ++i) {
      Steps(1);
      // A playback time of 0 marks a clip begun in this very step; one still playing from an
      // earlier step is not listed again.
      if (source->IsPlaying() && source->PlaybackTime() == 0.0) {
        sounded.push_back(std::to_string(i) + " " + source->Clip()->Name());
        pitches.push_back(source->Pitch());
      }
    }
    return sounded;
  }

  // The names given here are what StepsSounding puts behind the step number, so expectations like
  // "5 Dirt" rest on them.
  SoundClip dirt{"Dirt", 1000, 1, std::vector<float>(50, 0.0f)};
  SoundClip gravel{"Gravel", 1000, 1, std::vector<float>(50, 0.0f)};
  SoundClip stone{"Stone", 1000, 1, std::vector<float>(50, 0.0f)};
  platform::SceneObject* player = nullptr;
  platform::SceneObject* feet = nullptr;
  Mover* mover = nullptr;
  platform::SoundSource* source = nullptr;
  FootstepController* footsteps = nullptr;
  // Pitch of each sound listed by StepsSounding, in order. It grows over all calls within a test
  // and is not cleared between them.
  std::vector<float> pitches;
};

TEST_F(FootstepControllerTest, AStepSoundsEachTimeTheStepLengthIsCoveredDroppingTheExcess) {
  Ground(-5.0f, 20.0f);
  MakePlayer(Vector3(0.3f, 0.0f, 0.0f));
  // Step 1 samples at x 0.3; steps 2 to 5 add 4 * 0.3 = 1.2, which passes 1. The count then
  // restarts at 0. Were the extra 0.2 kept, the next sound would come at step 8 (0.2 + 0.9 = 1.1)
  // instead of 9.
  EXPECT_THAT(StepsSounding(17), ElementsAre("5 Dirt", "9 Dirt", "13 Dirt", "17 Dirt"))
      << "the first step only samples; then 1.2 units a step";
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(FootstepControllerTest, TheClipPlaysAtARandomPitchBetweenNineAndElevenTenths) {
  Ground(-5.0f, 200.0f);
  // One unit per step covers the step length exactly each time, so every physics step after the
  // first gives a pitch to look at.
  MakePlayer(Vector3(1.0f, 0.0f, 0.0f));
  // A fixed seed makes each run draw the same pitches, so the spread checked at the end does not
  // hang on luck.
  platform::Random::Seed(11);
  StepsSounding(120);
  // Guards the min_element and max_element below, whose result may not be dereferenced for an
  // empty list.
  ASSERT_FALSE(pitches.empty());
  for (float pitch : pitches) {
    EXPECT_GE(pitch, 0.9f);
    EXPECT_LE(pitch, 1.1f);
  }
  // The bounds above would also hold for a constant pitch of 1; these two show that the draws
  // really spread towards both ends.
  EXPECT_LT(*std::min_element(pitches.begin(), pitches.end()), 0.95f);
  EXPECT_GT(*std::max_element(pitches.begin(), pitches.end()), 1.05f);
}

TEST_F(FootstepControllerTest, OnlyHorizontalTravelCounts) {
  // The lift and the fall cover 0.4 of height per step, 8 units in 20 steps, yet none of it may
  // count. The first case stands at height 10 to show that the height itself is not taken for
  // travel.
  const struct {
    const char* name;
    Vector3 perStep;
    Vector3 start;
    float groundTop;
  } cases[] = {
      {"standing still on high ground", Vector3(0.0f), Vector3(0.0f, 10.0f, 0.0f), 10.0f},
      {"rising on a lift", Vector3(0.0f, 0.4f, 0.0f), Vector3(0.0f), 0.0f},
      {"falling", Vector3(0.0f, -0.4f, 0.0f), Vector3(0.0f, 2.0f, 0.0f), 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ground(-5.0f, 5.0f, c.groundTop);
    MakePlayer(c.perStep, 1.0f, c.start);
    EXPECT_THAT(StepsSounding(20), IsEmpty());
    engine.UnloadScene();
    Build([](platform::Engine&) {});
  }
}

// Ground up to 1.3 and again from 2.2: the step due at 1.5 comes over the gap and is dropped.
TEST_F(FootstepControllerTest, AStepDueWithoutGroundUnderTheFeetSoundsNothingAndStartsAFreshCount) {
  Ground(-5.0f, 1.3f);
  Ground(2.2f, 20.0f);
  MakePlayer(Vector3(0.3f, 0.0f, 0.0f));
  // At step 5 the player is at x 1.5, over the gap, and the 1.2 counted are spent without a sound.
  // The next four steps bring it to x 2.7, on the second box, hence 9. Had the count been kept, a
  // step would have been due again at step 6.
  EXPECT_THAT(StepsSounding(13), ElementsAre("9 Dirt", "13 Dirt"));
}

TEST_F(FootstepControllerTest, WithNoStepLengthAStepIsDueOnEveryPhysicsStepAfterTheFirst) {
  // A count of 0 already reaches a length of 0 or below, so no travel is needed. Step 1 still only
  // takes the sample.
  for (float length : {0.0f, -1.0f}) {
    SCOPED_TRACE(length);
    Ground(-5.0f, 5.0f);
    MakePlayer(Vector3(0.0f), length);
    EXPECT_THAT(StepsSounding(4), ElementsAre("2 Dirt", "3 Dirt", "4 Dirt")) << "standing still too";
    engine.UnloadScene();
    Build([](platform::Engine&) {});
  }
}

TEST_F(FootstepControllerTest, TheGroundEntryGivesTheClipAndWithoutOneTheFirstEntrysFirstClipPlays) {
  const struct {
    const char* name;
    std::vector<SurfaceSound> sounds;
    const char* clip;
    bool reported;
  } cases[] = {
      {"only the first Ground entry is used",
       {Sounds(FootstepSurfaceType::Ground, {&gravel}), Sounds(FootstepSurfaceType::Ground, {&dirt})},
       "Gravel",
       false},
      {"no Ground entry", {Sounds(FootstepSurfaceType::Wood, {&stone, &dirt}), Sounds(FootstepSurfaceType::Grass, {&gravel})},
       "Stone",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Log::Clear();
    Ground(-5.0f, 20.0f);
    // Half a unit per step: step 1 samples, steps 2 and 3 make 1.0, steps 4 and 5 make 1.0 again.
    MakePlayer(Vector3(0.5f, 0.0f, 0.0f));
    SetField(*footsteps, "_footstepSounds", c.sounds);
    const std::string clip = c.clip;
    EXPECT_THAT(StepsSounding(5), ElementsAre("3 " + clip, "5 " + clip));
    // The fallback clip plays and the missing entry is reported all the same, once at step 3 and
    // once at step 5.
    const std::vector<std::string> expectedErrors(c.reported ? 2 : 0, "Sound for footstep surface Ground not found.");
    EXPECT_EQ(ErrorLines(), expectedErrors) << "one line for each due step";
    engine.UnloadScene();
    Build([](platform::Engine&) {});
  }
}

TEST_F(FootstepControllerTest, NoClipToGiveIsReportedAndSilent) {
  const struct {
    const char* name;
    std::vector<SurfaceSound> sounds;
    const char* error;
  } cases[] = {
      {"no entries", {}, "Sound for footstep surface Ground not found."},
      {"a Ground entry without clips", {Sounds(FootstepSurfaceType::Ground, {})}, "Footstep surface Ground has no clips."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Log::Clear();
    Ground(-5.0f, 20.0f);
    MakePlayer(Vector3(1.0f, 0.0f, 0.0f));
    SetField(*footsteps, "_footstepSounds", c.sounds);
    // Two steps are enough: the second brings the count to exactly 1.0, which is already due, and
    // so gives the single error line expected below.
    EXPECT_THAT(StepsSounding(2), IsEmpty());
    EXPECT_THAT(ErrorLines(), ElementsAre(c.error));
    engine.UnloadScene();
    Build([](platform::Engine&) {});
  }
}

// A ray start that is gone shows each time the ray is cast: only when a step is due.
TEST_F(FootstepControllerTest, TheGroundRayIsCastOnlyWhenAStepIsDue) {
  Ground(-5.0f, 20.0f);
  MakePlayer(Vector3(0.3f, 0.0f, 0.0f));
  // Only the ray start goes; the player still moves and its travel is still counted, so the steps
  // fall due as usual.
  engine.Destroy(*feet);
  platform::Log::Clear();
  std::vector<int> failing;
  for (int i = 1; i <= 9; ++i) {
    const std::size_t before = ErrorLines().size();
    Steps(1);
    if (ErrorLines().size() > before) failing.push_back(i);
  }
  // The same rhythm as with sound: a due step whose ray fails also restarts the count, or step 6
  // would be listed too.
  EXPECT_THAT(failing, ElementsAre(5, 9));
}

TEST_F(FootstepControllerTest, NothingIsMeasuredWhileTimeStandsStill) {
  Ground(-5.0f, 20.0f);
  MakePlayer(Vector3(0.3f, 0.0f, 0.0f));
  // Leaves 0.6 counted at x 0.9; after the pause two more steps bring it to 1.2, so the second one
  // sounds.
  StepsSounding(3);
  engine.SetTimeScale(0.0f);
  EXPECT_THAT(StepsSounding(10), IsEmpty());
  EXPECT_FLOAT_EQ(player->GetTransform().Position().x, 0.9f) << "no physics step ran";
  engine.SetTimeScale(1.0f);
  EXPECT_THAT(StepsSounding(2), ElementsAre("2 Dirt")) << "the count goes on where it stood";
}

TEST_F(FootstepControllerTest, DisablingStopsTheCountAndEnablingStartsAFreshOneFromWhereThePlayerIs) {
  Ground(-5.0f, 50.0f);
  MakePlayer(Vector3(0.3f, 0.0f, 0.0f));
  StepsSounding(3);  // 0.6 counted
  footsteps->Disable(true);
  EXPECT_THAT(StepsSounding(10), IsEmpty());
  // The Mover is a separate component and went on moving during the ten steps, so the player is
  // put at a known place before the count resumes.
  player->GetTransform().SetPosition(Vector3(30.0f, 0.0f, 0.0f));
  footsteps->Disable(false);
  // Enabling takes its sample at x 30 at once, so the first step already counts and the fourth
  // reaches 1.2. After MakePlayer the first step only samples, which is why the sounds there come
  // at 5 and 9.
  EXPECT_THAT(StepsSounding(8), ElementsAre("4 Dirt", "8 Dirt")) << "the jump to 30 and the earlier 0.6 do not count";
}

// Each step sounding is told once, with its clip, not again while the clip plays on.
TEST_F(FootstepControllerTest, EachStepThatSoundsIsToldOnceAndASilentOneNot) {
  const struct {
    const char* name;
    std::vector<std::pair<float, float>> ground;
    Vector3 perStep;
    int steps;
    std::size_t told;
  } cases[] = {
      {"walking: a step every 4 physics steps", {{-5.0f, 20.0f}}, Vector3(0.3f, 0.0f, 0.0f), 17, 4},
      {"the step due over a gap in the ground", {{-5.0f, 1.3f}, {2.2f, 20.0f}}, Vector3(0.3f, 0.0f, 0.0f), 13, 2},
      {"standing still", {{-5.0f, 20.0f}}, Vector3(0.0f), 17, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [from, to] : c.ground) Ground(from, to);
    MakePlayer(c.perStep);
    // Begun after MakePlayer and anew for each case, so it holds only what the steps below tell.
    const TraceRecorder trace;
    Steps(c.steps);
    EXPECT_EQ(trace.Of({"footstep"}), std::vector<std::string>(c.told, "footstep played 'Player' (Dirt)"));
    engine.UnloadScene();
    Build([](platform::Engine&) {});
  }
}

}  // namespace
