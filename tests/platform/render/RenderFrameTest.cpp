/*
 * Gathers frames of a small scene through the running engine, then changes or destroys the sources
 * and checks that the gathered frame still holds the earlier values. The fixture owns the textures
 * and materials, Build fills the scene, Frames runs it, and Frame and Part read the result back
 * from RenderSystem. Draws refer to materials and pass names by a first index and a count into
 * arrays of the whole frame, so a check adds its own offset to the first index.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderObjectsPass.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ImageTexture.h"
#include "support/EngineTest.h"

using platform::Color;
using platform::Material;
using platform::MaterialDraw;
using platform::MaterialShader;
using platform::RenderFrame;
using platform::Vector3;

namespace {

// A screen camera looking at one box with two parts: a textured wood and a screen showing a
// render texture through the tint shader.
class RenderFrameTest : public EngineTest {
 protected:
  // Two pixels side by side, four bytes each in RGBA order, so the second pixel starts at byte 4
  // with the red value 120.
  platform::ImageTexture grain{"Grain", {2, 1, {90, 60, 30, 255, 120, 80, 40, 255}}};
  platform::RenderTexture view{"View", 64, 32};
  Material wood{"Wood", Color(0.6f, 0.4f, 0.2f, 1.0f)};
  Material screen{"Screen"};
  // Null until a test builds its scene and dangling once that scene is unloaded, so an id needed
  // later is taken before the unload.
  platform::Camera* camera = nullptr;
  platform::MeshRenderer* box = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    wood.SetTexture(&grain);
    screen.SetRenderTexture(&view);
    screen.SetShader("RedTint");
  }

  void BuildBox(std::vector<platform::Ref<Material>> materials) {
    Build([&](platform::Engine& e) {
      camera = &e.CreateObject("Camera").AddComponent<platform::Camera>();
      camera->SetMain(true);
      camera->SetBackground(Color(0.1f, 0.2f, 0.3f, 1.0f));
      platform::SceneObject& object = e.CreateObject("Box");
      object.SetLayer(5);
      object.GetTransform().SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
      box = &object.AddComponent<platform::MeshRenderer>();
      box->SetMesh("Box");
      box->SetMaterials(std::move(materials));
    });
  }

  const RenderFrame& Frame() { return engine.System<platform::RenderSystem>().Frame(); }
  // The index counts from the first mesh's own first material, and at(0) throws when no mesh was
  // gathered. Nothing here compares the index with materialCount, so tests assert that count
  // beforehand.
  const MaterialDraw& Part(std::size_t i) { return Frame().Materials()[Frame().Meshes().at(0).firstMaterial + i]; }
};

TEST_F(RenderFrameTest, KeepsWhatWasGatheredWhenMaterialsChangeAndRenderersAreDestroyedAfterwards) {
  BuildBox({platform::Ref<Material>(&wood), platform::Ref<Material>(&screen)});
  Frames(1);
  const platform::ObjectId cameraId = camera->Id();
  // The frame is already gathered here. Blue, emissive, no shader and no render texture would all
  // show up below if the frame read the live materials.
  wood.SetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
  wood.SetEmissive(true);
  screen.SetShader("");
  screen.SetRenderTexture(nullptr);
  engine.UnloadScene();  // the camera and the renderer go

  ASSERT_EQ(Frame().Meshes().size(), 1u);
  const platform::MeshDraw& mesh = Frame().Meshes()[0];
  EXPECT_EQ(Frame().Assets().Name(mesh.mesh), "Box");
  EXPECT_EQ(mesh.layer, 5);
  // The fourth column of the model matrix is the translation, here the local position of an object
  // that was given no parent.
  EXPECT_EQ(Vector3(mesh.model[3]), Vector3(1.0f, 2.0f, 3.0f));
  ASSERT_EQ(mesh.materialCount, 2u);

  EXPECT_EQ(Part(0).id, wood.Id());
  EXPECT_EQ(Part(0).color, Color(0.6f, 0.4f, 0.2f, 1.0f));
  EXPECT_EQ(Part(0).shader, MaterialShader::Standard);
  EXPECT_FALSE(Part(0).emissive);
  EXPECT_EQ(Part(0).texture, grain.Id());
  const platform::RenderAssets::TextureImage* image = Frame().Assets().Texture(grain.Id());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->name, "Grain");
  EXPECT_EQ(image->pixels->width, 2);
  EXPECT_EQ(image->pixels->rgba.at(4), 120);
  EXPECT_EQ(Part(0).renderTexture, platform::ObjectId{});

  EXPECT_EQ(Part(1).shader, MaterialShader::RedTint);
  EXPECT_EQ(Part(1).renderTexture, view.Id());
  EXPECT_TRUE(Part(1).emissive) << "a screen shows its picture whatever the lighting";
  EXPECT_EQ(Frame().Assets().MaterialName(screen.Id()), "Screen");

  ASSERT_EQ(Frame().Views().size(), 1u);
  EXPECT_EQ(Frame().Views()[0].camera, cameraId);
  EXPECT_EQ(Frame().Views()[0].background, Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(Frame().Views()[0].target, platform::ObjectId{}) << "the screen";
}

TEST_F(RenderFrameTest, OfTwoMainScreenCamerasOnlyTheFirstIsDrawnUntilItIsOff) {
  platform::Camera* second = nullptr;
  Build([&](platform::Engine& e) {
    // This camera comes first in creation order but is not marked as main, so it must not take the
    // view.
    e.CreateObject("Side").AddComponent<platform::Camera>();
    camera = &e.CreateObject("First").AddComponent<platform::Camera>();
    camera->SetMain(true);
    second = &e.CreateObject("Second").AddComponent<platform::Camera>();
    second->SetMain(true);
  });
  Frames(1);
  ASSERT_EQ(Frame().Views().size(), 1u);
  EXPECT_EQ(Frame().Views()[0].camera, camera->Id());

  camera->SetEnabled(false);
  Frames(1);
  ASSERT_EQ(Frame().Views().size(), 1u);
  EXPECT_EQ(Frame().Views()[0].camera, second->Id());
}

TEST_F(RenderFrameTest, APartWhoseMaterialIsGoneIsGatheredAsMissing) {
  auto gone = std::make_unique<Material>("Gone");
  BuildBox({platform::Ref<Material>(gone.get()), platform::Ref<Material>(&wood)});
  // Destroyed after the renderer got its reference and before the frame is gathered. The part
  // keeps its slot as an unset draw, so the wood stays at index 1 rather than moving up to 0.
  gone.reset();
  Frames(1);
  ASSERT_EQ(Frame().Meshes().at(0).materialCount, 2u);
  EXPECT_FALSE(Part(0).IsSet());
  EXPECT_EQ(Part(1).id, wood.Id());
}

TEST_F(RenderFrameTest, ARecordedCommandKeepsTheValuesItWasRecordedWith) {
  Material highlight{"Highlight", Color(0.0f, 1.0f, 0.0f, 1.0f)};
  platform::RenderObjectsPass pass("Chosen", platform::RenderPassTiming::AfterTransparents, {"Forward", "Outline"},
                                   platform::RenderQueueKind::Transparent, platform::LayerBit(3),
                                   platform::CustomCameraSettings{});
  pass.SetOverrideMaterial(&highlight);
  BuildBox({platform::Ref<Material>(&wood)});
  camera->PipelineRenderer().EnqueuePass(pass);
  Frames(1);
  // The command was recorded in the frame above. These changes touch the material, the pass's
  // choice of material and its depth state in turn, and none may reach the recorded command.
  highlight.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
  pass.SetOverrideMaterial(nullptr);
  pass.SetDepthState(false, platform::CompareFunction::Always);

  ASSERT_EQ(Frame().Commands().size(), 1u);
  const platform::ObjectsDraw& objects = Frame().Commands()[0].objects;
  EXPECT_EQ(Frame().Commands()[0].timing, platform::RenderPassTiming::AfterTransparents);
  EXPECT_EQ(objects.queue, platform::RenderQueueKind::Transparent);
  EXPECT_EQ(objects.layerMask, platform::LayerBit(3));
  EXPECT_EQ(objects.overrideMaterial.id, highlight.Id());
  EXPECT_EQ(objects.overrideMaterial.color, Color(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_FALSE(objects.depth.has_value());
  ASSERT_EQ(objects.passNameCount, 2u);
  // The two names lie next to each other from firstPassName on, in the order given to the pass,
  // and are turned back into text by the frame's asset table.
  EXPECT_EQ(Frame().Assets().Name(Frame().PassNames()[objects.firstPassName]), "Forward");
  EXPECT_EQ(Frame().Assets().Name(Frame().PassNames()[objects.firstPassName + 1]), "Outline");
}

}  // namespace
