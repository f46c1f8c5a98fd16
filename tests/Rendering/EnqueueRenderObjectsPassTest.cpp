/*
 * Checks which draw command a camera records when an EnqueueRenderObjectsPass component is given
 * particular settings. The fixture builds a scene with two cameras and one such component, writes
 * the settings into its fields, runs frames and reads the commands back from the recorder by
 * camera name. Small builder functions vary one baseline record, and a parameter table pairs each
 * variant with the material, depth and stencil it should yield. The last test covers timing:
 * settings are taken up when the component is enabled, not while it runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Rendering/EnqueueRenderObjectsPass.h"
#include "platform/render/Material.h"
#include "support/FrameRecorder.h"
#include "support/SceneFields.h"

using platform::CompareFunction;
using platform::DepthState;
using platform::Material;
using platform::RenderObjectsSettings;
using platform::StencilOperation;
using platform::StencilState;

namespace {

// Stands at namespace scope because the settings refer to it by address, and those in the
// parameter table are kept until their tests run.
Material highlight{"Highlight", platform::Color(0.0f, 1.0f, 0.0f, 1.0f)};

class EnqueueRenderObjectsPassTest : public RecordedFrames {
 protected:
  platform::RenderTexture scannerTexture{"Scanner", 64, 64};
  EnqueueRenderObjectsPass* component = nullptr;

  // The fields are written inside the Build callback so that they are in place before the
  // component starts: a later change waits for the next enable, as the last test shows.
  // `component` is kept for tests that switch it off and on.
  void BuildWith(const RenderObjectsSettings& settings, bool targetScanner = false) {
    Build([&](platform::Engine& e) {
      platform::Camera& main = AddCamera(e, "Main");
      platform::Camera& scanner = AddCamera(e, "Scanner", &scannerTexture);
      component = &e.CreateObject("Chosen Objects").AddComponent<EnqueueRenderObjectsPass>();
      SetField(*component, "_settings", settings);
      SetField(*component, "_targetCamera", targetScanner ? &scanner : &main);
    });
  }

  // The one drawing command of that camera's latest frame.
  const FrameRecorder::Command& Drawn(const std::string& camera = "Main") {
    const auto& commands = recorder.LastCommands(camera);
    EXPECT_EQ(commands.size(), 1u);
    // EXPECT_EQ above records a failure but lets the function go on, so an empty list has to throw
    // here before commands[0] is read.
    if (commands.empty()) throw std::runtime_error("nothing drawn for " + camera);
    EXPECT_EQ(commands[0].kind, platform::RenderCommand::Kind::DrawObjects);
    return commands[0];
  }
};

// The baseline that the variants below change. It leaves the depth and stencil flags untouched, so
// a row that does not set them either expects neither state.
RenderObjectsSettings Chosen() {
  RenderObjectsSettings s;
  s.passTag = "See Through";
  s.timing = platform::RenderPassTiming::AfterTransparents;
  s.filterSettings.renderQueueType = platform::RenderQueueKind::Transparent;
  s.filterSettings.layerMask = platform::LayerBit(8) | platform::LayerBit(3);
  s.filterSettings.passNames = {"Forward"};
  s.cameraSettings.overrideCamera = true;
  s.cameraSettings.cameraFieldOfView = 40.0f;
  s.overrideMaterial = platform::Ref<Material>(&highlight);
  return s;
}

TEST_F(EnqueueRenderObjectsPassTest, DrawsTheChosenObjectsForTheTargetCameraOnly) {
  BuildWith(Chosen(), true);
  Frames(1);
  EXPECT_TRUE(recorder.LastCommands("Main").empty());
  const FrameRecorder::Command& drawn = Drawn("Scanner");
  EXPECT_EQ(drawn.objects.layerMask, (1u << 8) | (1u << 3));
  EXPECT_EQ(drawn.objects.queue, platform::RenderQueueKind::Transparent);
  EXPECT_EQ(drawn.passNames, std::vector<std::string>{"Forward"});
  EXPECT_TRUE(drawn.objects.camera.overrideCamera);
  EXPECT_EQ(drawn.objects.camera.cameraFieldOfView, 40.0f);
  EXPECT_EQ(drawn.objects.overrideMaterial.id, highlight.Id());
  EXPECT_EQ(drawn.objects.overrideMaterial.color, highlight.GetColor());
  EXPECT_EQ(recorder.LastCommands("Scanner")[0].timing, platform::RenderPassTiming::AfterTransparents);
}

// What a settings record gives the pass: the override material whatever the override mode, and
// depth and stencil states only where their flags are on.
struct OverrideCase {
  const char* name;
  RenderObjectsSettings settings;
  bool materialApplied;
  std::optional<DepthState> depth;
  std::optional<StencilState> stencil;
};

// Keeps the override material of Chosen() beside a shader, so the row can show that the material
// is still applied.
RenderObjectsSettings ShaderModeWithBoth() {
  RenderObjectsSettings s = Chosen();
  s.overrideMode = platform::RenderOverrideMode::Shader;
  s.overrideShader = "RedTint";
  s.overrideShaderPassIndex = 1;
  return s;
}

RenderObjectsSettings StencilOnly() {
  RenderObjectsSettings s = Chosen();
  s.overrideDepthState = false;
  // Set although the depth flag is off, so that a pass ignoring the flag would show a depth state
  // where the row expects none.
  s.depthCompareFunction = CompareFunction::Always;
  // The leading true is the flag; the five values after it come back in the same order in the
  // expected StencilState.
  s.stencilSettings = {true, 3, CompareFunction::Equal, StencilOperation::Replace, StencilOperation::Zero,
                       StencilOperation::IncrementWrap};
  return s;
}

RenderObjectsSettings DepthOnly() {
  RenderObjectsSettings s = Chosen();
  s.overrideDepthState = true;
  s.enableWrite = false;
  s.depthCompareFunction = CompareFunction::Greater;
  s.stencilSettings.stencilReference = 5;  // without its flag the stencil stays as it is
  return s;
}

RenderObjectsSettings NoMaterial() {
  RenderObjectsSettings s = Chosen();
  s.overrideMaterial = {};
  return s;
}

class OverridesOfTheSettings : public EnqueueRenderObjectsPassTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(OverridesOfTheSettings, ReachThePass) {
  const OverrideCase& c = GetParam();
  BuildWith(c.settings);
  Frames(1);
  const platform::ObjectsDraw& drawn = Drawn().objects;
  EXPECT_EQ(drawn.overrideMaterial.id, c.materialApplied ? highlight.Id() : platform::ObjectId{});
  EXPECT_EQ(drawn.depth, c.depth);
  EXPECT_EQ(drawn.stencil, c.stencil);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OverridesOfTheSettings,
    ::testing::Values(
        OverrideCase{"ShaderModeAppliesTheMaterialNotTheShader", ShaderModeWithBoth(), true, std::nullopt, std::nullopt},
        OverrideCase{"StencilWithoutDepth", StencilOnly(), true, std::nullopt,
                     StencilState{3, CompareFunction::Equal, StencilOperation::Replace, StencilOperation::Zero,
                                  StencilOperation::IncrementWrap}},
        OverrideCase{"DepthWithoutStencil", DepthOnly(), true, DepthState{false, CompareFunction::Greater}, std::nullopt},
        OverrideCase{"NoOverrideMaterialDrawsTheirOwn", NoMaterial(), false, std::nullopt, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EnqueueRenderObjectsPassTest, SettingsChangedWhileEnabledWaitForTheNextEnable) {
  BuildWith(Chosen());
  RenderObjectsSettings changed = Chosen();
  changed.filterSettings.layerMask = platform::LayerBit(1);
  // The component already runs with Chosen(), so the next frame still draws with bits 8 and 3,
  // mask 256 + 8 = 264. Only switching it off and on takes up bit 1, mask 2.
  SetField(*component, "_settings", changed);
  Frames(1);
  EXPECT_EQ(Drawn().objects.layerMask, (1u << 8) | (1u << 3));
  component->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(recorder.LastCommands("Main").empty()) << "nothing queued while disabled";
  component->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Drawn().objects.layerMask, 1u << 1);
}

}  // namespace
