/*
 * Checks that physics-moved objects are drawn smoothly when frames and physics steps run at
 * different rates. A mover or the walker moves a body at each step, the render system gathers a
 * frame, and the tests compare the drawn pose with the transform. The transform holds the latest
 * simulated pose, while the picture lies between the last two steps. Moves that are not the
 * simulation's own must show without that delay, and children, lights, views and projected points
 * must agree with the drawn pose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/PhysicsScene.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// Six frames span five steps, so the place of a frame between two steps shifts by a sixth of a
// step each time and the pattern repeats every six frames.
constexpr float kFrame = 1.0f / 60.0f;  // frames at 60 a second over physics steps at 50 a second

// Asks its kinematic body for one more move of `perStep` and one more turn of `turnPerStep` at
// every physics step.
class StepMover : public platform::Script {
 public:
  Vector3 perStep{0.0f};
  float turnPerStep = 0.0f;  // degrees about the vertical

 protected:
  // Each target starts from the current transform, so the body advances by one amount per step.
  // The body is looked up and used unchecked: the owner must have a RigidBody.
  void OnPhysicsStep() override {
    auto& body = *Owner().Find<platform::RigidBody>();
    const platform::Transform& t = Owner().GetTransform();
    body.MovePosition(t.Position() + perStep);
    // Multiplied from the left, so the turn is about the world's vertical whatever the body's own
    // tilt.
    body.MoveRotation(platform::AxisAngleRotation(Vector3(0.0f, 1.0f, 0.0f), turnPerStep) * t.Rotation());
  }
};

// Physics-moved objects with meshes, told apart in the gathered frame by their layers.
class DrawnPosesTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    engine.System<platform::RenderSystem>();
  }

  // The layer is the key by which DrawnModel finds the mesh again, so each object of a test needs
  // its own.
  platform::SceneObject& Body(int layer, const Vector3& position, bool kinematic) {
    platform::SceneObject& object = Object("Body", position);
    object.AddComponent<platform::BoxCollider>();
    object.AddComponent<platform::RigidBody>().SetKinematic(kinematic);
    Mesh(object, layer);
    return object;
  }

  static void Mesh(platform::SceneObject& object, int layer) {
    object.SetLayer(layer);
    object.AddComponent<platform::MeshRenderer>().SetMesh("Box");
  }

  StepMover& Mover(platform::SceneObject& body, const Vector3& perStep, float turnPerStep = 0.0f) {
    auto& mover = body.AddComponent<StepMover>();
    mover.perStep = perStep;
    mover.turnPerStep = turnPerStep;
    return mover;
  }

  const platform::RenderFrame& Frame() { return engine.System<platform::RenderSystem>().Frame(); }

  // Where the mesh on this layer was drawn in the latest frame.
  platform::Matrix4 DrawnModel(int layer) {
    for (const platform::MeshDraw& mesh : Frame().Meshes()) {
      if (mesh.layer == layer) return mesh.model;
    }
    // Records a failure and returns the identity, so the test goes on instead of reading a mesh
    // that isn't there.
    ADD_FAILURE() << "no mesh on layer " << layer;
    return platform::Matrix4(1.0f);
  }
  // GLM stores matrices by column, and the fourth column holds the translation.
  Vector3 Drawn(int layer) { return Vector3(DrawnModel(layer)[3]); }

  // Differences between consecutive values.
  static std::vector<float> Steps(const std::vector<float>& values) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < values.size(); ++i) steps.push_back(values[i] - values[i - 1]);
    return steps;
  }
};

TEST_F(DrawnPosesTest, ABodyMovedAtEachStepIsDrawnAnewEveryFrameWhileItsTransformKeepsTheSimulatedPose) {
  platform::SceneObject& body = Body(3, Vector3(0.0f), true);
  Mover(body, Vector3(0.1f, 0.0f, 0.0f));  // 5 units a second
  // 12 / 60 = 0.2 s, about ten steps, so the body is moving steadily before anything is measured.
  Frames(12, kFrame);
  std::vector<float> drawn;
  for (int i = 0; i < 30; ++i) {
    Frames(1, kFrame);
    const float simulated = body.GetTransform().Position().x;
    // std::remainder measures to the nearest multiple, so a value just below a whole step gives a
    // tiny negative number, where fmod would give almost 0.1.
    EXPECT_NEAR(std::remainder(simulated, 0.1f), 0.0f, 1e-4f) << "game code reads whole steps, frame " << i;
    EXPECT_LE(Drawn(3).x, simulated + 1e-5f) << "drawn behind the latest step, frame " << i;
    EXPECT_GE(Drawn(3).x, simulated - 0.1f - 1e-5f) << "and no further back than the step before";
    drawn.push_back(Drawn(3).x);
  }
  // The picture moves 0.083 each frame, while the transform moves 0.1 in most frames and 0 in the
  // others.
  for (float step : Steps(drawn)) EXPECT_NEAR(step, 5.0f / 60.0f, 1e-3f);
}

TEST_F(DrawnPosesTest, WhatHangsBelowABodyIsDrawnWithItAndTheViewMovesWithTheCameraOnIt) {
  platform::SceneObject& body = Body(3, Vector3(0.0f), true);
  Mover(body, Vector3(0.0f, 0.0f, 0.1f));
  platform::SceneObject& lamp = Object("Lamp", Vector3(0.0f, 2.0f, 0.0f), &body.GetTransform());
  Mesh(lamp, 4);
  lamp.AddComponent<platform::Light>();
  platform::SceneObject& eye = Object("Eye", Vector3(0.0f, 1.5f, 0.5f), &body.GetTransform());
  eye.AddComponent<platform::Camera>().SetMain(true);
  // 13 / 60 s is 10.83 steps, so this frame falls between two. At a whole number of steps the
  // comparisons would prove less, which the ASSERT below guards against.
  Frames(13, kFrame);
  ASSERT_NE(Drawn(3), body.GetTransform().Position()) << "the frame falls between two steps";
  // The offset can be added as it stands because the body doesn't turn.
  EXPECT_NEAR(glm::distance(Drawn(4), Drawn(3) + Vector3(0.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
  ASSERT_EQ(Frame().Lights().size(), 1u);
  EXPECT_NEAR(glm::distance(Frame().Lights()[0].position, Drawn(4)), 0.0f, 1e-5f);
  ASSERT_EQ(Frame().Views().size(), 1u);
  const platform::ViewDraw& view = Frame().Views()[0];
  const Vector3 drawnEye = Drawn(3) + Vector3(0.0f, 1.5f, 0.5f);
  EXPECT_NEAR(glm::distance(view.position, drawnEye), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(Vector3(view.view * platform::Vector4(drawnEye, 1.0f)), Vector3(0.0f)), 0.0f, 1e-5f)
      << "the view matrix sees from the drawn eye";
}

TEST_F(DrawnPosesTest, ATurningBodyIsDrawnPartOfTheWayRound) {
  platform::SceneObject& body = Body(3, Vector3(0.0f), true);
  Mover(body, Vector3(0.0f), 12.0f);  // 600 degrees a second
  Frames(12, kFrame);
  std::vector<float> drawnYaw;
  for (int i = 0; i < 24; ++i) {
    Frames(1, kFrame);
    // With w = 0 the vector is turned but not moved. The angle runs from +z towards +x.
    const Vector3 forward = Vector3(DrawnModel(3) * platform::Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    drawnYaw.push_back(glm::degrees(std::atan2(forward.x, forward.z)));
  }
  for (float step : Steps(drawnYaw)) {
    // atan2 jumps at 180 degrees: from 175 to -175 the difference is -350, which this brings back
    // to 10.
    const float turned = std::remainder(step, 360.0f);
    EXPECT_NEAR(turned, 600.0f / 60.0f, 0.05f);
  }
}

// The largest difference between matching elements of two matrices, so one number covers both
// position and rotation; equal matrices give 0.
float Farthest(const platform::Matrix4& a, const platform::Matrix4& b) {
  float farthest = 0.0f;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) farthest = std::max(farthest, std::abs(a[column][row] - b[column][row]));
  }
  return farthest;
}

struct StandingCase {
  const char* name;
  bool kinematic;
  Vector3 carriedPerStep;
  float turnedPerStep;
  // What befalls the carried body between two frames.
  void (*act)(platform::SceneObject& body, StepMover& mover);
  // Either one very short frame, to see the change before another step runs, or two normal frames,
  // to see it after steps have run.
  int framesAfter;
  float frameTimeAfter;
};

class DrawnWhereItStands : public DrawnPosesTest, public ::testing::WithParamInterface<StandingCase> {};

// A body carried along at each step for a while, then moved otherwise: it is drawn where its
// transform says, not on its way from where the carrying left it.
TEST_P(DrawnWhereItStands, AfterAMoveThatIsNotTheSimulationsOwn) {
  const StandingCase& c = GetParam();
  platform::SceneObject& body = Body(3, Vector3(0.0f, 20.0f, 0.0f), c.kinematic);
  StepMover& mover = Mover(body, c.carriedPerStep, c.turnedPerStep);
  Frames(13, kFrame);
  if (c.kinematic) {
    // Makes sure there is a delay to remove, or the final check would prove nothing. At frame 13
    // the body is drawn a sixth of a step behind, 0.1 / 6 = 0.017, only just over the limit, so
    // the frame count matters.
    ASSERT_GT(Farthest(DrawnModel(3), body.GetTransform().WorldMatrix()), 0.01f) << "carried, it is drawn behind";
  }
  c.act(body, mover);
  Frames(c.framesAfter, c.frameTimeAfter);
  EXPECT_LT(Farthest(DrawnModel(3), body.GetTransform().WorldMatrix()), 0.02f)
      << "transform at x " << body.GetTransform().Position().x << ", drawn at x " << Drawn(3).x;
}

const Vector3 kAlongX(0.1f, 0.0f, 0.0f);
// After 13 frames 0.0167 s of the next 0.02 s step have passed; adding 0.001 still starts no step.
constexpr float kBeforeAnyStep = 0.001f;

INSTANTIATE_TEST_SUITE_P(
    Moves, DrawnWhereItStands,
    ::testing::Values(
        StandingCase{"SetByCodeBetweenSteps", true, kAlongX, 0.0f,
                     [](platform::SceneObject& b, StepMover&) {
                       // The carrying had brought x to about 1, so a picture still blending from
                       // there would be far from -7.
                       b.GetTransform().SetPosition(Vector3(-7.0f, 20.0f, 0.0f));
                     },
                     1, kBeforeAnyStep},
        StandingCase{"TurnedByCodeBetweenSteps", true, Vector3(0.0f), 12.0f,
                     [](platform::SceneObject& b, StepMover&) {
                       b.GetTransform().SetRotation(platform::EulerRotation(Vector3(0.0f, 45.0f, 0.0f)));
                     },
                     1, kBeforeAnyStep},
        StandingCase{"PlacedByAMoveOfASimulatedBody", false, kAlongX, 0.0f,
                     [](platform::SceneObject& b, StepMover& mover) {
                       // Stopped first, or the mover would ask for its own move at the next step
                       // and compete with the placing below.
                       mover.SetEnabled(false);
                       // Clears the speed left over from the carrying, which would otherwise take
                       // the body on from its new place.
                       b.Find<platform::RigidBody>()->SetVelocity(Vector3(0.0f));
                       b.Find<platform::RigidBody>()->MovePosition(Vector3(9.0f, 20.0f, 0.0f));
                     },
                     2, kFrame},
        StandingCase{"NoLongerMovedByTheSimulation", true, kAlongX, 0.0f,
                     [](platform::SceneObject&, StepMover& mover) { mover.SetEnabled(false); }, 2, kFrame}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DrawnPosesTest, AStillGameHoldsThePictureWhereItWas) {
  platform::SceneObject& body = Body(3, Vector3(0.0f), true);
  Mover(body, Vector3(0.1f, 0.0f, 0.0f));
  Frames(13, kFrame);
  const Vector3 before = Drawn(3);
  engine.SetTimeScale(0.0f);
  Frames(5, kFrame);
  // Exact equality: the picture neither creeps on nor snaps to the latest step while time stands
  // still.
  EXPECT_EQ(Drawn(3), before);
}

// The movement kit's player walking at a steady speed, its camera on the pitch pivot.
class SteadyWalk : public DrawnPosesTest {
 protected:
  void SetUp() override {
    DrawnPosesTest::SetUp();
    Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(200.0f, 1.0f, 200.0f));
    walker = &WalkingPlayer();
    player = &walker->Owner();
    platform::Transform& pivot = *walker->GetSettings().cameraPitch.Get();
    // Created at the pivot's own world position and parented to it, so the camera sits exactly on
    // the pivot.
    Object("Main Camera", pivot.Position(), &pivot).AddComponent<platform::Camera>().SetMain(true);
    Frames(30, kFrame);  // settled on the floor
  }

  Vector3 DrawnCamera() { return Frame().Views().at(0).position; }

  platform::SceneObject* player = nullptr;
  platform::FirstPersonWalker* walker = nullptr;
};

TEST_F(SteadyWalk, RepeatsNoFrameAndMovesTheViewByNearEqualSteps) {
  walker->SetMoveDirection(Vector3(0.0f, 0.0f, 1.0f));  // 4 units a second
  Frames(30, kFrame);
  std::vector<float> drawn;
  std::vector<float> simulated;
  for (int i = 0; i < 60; ++i) {
    Frames(1, kFrame);
    drawn.push_back(DrawnCamera().z);
    simulated.push_back(player->GetTransform().Position().z);
  }
  for (float step : Steps(drawn)) EXPECT_NEAR(step, 4.0f / 60.0f, 0.004f);
  int still = 0;
  // Comparing with exactly 0 works because a frame without a step leaves the transform as it was.
  // Each such frame adds 1.
  for (float step : Steps(simulated)) still += step == 0.0f;
  // 60 frames hold about 50 steps, so some 10 frames have none; one fewer is allowed because 60
  // values give only 59 differences.
  EXPECT_GE(still, 9) << "the simulated pose stands still in one frame of six, which the picture does not show";
}

TEST_F(SteadyWalk, TurningByTheMouseIsShownAtOnceWhileTheWalkIsDrawnBetweenSteps) {
  walker->SetMoveDirection(Vector3(0.0f, 0.0f, 1.0f));
  Frames(31, kFrame);
  walker->AddYaw(90.0f);
  Frames(1, kFrame);
  // The inverse of the view matrix takes camera directions to world space, and +z is the way the
  // camera looks.
  const Vector3 forward = Vector3(glm::inverse(Frame().Views().at(0).view) * platform::Vector4(0.0f, 0.0f, 1.0f, 0.0f));
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f) << "the turn of this frame is in its picture";
  const Vector3 eye = player->GetTransform().TransformPoint(Vector3(0.0f, 1.6f, 0.0f));
  // The turn shows at once but the position may still trail the transform by up to one step, 4 /
  // 50 = 0.08.
  EXPECT_LT(glm::distance(DrawnCamera(), eye), 4.0f / 50.0f + 1e-3f) << "within a step of the simulated eye";
}

}  // namespace

// Records, after each frame's per-frame work as a world marker does, where the camera projects a
// point.
class ProjectionRecorder : public platform::Script {
 public:
  platform::Camera* camera = nullptr;
  Vector3 point{0.0f};
  Vector3 projected{0.0f};

 protected:
  // Each frame overwrites the last result, so the test must read it after every single frame. The
  // camera is used unchecked and has to be set before the first frame.
  void OnAfterFrame() override { projected = camera->ProjectToScreen(point); }
};

// A marker placed by the projection must sit on what the picture shows there, also when the frame
// falls between two physics steps of the body carrying the camera.
TEST_F(DrawnPosesTest, ACameraOnAMovingBodyProjectsPointsWhereItsDrawnViewShowsThem) {
  platform::SceneObject& body = Body(3, Vector3(0.0f), true);
  Mover(body, Vector3(0.1f, 0.0f, 0.05f));  // sideways, so the view sweeps past the point
  platform::SceneObject& eye = Object("Eye", Vector3(0.0f, 1.5f, 0.0f), &body.GetTransform());
  platform::Camera& camera = eye.AddComponent<platform::Camera>();
  camera.SetMain(true);
  auto& recorder = Object("Marker", Vector3(0.0f)).AddComponent<ProjectionRecorder>();
  recorder.camera = &camera;
  recorder.point = Vector3(1.0f, 1.0f, 8.0f);
  Frames(12, kFrame);
  int betweenSteps = 0;
  for (int i = 0; i < 18; ++i) {
    Frames(1, kFrame);
    const platform::ViewDraw& view = Frame().Views().at(0);
    const platform::Vector4 clip = view.projection * view.view * platform::Vector4(recorder.point, 1.0f);
    // Dividing by w gives -1 to 1 across the picture; this maps it to 0 up to the width in pixels,
    // so the middle, 0, lands on half the width. The height below works the same way, without a
    // flip.
    const float shownX = (clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(camera.PixelWidth());
    const float shownY = (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(camera.PixelHeight());
    EXPECT_NEAR(recorder.projected.x, shownX, 0.05f) << "frame " << i;
    EXPECT_NEAR(recorder.projected.y, shownY, 0.05f) << "frame " << i;
    // A step moves the body about 0.11, so even a sixth of it, 0.019, counts. Without enough such
    // frames the match above could come from the simulated pose alone.
    if (glm::distance(view.position, eye.GetTransform().Position()) > 0.01f) ++betweenSteps;
  }
  EXPECT_GE(betweenSteps, 10) << "most frames are drawn between two steps";
}
