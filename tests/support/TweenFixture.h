/*
 * Gives tween tests a scene with one object to animate, frames of a fixed length and a journal of
 * when callbacks ran. SetUp runs the base fixture's first, then builds the scene, so `tool` is set
 * before a test body starts. The two free functions compare vectors and rotations and print both
 * values when they differ.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

// A scene with one object, "Tool", and frames of 1/8 s, so that fractions of a second are exact.
class TweenFixture : public EngineTest {
 protected:
  // Eight of these add up to exactly 1.0f, since a float holds each multiple of 1/8 on the way
  // without rounding.
  static constexpr float kFrame = 0.125f;

  void SetUp() override {
    EngineTest::SetUp();
    Build([&](platform::Engine& e) { tool = &e.CreateObject("Tool").GetTransform(); });
  }

  platform::Transform& MakeObject(std::string name, platform::Transform* parent = nullptr) {
    return engine.CreateObject(std::move(name), parent).GetTransform();
  }

  // Hides the base class's Frames to give the frame time a default; without the qualified name
  // this would call itself.
  void Frames(int count, float frameTime = kFrame) { EngineTest::Frames(count, frameTime); }

  // A callback that notes "<what>@<frame>" in the journal.
  std::function<void()> Note(const std::string& what) {
    // The frame count is read when the callback runs, not when it is made. `this` is captured, so
    // the callback must not run after the fixture is gone.
    return [this, what] { journal.Add(what + "@" + std::to_string(engine.FrameCount())); };
  }

  platform::Transform* tool = nullptr;
  Journal journal;
};

inline ::testing::AssertionResult Near(const platform::Vector3& actual, const platform::Vector3& expected,
                                       float tolerance = 1e-4f) {
  // Compared axis by axis, not by distance: an error of 0.00009 on all three axes still passes.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), platform::Vector3(tolerance)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(const platform::Quaternion& actual,
                                               const platform::Quaternion& expected, float tolerance = 1e-4f) {
  if (platform::ApproximatelyEqual(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotation (w " << actual.w << ", " << actual.x << ", " << actual.y << ", "
                                       << actual.z << ") is not (w " << expected.w << ", " << expected.x << ", "
                                       << expected.y << ", " << expected.z << ")";
}
