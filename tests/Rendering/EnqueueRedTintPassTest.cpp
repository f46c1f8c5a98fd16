/*
 * Checks the tint component through the draw commands it causes and the temporary textures it
 * holds. BuildTargeting makes a level with two cameras and aims the tint at one of them or at
 * none; the recorder then gives the commands of a camera's latest frame by the camera's name. The
 * tests learn the handle of the temporary texture from the destination of the first copy, and look
 * it up again after a resize, a disable or the end of the level to see whether it still lives.
 */
#include <gtest/gtest.h>

#include "Rendering/EnqueueRedTintPass.h"
#include "platform/render/Material.h"
#include "support/FrameRecorder.h"
#include "support/SceneFields.h"

using platform::Material;
using platform::RenderTarget;

namespace {

class EnqueueRedTintPassTest : public RecordedFrames {
 protected:
  Material tint{"Red Tint", platform::Color(1.0f, 0.2f, 0.2f, 1.0f)};
  platform::RenderTexture scannerTexture{"Scanner", 256, 128};
  platform::Camera* main = nullptr;
  platform::Camera* scanner = nullptr;
  EnqueueRedTintPass* component = nullptr;

  // Takes "Main" or "Scanner"; any other text leaves the component without a camera. The two
  // cameras differ in size, 320 by 180 against 256 by 128, so a texture made for the wrong one is
  // noticed.
  void BuildTargeting(const char* target) {
    Build([&](platform::Engine& e) {
      main = &AddCamera(e, "Main");
      main->SetPixelSize(320, 180);
      scanner = &AddCamera(e, "Scanner", &scannerTexture);
      component = &e.CreateObject("Tint").AddComponent<EnqueueRedTintPass>();
      SetField(*component, "_redTintMaterial", &tint);
      // Wrapping the name in std::string compares the text; two plain character pointers would be
      // compared by address.
      platform::Camera* camera = target == std::string("Main") ? main : target == std::string("Scanner") ? scanner : nullptr;
      SetField(*component, "_targetCamera", camera);
    });
  }

