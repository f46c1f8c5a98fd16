/*
 * Checks how tweens change a transform's position, rotation and scale over engine frames, and how
 * they end. A test makes a tween, steps the engine with Frames, then compares the transform and
 * the journal, where Note adds its word with the frame number, as in "complete@3". The expected
 * values rest on kFrame being an eighth of a second, so a tween of 1 s needs eight such frames. A
 * tween made between two Frames calls is credited with the whole of the next frame, while one made
 * inside a frame gets no time until the frame after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Ease.h"
#include "platform/core/Engine.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/TweenFixture.h"

using platform::Ease;
using platform::Quaternion;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs a callback from its per-frame hook, before the frame's tween update.
class FrameHook : public platform::Script {
 public:
  std::function<void()> onFrame;

 protected:
  void OnFrame() override {
    // Frames also come while no callback is set, and calling an empty std::function would throw.
    if (onFrame) onFrame();
  }
};

Quaternion TurnAboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0.0f, 1.0f, 0.0f)); }

using TweenTiming = TweenFixture;

TEST_F(TweenTiming, ValuesFollowTheEasingOverFrames) {
  struct Case {
    const char* name;
    std::optional<Ease> ease;  // none: the library's default
    float frameTime;
    int frames;
    float expectedX;  // moving x from 0 to 8 over 1 s
  };
  // With t the share of the duration that has passed, out-quad gives 1 - (1 - t)^2: at a quarter 1
  // - 0.5625 = 0.4375, and 8 times that is 3.5. Back-out with overshoot s gives 1 + (s + 1)(t -
  // 1)^3 + s(t - 1)^2: for s = 2 at a half, 1 - 0.375 + 0.5 = 1.125, so x is 9. Eight frames of
  // 0.07 s reach t = 0.56, next to the peak at 5/9.
  const Case cases[] = {
      {"linear at a quarter", Ease::Linear(), kFrame, 2, 2.0f},
      {"linear at a half", Ease::Linear(), kFrame, 4, 4.0f},
      {"default is out-quad, at a quarter", std::nullopt, kFrame, 2, 3.5f},
      {"out-quad at a half", Ease::OutQuad(), kFrame, 4, 6.0f},
      {"back-out 2 at a half", Ease::BackOut(2.0f), kFrame, 4, 9.0f},
      {"back-out 2 near its peak passes the goal by 13 %", Ease::BackOut(2.0f), 0.07f, 8, 8.0f * 1.131648f},
      {"back-out 2 at the end", Ease::BackOut(2.0f), kFrame, 8, 8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tool->SetLocalPosition(Vector3(0.0f));
    Tween tween = Tweens::LocalMove(*tool, Vector3(8.0f, 0.0f, 0.0f), 1.0f);
    if (c.ease) tween.SetEase(*c.ease);
    Frames(c.frames, c.frameTime);
    EXPECT_NEAR(tool->LocalPosition().x, c.expectedX, 1e-3f);
    // An unfinished tween would go on writing x during the next case.
    tween.Kill();
  }
}

TEST_F(TweenTiming, ReachesItsEndExactlyAndCompletesInTheFrameItsTimeIsUp) {
  Tweens::LocalMove(*tool, Vector3(1.0f, 2.0f, 3.0f), 0.3f).OnComplete(Note("complete"));
  Frames(2, 0.1f);
  EXPECT_THAT(journal.entries, IsEmpty());
  Frames(1, 0.1f);
  EXPECT_THAT(journal.entries, ElementsAre("complete@3"));
  // Compared exactly, because the last update must leave the goal itself and not a rounded
  // interpolation.
  EXPECT_EQ(tool->LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweenTiming, StartsFromTheValueItsTargetHasWhenItBegins) {
  auto& hook = tool->Owner().AddComponent<FrameHook>();
  Tweens::LocalMove(*tool, Vector3(8.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear());
  hook.onFrame = [&] { tool->SetLocalPosition(Vector3(4.0f, 0.0f, 0.0f)); };  // before the first update
  // The hook sets x to 4 before the tween first updates, so one eighth of the remaining 4 gives
  // 4.5. A start read when the tween was made would give 1.
  Frames(1);
  hook.onFrame = nullptr;
  EXPECT_NEAR(tool->LocalPosition().x, 4.5f, 1e-4f) << "from 4, an eighth of the way";
}

TEST_F(TweenTiming, OneMadeInAFrameBeginsInThatFramesUpdateAndCountsTimeFromTheNextFrame) {
  auto& hook = tool->Owner().AddComponent<FrameHook>();
  hook.onFrame = [&] {
    Tweens::LocalMove(*tool, Vector3(8.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear()).OnComplete(Note("complete"));
    // Assigning null destroys the running closure and its captures, so this has to stay its last
    // statement.
    hook.onFrame = nullptr;
  };
  Frames(1);
  tool->SetLocalPosition(Vector3(5.0f, 0.0f, 0.0f));  // too late: the start was taken in frame 1
  Frames(1);
  // One eighth of the way from 0 to 8. A start read again at 5 would give 5.375.
  EXPECT_NEAR(tool->LocalPosition().x, 1.0f, 1e-4f);
  // Frame 1 gave the tween no time, so the eight frames it needs are 2 to 9.
  Frames(7);
  EXPECT_THAT(journal.entries, ElementsAre("complete@9"));
}

TEST_F(TweenTiming, ZeroOrNegativeDurationCompletesAtTheFirstUpdateNotInsideTheMakingCall) {
  struct Case {
    float duration;
    float timeScale;
  };
  // The last case shows that a zero duration completes even while scaled time stands still.
  for (const Case c : {Case{0.0f, 1.0f}, Case{-1.0f, 1.0f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", time scale " << c.timeScale);
    journal.Clear();
    tool->SetLocalScale(Vector3(1.0f));
    engine.SetTimeScale(c.timeScale);
    Tween tween = Tweens::LocalScale(*tool, Vector3(2.0f), c.duration).OnComplete(Note("complete"));
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(tool->LocalScale(), Vector3(1.0f));
    EXPECT_THAT(journal.entries, IsEmpty());
    Frames(1);
    EXPECT_EQ(tool->LocalScale(), Vector3(2.0f));
    // The engine runs on from case to case, so the expected frame number is read from it.
    EXPECT_THAT(journal.entries, ElementsAre("complete@" + std::to_string(engine.FrameCount())));
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTiming, ScaledTimeStandsStillAtTimeScaleZeroWhileRealTimeGoesOn) {
  Transform& other = MakeObject("Other");
  Tweens::LocalMove(*tool, Vector3(8.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear());
  Tweens::LocalMove(other, Vector3(8.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear()).SetRealTime();
  // Two frames bring both to 2, and the next four add 4 to the real-time one alone. At half speed
  // the last two add 2 * 0.5 = 1 to the scaled one, from 2 to 3.
  Frames(2);
  engine.SetTimeScale(0.0f);
  Frames(4);
  EXPECT_NEAR(tool->LocalPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(other.LocalPosition().x, 6.0f, 1e-4f);
  engine.SetTimeScale(0.5f);
  Frames(2);
  EXPECT_NEAR(tool->LocalPosition().x, 3.0f, 1e-4f);
}

using TweenKinds = TweenFixture;

TEST_F(TweenKinds, RotateAndScaleTweenTheirOwnLocalValuesOnly) {
  tool->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
  Tweens::LocalRotate(*tool, TurnAboutY(90.0f), 1.0f).SetEase(Ease::Linear());
  Tweens::LocalScale(*tool, Vector3(3.0f, 1.0f, 5.0f), 1.0f).SetEase(Ease::Linear());
  Frames(4);
  EXPECT_TRUE(SameRotation(tool->LocalRotation(), TurnAboutY(45.0f)));
  EXPECT_TRUE(Near(tool->LocalScale(), Vector3(2.0f, 1.0f, 3.0f)));
  Frames(4);
  EXPECT_TRUE(SameRotation(tool->LocalRotation(), TurnAboutY(90.0f)));
  EXPECT_EQ(tool->LocalScale(), Vector3(3.0f, 1.0f, 5.0f));
  EXPECT_EQ(tool->LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweenKinds, RotationTakesTheShorterWayRound) {
  tool->SetLocalRotation(TurnAboutY(170.0f));
  Tweens::LocalRotate(*tool, TurnAboutY(-170.0f), 1.0f).SetEase(Ease::Linear());
  // From 170 to -170 is 20 degrees across 180, or 340 the other way. The midpoint tells them
  // apart: 180 on the short way, 0 on the long one.
  Frames(4);
  EXPECT_TRUE(SameRotation(tool->LocalRotation(), TurnAboutY(180.0f)));
}

TEST_F(TweenKinds, LookAtFacesThePointAsSeenFromWhereTheTargetStoodWhenItBegan) {
  Transform& parent = MakeObject("Parent");
  // This turn points the camera's forward axis along world x. A goal worked out without the
  // parent's rotation would leave the camera facing elsewhere.
  parent.SetLocalRotation(TurnAboutY(90.0f));
  parent.SetLocalPosition(Vector3(0.0f, 0.0f, 4.0f));
  Transform& camera = MakeObject("Camera", &parent);
  const Vector3 point(10.0f, 5.0f, 4.0f);
  const Vector3 start = camera.Position();
  const Vector3 facing = glm::normalize(point - start);

  Tweens::LookAt(camera, point, 1.0f).SetEase(Ease::Linear());
  Frames(1);
  // Aiming again from here would give the direction (30, 5, 4) in place of (10, 5, 0).
  camera.SetPosition(Vector3(-20.0f, 0.0f, 0.0f));  // moving later does not change the direction
  Frames(3);
  // The whole turn, from world x to (10, 5, 0), is about 26.57 degrees, so a linear tween has
  // 13.28 behind it at half time.
  const float halfway = std::acos(glm::dot(Vector3(1.0f, 0.0f, 0.0f), facing)) / 2.0f;
  // Rounding can put the dot product of two unit vectors just above 1, where acos returns NaN,
  // hence the clamp.
  EXPECT_NEAR(std::acos(glm::clamp(glm::dot(camera.Forward(), Vector3(1.0f, 0.0f, 0.0f)), -1.0f, 1.0f)), halfway,
              1e-3f);
  Frames(4);
  EXPECT_TRUE(Near(camera.Forward(), facing));
  EXPECT_NEAR(camera.Right().y, 0.0f, 1e-4f) << "no roll: up stays as near world up as it can";
  EXPECT_GT(camera.Up().y, 0.0f);
}

TEST_F(TweenKinds, LookAtStraightUpPitchesAndAPointAtTheTargetTurnsNothing) {
  tool->SetLocalRotation(TurnAboutY(30.0f));
  // The tool stands at the origin, so the direction to this point has no length and gives nothing
  // to turn towards.
  Tweens::LookAt(*tool, Vector3(0.0f, 0.0f, 0.0f), 0.25f);
  Frames(2);
  EXPECT_TRUE(SameRotation(tool->LocalRotation(), TurnAboutY(30.0f)));

  // Straight up is parallel to world up, which then cannot settle the roll. An unchanged right
  // axis means the turn was a pure pitch.
  const Vector3 rightBefore = tool->Right();
  Tweens::LookAt(*tool, Vector3(0.0f, 7.0f, 0.0f), 0.25f);
  Frames(2);
  EXPECT_TRUE(Near(tool->Forward(), Vector3(0.0f, 1.0f, 0.0f)));
  EXPECT_TRUE(Near(tool->Right(), rightBefore));
}

TEST_F(TweenKinds, TweensOnOneTransformRunSideBySideAndTheOneMadeLastWritesLast) {
  Tweens::LocalMove(*tool, Vector3(8.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear());
  Tweens::LocalRotate(*tool, TurnAboutY(90.0f), 1.0f).SetEase(Ease::Linear());
  Tween later = Tweens::LocalMove(*tool, Vector3(0.0f, 0.0f, -4.0f), 0.5f).SetEase(Ease::Linear());
  // One frame is a quarter of the later move's 0.5 s.
  Frames(1);
  // The later move began from what the first had just written in the same update: (1, 0, 0).
  EXPECT_TRUE(Near(tool->LocalPosition(), Vector3(0.75f, 0.0f, -1.0f)));
  Frames(3);
  EXPECT_TRUE(Near(tool->LocalPosition(), Vector3(0.0f, 0.0f, -4.0f)));
  EXPECT_FALSE(later.IsActive());
  // With the later move ended, nothing overwrites the first any more: five of eight frames give x
  // = 5 and 90 * 5/8 = 56.25 degrees.
  Frames(1);
  EXPECT_TRUE(Near(tool->LocalPosition(), Vector3(5.0f, 0.0f, 0.0f))) << "the first move goes on along its own path";
  EXPECT_TRUE(SameRotation(tool->LocalRotation(), TurnAboutY(56.25f)));
}

using TweenEndings = TweenFixture;

TEST_F(TweenEndings, CompletionRunsOnceFromTheUpdateAndNoKillCallbackFollows) {
  Tween tween = Tweens::LocalMove(*tool, Vector3(1.0f), 0.25f).OnComplete(Note("complete")).OnKill(Note("kill"));
  // The tween ends in frame 2, and the further frames would reveal a second completion.
  Frames(5);
  EXPECT_THAT(journal.entries, ElementsAre("complete@2"));
  tween.Kill();
  EXPECT_THAT(journal.entries, ElementsAre("complete@2")) << "killing an ended tween does nothing";
}

TEST_F(TweenEndings, KillRunsTheKillCallbackInsideTheCallAndLeavesTheValueWhereItStands) {
  // The kill callback captures tween by reference, since the handle gets its value only after the
  // chain returns. By the time the callback runs, the handle must already report inactive.
  Tween tween = Tweens::LocalMove(*tool, Vector3(8.0f, 0.0f, 0.0f), 1.0f)
                    .SetEase(Ease::Linear())
                    .OnComplete(Note("complete"))
                    .OnKill([&] { journal.Add(tween.IsActive() ? "kill, still active" : "kill"); });
  Frames(2);
  journal.Add("before");
  tween.Kill();
  journal.Add("after");
  tween.Kill();
  Frames(10);
  EXPECT_THAT(journal.entries, ElementsAre("before", "kill", "after"));
  EXPECT_NEAR(tool->LocalPosition().x, 2.0f, 1e-4f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenEndings, ATargetDeactivatedOrDestroyedMidTweenKillsIt) {
  struct Case {
    const char* name;
    std::function<void(Transform& parent, Transform& target)> act;
  };
  const Case cases[] = {
      {"own object deactivated", [](Transform&, Transform& t) { t.Owner().SetActive(false); }},
      {"parent deactivated", [](Transform& p, Transform&) { p.Owner().SetActive(false); }},
      {"own object destroyed", [](Transform&, Transform& t) { platform::Destroy(t.Owner()); }},
      {"parent destroyed", [](Transform& p, Transform&) { platform::Destroy(p.Owner()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.Clear();
    Transform& parent = MakeObject("Parent");
    Transform& target = MakeObject("Target", &parent);
    // Plain references dangle once their object is destroyed, so these refs tell below whether
    // parent and target may still be used.
    const platform::Ref<Transform> parentRef(parent), targetRef(target);
    Tween tween = Tweens::LocalMove(target, Vector3(8.0f, 0.0f, 0.0f), 0.5f)
                      .SetEase(Ease::Linear())
                      .OnComplete(Note("complete"))
                      .OnKill(Note("kill"));
    Frames(2);
    c.act(parent, target);
    Frames(1);
    // This number is that of the frame after the act, so the kill callback runs in that frame and
    // not inside SetActive or Destroy.
    const std::string killed = "kill@" + std::to_string(engine.FrameCount());
    EXPECT_THAT(journal.entries, ElementsAre(killed));
    EXPECT_FALSE(tween.IsActive());
    if (!parentRef || !targetRef) continue;
    parent.Owner().SetActive(true);
    target.Owner().SetActive(true);
    // Two of the tween's four frames had passed, which leaves x at 4. Four more would have taken a
    // resumed tween to 8.
    Frames(4);
    EXPECT_NEAR(target.LocalPosition().x, 4.0f, 1e-4f) << "a killed tween does not resume";
    EXPECT_THAT(journal.entries, ElementsAre(killed));
  }
}

TEST_F(TweenEndings, ACallbackWhoseOwnerIsNoLongerLiveIsSkipped) {
  Transform& blade = MakeObject("Blade");
  Tweens::LocalRotate(blade, TurnAboutY(90.0f), 1.0f).OnKill(blade.Owner(), Note("owned kill"));
  Tweens::LocalRotate(blade, TurnAboutY(90.0f), 1.0f).OnKill(tool->Owner(), Note("kill owned elsewhere"));
  Tweens::LocalMove(*tool, Vector3(1.0f), 0.25f).OnComplete(blade.Owner(), Note("owned completion"));
  Frames(1);
  // This ends both rotations, but only the callback owned by the tool's object runs. The move ends
  // by itself in frame 2, and its completion is dropped because the blade owned it.
  platform::Destroy(blade.Owner());
  Frames(2);
  EXPECT_THAT(journal.entries, ElementsAre("kill owned elsewhere@2"));
}

TEST_F(TweenEndings, AnEndedTweenLetsGoOfWhatItsCallbacksHold) {
  struct Case {
    const char* name;
    std::function<void(Tween&, Transform&)> end;
  };
  const Case cases[] = {
      {"completed", [this](Tween&, Transform&) { Frames(3); }},
      {"killed", [](Tween& tween, Transform&) { tween.Kill(); }},
      {"target destroyed",
       [this](Tween&, Transform& target) {
         platform::Destroy(target.Owner());
         Frames(1);
       }},
      {"scene unloaded", [this](Tween&, Transform&) { engine.UnloadScene(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& target = MakeObject("Target");
    auto held = std::make_shared<int>(0);
    Tween tween = Tweens::LocalMove(target, Vector3(1.0f), 0.25f)
                      .OnComplete([held] { ++*held; })
                      .OnKill([held] { ++*held; });
    // The local pointer and the copy in each of the two callbacks make 3. A count of 1 afterwards
    // means both closures were destroyed, even though the handle still exists.
    EXPECT_EQ(held.use_count(), 3);
    c.end(tween, target);
    EXPECT_EQ(*held, 1) << "exactly one ending callback ran";
    EXPECT_EQ(held.use_count(), 1);
  }
}

TEST_F(TweenEndings, CallbacksMayStartAndKillTweensAndAThrowingOneIsLoggedAndSurvived) {
  Tween second;
  Tweens::LocalMove(*tool, Vector3(2.0f, 0.0f, 0.0f), 0.25f).SetEase(Ease::Linear()).OnComplete([&] {
    // Made before the throw, so the test also shows that the new tween survives the exception.
    second = Tweens::LocalMove(*tool, Vector3(0.0f), 0.0f).OnComplete(Note("second complete"));
    throw std::runtime_error("no such thing");
  });
  Tween victim = Tweens::LocalScale(*tool, Vector3(3.0f), 1.0f).OnKill(Note("victim killed"));
  // This move ends in frame 2 as well, so the kill happens during the same update in which the
  // other callback throws.
  Tweens::LocalMove(MakeObject("Other"), Vector3(1.0f), 0.25f).OnComplete([&] { victim.Kill(); });
  Frames(2);
  EXPECT_EQ(tool->LocalPosition(), Vector3(2.0f, 0.0f, 0.0f)) << "the tween made in the update waits for the next";
  EXPECT_THAT(journal.entries, ElementsAre("victim killed@2"));
  EXPECT_THAT(ErrorLines(), ElementsAre("Exception in a tween callback: no such thing"));
  Frames(1);
  EXPECT_EQ(tool->LocalPosition(), Vector3(0.0f));
  EXPECT_THAT(journal.entries, ElementsAre("victim killed@2", "second complete@3"));
}

using TweenHandles = TweenFixture;

TEST_F(TweenHandles, AnEmptyOrEndedHandleDoesNothingAndNeverReachesATweenMadeLater) {
  Tween empty;
  EXPECT_FALSE(empty.IsActive());
  empty.SetEase(Ease::Linear()).OnComplete(Note("empty")).Kill();

  Tween ended = Tweens::LocalMove(*tool, Vector3(1.0f), 0.0f);
  Frames(1);
  Tween reused = Tweens::LocalMove(*tool, Vector3(8.0f, 0.0f, 0.0f), 1.0f).OnKill(Note("kill"));
  // Had these calls reached the newer tween, its kill note would be in the journal and x would not
  // get to 8.
  ended.SetEase(Ease::BackOut(2.0f)).OnComplete(Note("ended")).Kill();
  EXPECT_TRUE(reused.IsActive());
  Frames(8);
  EXPECT_EQ(tool->LocalPosition(), Vector3(8.0f, 0.0f, 0.0f));
  EXPECT_THAT(journal.entries, IsEmpty());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(TweenHandles, AHandleOfAGoneEngineIsSafeAndDoesNotReachTheNextEngine) {
  // Declared outside the block so that the handle outlives the engine its tween belonged to.
  Tween old;
  {
    platform::Engine other;
    platform::Transform& target = other.CreateObject("Old").GetTransform();
    old = Tweens::LocalMove(target, Vector3(1.0f), 1.0f);
  }
  EXPECT_FALSE(old.IsActive());  // this engine has no tween library yet
  // old and fresh are each the first tween of their engine, so a handle that knew only a tween's
  // place in the library would hit the wrong one here.
  Tween fresh = Tweens::LocalMove(*tool, Vector3(1.0f), 1.0f).OnKill(Note("kill"));
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_THAT(journal.entries, IsEmpty());
}

}  // namespace
