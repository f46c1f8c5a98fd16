/*
 * Gives tests of animated steps a common fixture that can run the same checks over different kinds
 * of step. Each builder places a target, sets up a step on it and returns a record with closures
 * that compare the live target with the expected pose. A test would take a builder from AllKinds,
 * pass it to Fresh, play the returned step and call the closures at chosen fractions. The closures
 * and the step pointer refer to scene objects, so a record must not be used after its scene is
 * gone.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Actions/AnimTransformDummyAction.h"
#include "Actions/AnimateTransformAction.h"
#include "Actions/MoveAction.h"
#include "Actions/MovePhysicsAction.h"
#include "Actions/RotateAction.h"
#include "Actions/RotateToTargetAction.h"
#include "Actions/ScaleAction.h"
#include "platform/core/Curve.h"
#include "platform/core/MathUtil.h"
#include "support/Steps.h"

// One animated step kind set up on a target, with what its blends and its end state look like.
struct AnimatedKind {
  // The builders use the step's class name, which is also the name they give the step's object.
  std::string name;
  // Not owned: it points at a step made in the fixture's scene.
  MyAction* step = nullptr;
  // The target is at the blend for fraction c of this run (start as captured at the first Play).
  std::function<void(float c)> expectAt;
  // The target is exactly in the end state.
  std::function<void()> expectEnd;
  // The target is as it was before any play.
  std::function<void()> expectUntouched;
  // Names of the step's serialized fields that the builder fills with an object, in the form
  // SetField takes.
  std::vector<std::string> references;
  // Set by MovePhysics; the other builders leave it false.
  bool physicsClock = false;
  // Cleared by AnimateTransform; the other builders leave it true.
  bool instantForm = true;
};

// The tolerance applies to each component on its own, not to the distance between the points.
inline void ExpectNear(const platform::Vector3& actual, const platform::Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectSameRotation(const platform::Quaternion& actual, const platform::Quaternion& expected,
                               float tolerance = 1e-5f) {
  // EXPECT_TRUE alone would report only a false value, so both quaternions are written out, w
  // first.
  EXPECT_TRUE(platform::ApproximatelyEqual(actual, expected, tolerance))
      << "got (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
      << expected.w << ", " << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Builds each animated kind with `_animTime` 1 and a linear curve; targets start away from
// their goals, and world-space kinds sit under an offset, turned and scaled parent.
class AnimatedStepTest : public StepTest {
 public:
  platform::Transform& Object(const std::string& name, platform::Transform* parent = nullptr) {
    return engine.CreateObject(name, parent).GetTransform();
  }

  // Each call makes another parent object. Its offset, turn and uneven scale make local and world
  // poses differ, so a step that mixed up the two spaces would miss its expected blend.
  platform::Transform& Parent() {
    platform::Transform& parent = Object("parent");
    parent.SetLocalPosition({2.0f, -1.0f, 3.0f});
    parent.SetLocalRotation(platform::EulerRotation({0.0f, 40.0f, 10.0f}));
    parent.SetLocalScale({2.0f, 0.5f, 1.5f});
    return parent;
  }

  template <class T>
  T& Step(const std::string& name) {
    // With 1 s and a linear curve from (0, 0) to (1, 1), the blend fraction equals the seconds
    // played: 0.25 s gives c = 0.25. That lets tests pass elapsed time straight to expectAt.
    T& step = Make<T>(name);
    SetField(step, "_animTime", 1.0f);
    SetField(step, "_ease", platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    return step;
  }

  AnimatedKind Move() {
    auto& target = Object("moved");
    // Halfway, at c = 0.5, the expected position is (3, 0, 3.25).
    const platform::Vector3 start(1.0f, 2.0f, 3.0f), goal(5.0f, -2.0f, 3.5f);
    target.SetLocalPosition(start);
    auto& step = Step<MoveAction>("MoveAction");
    SetField(step, "_target", &target);
    SetField(step, "_finalLocalPosition", goal);
    // The closures capture the target by reference, to read its pose when called, but copy start
    // and goal, which are locals that end with this function. Blends are compared with a
    // tolerance, the end and untouched states exactly.
    return {"MoveAction",
            &step,
            [&target, start, goal](float c) { ExpectNear(target.LocalPosition(), platform::Lerp(start, goal, c)); },
            [&target, goal] { EXPECT_EQ(target.LocalPosition(), goal); },
            [&target, start] { EXPECT_EQ(target.LocalPosition(), start); },
            {"_target"}};
  }

  AnimatedKind Scale() {
    auto& target = Object("scaled");
    // Two axes grow and one shrinks, so a mixed-up axis shows: at c = 0.25 the scale is (1.25,
    // 1.5, 1.625).
    const platform::Vector3 start(1.0f, 1.0f, 2.0f), goal(2.0f, 3.0f, 0.5f);
    target.SetLocalScale(start);
    auto& step = Step<ScaleAction>("ScaleAction");
    SetField(step, "_target", &target);
    SetField(step, "_finalScale", goal);
    return {"ScaleAction",
            &step,
            [&target, start, goal](float c) { ExpectNear(target.LocalScale(), platform::Lerp(start, goal, c)); },
            [&target, goal] { EXPECT_EQ(target.LocalScale(), goal); },
            [&target, start] { EXPECT_EQ(target.LocalScale(), start); },
            {"_target"}};
  }

  AnimatedKind Rotate() {
    auto& target = Object("turned");
    const platform::Quaternion start = platform::EulerRotation({0.0f, 30.0f, 0.0f});
    const platform::Vector3 euler(10.0f, 120.0f, -20.0f);
    // The end check is exact, so the step must finish on the very quaternion EulerRotation makes
    // from these angles, not on a near one.
    const platform::Quaternion goal = platform::EulerRotation(euler);
    target.SetLocalRotation(start);
    auto& step = Step<RotateAction>("RotateAction");
    SetField(step, "_target", &target);
    SetField(step, "_finalLocalEulerRotation", euler);
    return {"RotateAction",
            &step,
            [&target, start, goal](float c) {
              ExpectSameRotation(target.LocalRotation(), platform::RotationBlend(start, goal, c));
            },
            [&target, goal] { EXPECT_EQ(target.LocalRotation(), goal); },
            [&target, start] { EXPECT_EQ(target.LocalRotation(), start); },
            {"_target"}};
  }

  AnimatedKind AnimateTransform() {
    auto& target = Object("animated");
    // Both positions have y = 1, so only x and z travel; halfway is (-2, 1, 1). Position and
    // rotation are checked at the same fraction, as one curve drives both.
    const platform::Vector3 startPos(0.0f, 1.0f, 0.0f), goalPos(-4.0f, 1.0f, 2.0f);
    const platform::Quaternion startRot = platform::EulerRotation({0.0f, -60.0f, 0.0f});
    const platform::Vector3 euler(0.0f, 90.0f, 45.0f);
    const platform::Quaternion goalRot = platform::EulerRotation(euler);
    target.SetLocalPosition(startPos);
    target.SetLocalRotation(startRot);
    auto& step = Step<AnimateTransformAction>("AnimateTransformAction");
    SetField(step, "_target", &target);
    SetField(step, "_finalLocalPosition", goalPos);
    SetField(step, "_finalLocalEulerRotation", euler);
    AnimatedKind kind{"AnimateTransformAction",
                      &step,
                      [&target, startPos, goalPos, startRot, goalRot](float c) {
                        ExpectNear(target.LocalPosition(), platform::Lerp(startPos, goalPos, c));
                        ExpectSameRotation(target.LocalRotation(), platform::RotationBlend(startRot, goalRot, c));
                      },
                      [&target, goalPos, goalRot] {
                        EXPECT_EQ(target.LocalPosition(), goalPos);
                        EXPECT_EQ(target.LocalRotation(), goalRot);
                      },
                      [&target, startPos, startRot] {
                        EXPECT_EQ(target.LocalPosition(), startPos);
                        EXPECT_EQ(target.LocalRotation(), startRot);
                      },
                      {"_target"}};
    // Differs from the default, which is why the record is a named variable here rather than
    // returned directly.
    kind.instantForm = false;
    return kind;
  }

  AnimatedKind AnimTransformDummy() {
    auto& target = Object("carried", &Parent());
    target.SetLocalPosition({1.0f, 0.0f, -1.0f});
    auto& marker = Object("marker");
    marker.SetLocalPosition({3.0f, 1.0f, 4.0f});
    marker.SetLocalRotation(platform::EulerRotation({0.0f, 90.0f, 30.0f}));
    // Read only after the target has its parent and local position, as this is the world pose the
    // blend starts from. Reading it earlier would record a different start.
    const platform::Vector3 startPos = target.Position();
    const platform::Quaternion startRot = target.Rotation();
    auto& step = Step<AnimTransformDummyAction>("AnimTransformDummyAction");
    SetField(step, "_target", &target);
    SetField(step, "_endPointDummy", &marker);
    return {"AnimTransformDummyAction",
            &step,
            [&target, &marker, startPos, startRot](float c) {
              // The marker is read when the check runs, so the expectation follows a marker that a
              // test has moved since. The tolerance is wider than the default because the target's
              // world pose is worked out through its parent.
              ExpectNear(target.Position(), platform::Lerp(startPos, marker.Position(), c), 1e-4f);
              ExpectSameRotation(target.Rotation(), platform::RotationBlend(startRot, marker.Rotation(), c), 1e-4f);
            },
            [&target, &marker] {
              // Near rather than equal, since a world pose written under a turned and scaled
              // parent can come back with rounding. The untouched check below can be exact,
              // because nothing was written.
              ExpectNear(target.Position(), marker.Position());
              ExpectSameRotation(target.Rotation(), marker.Rotation());
            },
            [&target, startPos, startRot] {
              EXPECT_EQ(target.Position(), startPos);
              EXPECT_EQ(target.Rotation(), startRot);
            },
            {"_target", "_endPointDummy"}};
  }

  AnimatedKind MovePhysics() {
    auto& target = Object("pushed", &Parent());
    target.SetLocalPosition({-1.0f, 2.0f, 0.5f});
    auto& marker = Object("holder");
    marker.SetLocalPosition({-3.0f, 0.0f, 6.0f});
    // World position again; this kind has no rotation check because only the position is compared
    // with the marker's.
    const platform::Vector3 start = target.Position();
    auto& step = Step<MovePhysicsAction>("MovePhysicsAction");
    SetField(step, "_target", &target);
    SetField(step, "_dummyPosHolder", &marker);
    AnimatedKind kind{"MovePhysicsAction",
                      &step,
                      [&target, &marker, start](float c) {
                        ExpectNear(target.Position(), platform::Lerp(start, marker.Position(), c), 1e-4f);
                      },
                      [&target, &marker] { ExpectNear(target.Position(), marker.Position()); },
                      [&target, start] { EXPECT_EQ(target.Position(), start); },
                      {"_target", "_dummyPosHolder"}};
    // Tells a test that this kind's progress goes by the physics clock, so it may have to advance
    // time differently for it.
    kind.physicsClock = true;
    return kind;
  }

  AnimatedKind RotateToTarget() {
    auto& turned = Object("watcher", &Parent());
    turned.SetLocalRotation(platform::EulerRotation({0.0f, 10.0f, 0.0f}));
    auto& target = Object("watched");
    target.SetLocalPosition({6.0f, 3.0f, -2.0f});
    const platform::Quaternion start = turned.Rotation();
    // The goal is worked out once from where both objects stand now, so it holds only while
    // neither is moved. They must also stand apart, as a zero direction cannot be normalized.
    const platform::Quaternion goal =
        platform::LookRotation(glm::normalize(target.Position() - turned.Position()), {0.0f, 1.0f, 0.0f});
    auto& step = Step<RotateToTargetAction>("RotateToTargetAction");
    // Here `_target` is the object looked at and stays still; the one that turns, and that the
    // closures check, is `_rotateObject`.
    SetField(step, "_rotateObject", &turned);
    SetField(step, "_target", &target);
    return {"RotateToTargetAction",
            &step,
            [&turned, start, goal](float c) {
              ExpectSameRotation(turned.Rotation(), platform::RotationBlend(start, goal, c), 1e-4f);
            },
            [&turned, goal] { ExpectSameRotation(turned.Rotation(), goal); },
            [&turned, start] { EXPECT_EQ(turned.Rotation(), start); },
            {"_rotateObject", "_target"}};
  }

  using Builder = AnimatedKind (AnimatedStepTest::*)();
  // Holds member pointers rather than finished records, so that each kind can be built in a scene
  // of its own. A new builder must be added here to be part of tests that loop over the list.
  static std::vector<Builder> AllKinds() {
    return {&AnimatedStepTest::Move,          &AnimatedStepTest::Scale,
            &AnimatedStepTest::Rotate,        &AnimatedStepTest::AnimateTransform,
            &AnimatedStepTest::AnimTransformDummy, &AnimatedStepTest::MovePhysics,
            &AnimatedStepTest::RotateToTarget};
  }

  // A fresh scene for each kind of a table.
  AnimatedKind Fresh(Builder builder) {
    // The order matters: the scene is replaced first, then the journal and log are emptied so that
    // nothing from an earlier kind is counted, and the builder runs last so its objects belong to
    // the new scene. Records from an earlier call must not be used afterwards.
    Build([](platform::Engine&) {});
    journal.Clear();
    platform::Log::Clear();
    return (this->*builder)();
  }
};