  // The temporary texture a frame's tint copies went through.
  static platform::TextureHandle TemporaryOf(const std::vector<FrameRecorder::Command>& commands) {
    // No commands give an unset handle, so callers that rely on a texture should check for it
    // first.
    return commands.empty() ? platform::TextureHandle{} : platform::TextureHandle{commands[0].destination.texture};
  }
};

TEST_F(EnqueueRedTintPassTest, CopiesOnlyTheTargetCamerasPictureThroughBothPassesOfTheMaterial) {
  BuildTargeting("Scanner");
  Frames(1);
  EXPECT_TRUE(recorder.LastCommands("Main").empty());
  const auto& commands = recorder.LastCommands("Scanner");
  // Both entries are indexed below, so a different count must end the test here.
  ASSERT_EQ(commands.size(), 2u);
  const platform::TextureHandle temporary = TemporaryOf(commands);
  // The picture goes from the camera to the temporary texture with pass 0 and back with pass 1, so
  // neither copy reads the target it writes. Without the second copy the camera's picture would
  // stay as it was.
  EXPECT_EQ(commands[0].source, RenderTarget::CameraColor());
  EXPECT_EQ(commands[0].destination, RenderTarget::Temporary(temporary));
  EXPECT_EQ(commands[0].pass, 0);
  EXPECT_EQ(commands[1].source, RenderTarget::Temporary(temporary));
  EXPECT_EQ(commands[1].destination, RenderTarget::CameraColor());
  EXPECT_EQ(commands[1].pass, 1);
  for (const platform::DrawCommand& c : commands) {
    EXPECT_EQ(c.material.id, tint.Id());
    EXPECT_EQ(c.material.color, tint.GetColor());
    EXPECT_EQ(c.timing, platform::RenderPassTiming::AfterOpaques);
  }
}

TEST_F(EnqueueRedTintPassTest, WithoutATargetCameraNothingIsQueued) {
  BuildTargeting("none");
  Frames(2);
  EXPECT_TRUE(recorder.LastCommands("Main").empty());
  EXPECT_TRUE(recorder.LastCommands("Scanner").empty());
  EXPECT_EQ(Textures().Count(), 0u);
}

TEST_F(EnqueueRedTintPassTest, TheTemporaryTextureTakesTheCameraTargetSizeWithPointRepeatSampling) {
  BuildTargeting("Scanner");
  Frames(1);
  const auto* texture = Textures().Find(TemporaryOf(recorder.LastCommands("Scanner")));
  ASSERT_NE(texture, nullptr);
  // The size is that of the scanner's target texture, not of the main camera.
  EXPECT_EQ(texture->descriptor, (platform::TextureDescriptor{256, 128, platform::TextureFormat::Rgba8, 0, 1, false}));
  EXPECT_EQ(texture->sampling.filter, platform::FilterMode::Point);
  EXPECT_EQ(texture->sampling.wrap, platform::WrapMode::Repeat);
  EXPECT_FALSE(texture->sampling.shadowMap);
  EXPECT_EQ(texture->sampling.anisoLevel, 1);
  EXPECT_EQ(texture->sampling.mipMapBias, 0.0f);
  EXPECT_EQ(texture->sampling.name, "");
}

TEST_F(EnqueueRedTintPassTest, AScreenOfAnotherSizeGetsItsTemporaryTextureAgainAtTheNextFrame) {
  BuildTargeting("Main");
  Frames(2);
  const platform::TextureHandle before = TemporaryOf(recorder.LastCommands("Main"));
  // Compares the handle from the first frame with that from the second; the size did not change
  // between them, so both must name one texture.
  EXPECT_EQ(TemporaryOf(recorder.frames[0][1].commands).id, before.id) << "an unchanged size keeps the texture";
  main->SetPixelSize(640, 360);
  Frames(1);
  const platform::TextureHandle after = TemporaryOf(recorder.LastCommands("Main"));
  EXPECT_NE(after.id, before.id);
  // The old texture must be gone and not just unused, or each resize would leave one behind.
  EXPECT_EQ(Textures().Find(before), nullptr);
  ASSERT_NE(Textures().Find(after), nullptr);
  EXPECT_EQ(Textures().Find(after)->descriptor.width, 640);
  EXPECT_EQ(Textures().Find(after)->descriptor.height, 360);
}

TEST_F(EnqueueRedTintPassTest, EnableDisableEnableMakesASecondPassAndReleasesTheFirstTexture) {
  BuildTargeting("Main");
  Frames(1);
  const platform::TextureHandle first = TemporaryOf(recorder.LastCommands("Main"));
  // An unset handle would make the checks on the first texture below pass without proving
  // anything.
  ASSERT_TRUE(first.IsSet());

  component->SetEnabled(false);
  // Checked before another frame runs: the disable itself releases the texture, not the next
  // frame's drawing.
  EXPECT_EQ(Textures().Find(first), nullptr);
  Frames(1);
  EXPECT_TRUE(recorder.LastCommands("Main").empty()) << "no tint while disabled";

  component->SetEnabled(true);
  Frames(1);
  const platform::TextureHandle second = TemporaryOf(recorder.LastCommands("Main"));
  EXPECT_TRUE(second.IsSet());
  EXPECT_NE(second.id, first.id) << "a new pass with its own texture";
  EXPECT_EQ(Textures().Count(), 1u);
}

TEST_F(EnqueueRedTintPassTest, KeepsTheMaterialNamedAtTheEnableUntilTheNextOne) {
  BuildTargeting("Main");
  Material other{"Other"};
  // The component is already enabled, so its pass holds the earlier material. The field is read
  // again only when the component is switched off and on, which is why the frame in between still
  // shows the first material.
  SetField(*component, "_redTintMaterial", &other);
  Frames(1);
  EXPECT_EQ(recorder.LastCommands("Main").at(0).material.id, tint.Id());
  component->SetEnabled(false);
  component->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(recorder.LastCommands("Main").at(0).material.id, other.Id());
}

TEST_F(EnqueueRedTintPassTest, TheLevelsEndReleasesTheTexture) {
  BuildTargeting("Main");
  Frames(1);
  // The component is still enabled at this point, so ending the level must release the texture
  // without a disable by the test.
  engine.UnloadScene();
  EXPECT_EQ(Textures().Count(), 0u);
}

}  // namespace
