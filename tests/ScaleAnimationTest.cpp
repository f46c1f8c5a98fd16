/*
 * Steps an engine by fixed frames and compares an object's scale, active state and existence with
 * the time that has passed. Place builds the object with a duration and an end scale, Frames
 * advances the clock, and the assertions read the object between the two. The later cases stop the
 * clock or deactivate the object from outside to see what the tween then leaves undone.
 */
#include <gtest/gtest.h>

#include "ScaleAnimation.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

using platform::Vector3;

namespace {

class ScaleAnimationTest : public EngineTest {
 protected:
  // Held as a Ref because the tests ask it whether the object still exists after its destruction.
  platform::Ref<platform::SceneObject> object;

  void Place(float animTime, Vector3 endScale) {
    Build([&](platform::Engine& e) {
      platform::SceneObject& o = e.CreateObject("Puff");
      object = platform::Ref<platform::SceneObject>(&o);
      auto& animation = o.AddComponent<ScaleAnimation>();
      SetField(animation, "_animTime", animTime);
      SetField(animation, "_endScale", endScale);
    });
  }
  Vector3 Scale() const { return object->GetTransform().LocalScale(); }
};

TEST_F(ScaleAnimationTest, GrowsToItsEndScaleThenVanishesAndIsDestroyedASecondLater) {
  Place(1.0f, Vector3(3.0f));
  Frames(5, 0.125f);
  EXPECT_GT(Scale().x, 1.0f);
  EXPECT_LT(Scale().x, 3.0f);
  EXPECT_TRUE(object->ActiveSelf());
  Frames(4, 0.125f);  // the tween's second of frame time is through
  EXPECT_EQ(Scale(), Vector3(3.0f));
  EXPECT_FALSE(object->ActiveSelf());
  Frames(7, 0.125f);
  EXPECT_TRUE(object) << "still there before the second is up";
  Frames(2, 0.125f);
  EXPECT_FALSE(object);
}

TEST_F(ScaleAnimationTest, WithoutDurationTakesTheEndScaleAtItsFirstUpdate) {
  Place(0.0f, Vector3(0.5f, 2.0f, 1.0f));
  Frames(1, 0.25f);
  EXPECT_EQ(Scale(), Vector3(0.5f, 2.0f, 1.0f));
  EXPECT_FALSE(object->ActiveSelf());
  // Three more frames add 0.75 s, short of the second that destruction waits; the next two bring
  // it to 1.25 s.
  Frames(3, 0.25f);
  EXPECT_TRUE(object);
  Frames(2, 0.25f);
  EXPECT_FALSE(object);
}

TEST_F(ScaleAnimationTest, StandsStillWhileTheGameIsPaused) {
  engine.SetTimeScale(0.0f);
  Place(0.5f, Vector3(2.0f));
  Frames(20, 0.1f);
  EXPECT_EQ(Scale(), Vector3(1.0f));
  EXPECT_TRUE(object->ActiveSelf());
  engine.SetTimeScale(1.0f);
  Frames(6, 0.1f);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(ScaleAnimationTest, AnObjectDeactivatedByOthersDuringTheTweenIsNotDestroyed) {
  Place(1.0f, Vector3(2.0f));
  Frames(2, 0.1f);
  object->SetActive(false);
  // 3 s is well past the 1 s tween plus the 1 s wait before destruction.
  Frames(30, 0.1f);
  EXPECT_TRUE(object);
  EXPECT_LT(Scale().x, 2.0f);
}

}  // namespace
