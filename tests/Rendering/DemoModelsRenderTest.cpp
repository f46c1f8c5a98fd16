#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/InputTimeline.h"
#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/DepthOfField.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenEffectProfile.h"
#include "platform/window/GltfReader.h"
#include "support/DemoWindow.h"

using platform::ScreenImage;

namespace {

constexpr int kW = 640;
constexpr int kH = 360;

// A rectangle of pixels, rows counted from the top; empty until a pixel is added.
struct PixelBox {
  int left = std::numeric_limits<int>::max();
  int top = std::numeric_limits<int>::max();
  int right = std::numeric_limits<int>::min();
  int bottom = std::numeric_limits<int>::min();

  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  bool Holds(const PixelBox& inner, int margin) const {
    return inner.left >= left - margin && inner.right <= right + margin && inner.top >= top - margin &&
           inner.bottom <= bottom + margin;
  }
};

std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
  return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

struct Changes {
  int count = 0;
  PixelBox box;
  std::vector<bool> changed;  // row by row from the top
};

// The pixels whose colour differs between two pictures of one size.
Changes Changed(const ScreenImage& a, const ScreenImage& b) {
  Changes changes;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      const bool differs = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.01f;
      changes.changed.push_back(differs);
      if (differs) {
        ++changes.count;
        changes.box.Add(x, y);
      }
    }
  }
  return changes;
}

// The demo played by its own timeline.
class DemoModels : public DemoWindow {
 protected:
  DemoModels() : DemoWindow(kW, kH) {}

  void SetUp() override {
    DemoWindow::SetUp();
    Play(platform::InputTimeline::Load(std::string(GAME_SOURCE_DIR) + "/Assets/Input/Demo.json"));
  }

  // The lens and blur effects move pixels away from where their surfaces are drawn.
  static void SwitchOffScreenEffects() {
    platform::ScreenEffectProfile* effects = platform::Camera::MainCamera()->Effects();
    ASSERT_NE(effects, nullptr);
    if (auto* e = effects->Find<platform::LensDistortion>()) e->SetActive(false);
    if (auto* e = effects->Find<platform::DepthOfField>()) e->SetActive(false);
    if (auto* e = effects->Find<platform::ChromaticAberration>()) e->SetActive(false);
  }

  // The pixels that the renderers of the named objects cover at this moment: those that change
  // when the renderers are switched off. They are on again afterwards.
  Changes CoveredBy(const std::vector<std::string>& objects) {
    SwitchOffScreenEffects();
    const ScreenImage shown = Redrawn();
    EXPECT_EQ(Changed(shown, Redrawn()).count, 0) << "the same moment draws the same picture";
    const std::vector<platform::MeshRenderer*> renderers = RenderersOf(objects);
    EXPECT_EQ(renderers.size(), objects.size()) << "each object carries a mesh renderer";
    for (platform::MeshRenderer* r : renderers) {
      EXPECT_TRUE(r->IsActiveAndEnabled()) << r->Owner().Name();
      r->SetEnabled(false);
    }
    Changes covered = Changed(shown, Redrawn());
    for (platform::MeshRenderer* r : renderers) r->SetEnabled(true);
    return covered;
  }

  std::vector<platform::MeshRenderer*> RenderersOf(const std::vector<std::string>& names) const {
    std::vector<platform::MeshRenderer*> all, chosen;
    for (const platform::SceneObject* root : engine.Roots()) root->FindAllBelow(all);
    for (platform::MeshRenderer* r : all) {
      if (std::ranges::find(names, r->Owner().Name()) != names.end()) chosen.push_back(r);
    }
    return chosen;
  }

  // Where the vertices of the renderer's mesh land on screen, by the camera's own projection.
  static void AddProjectedMesh(const platform::MeshRenderer& renderer, PixelBox& box) {
    const platform::MeshData mesh =
        platform::GltfReader::Read(std::string(GAME_SOURCE_DIR) + "/" + renderer.Mesh(), GAME_SOURCE_DIR);
    const platform::Matrix4 place =
        glm::scale(renderer.Owner().GetTransform().WorldMatrix(), renderer.MeshSize());
    const platform::Camera* camera = platform::Camera::MainCamera();
    for (const platform::MeshVertex& v : mesh.vertices) {
      const platform::Vector3 s = camera->ProjectToScreen(platform::Vector3(place * platform::Vector4(v.position, 1.0f)));
      ASSERT_GT(s.z, camera->NearClip()) << renderer.Owner().Name() << " lies wholly in front of the camera";
      box.Add(static_cast<int>(std::floor(s.x)), kH - 1 - static_cast<int>(std::floor(s.y)));
    }
  }
};

struct ModelCase {
  const char* name;
  long long frame;                   // a moment of the demo's own timeline that shows them
  std::vector<std::string> objects;  // whose renderers are switched off
  int fewestPixels;                  // the least they cover at that moment
};

void PrintTo(const ModelCase& row, std::ostream* out) { *out << row.name; }

class DemoModelsDrawn : public DemoModels, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(DemoModelsDrawn, CoverPixelsWhereTheirObjectsAre) {
  const ModelCase& c = GetParam();
  DrawnAt(c.frame);
  const Changes covered = CoveredBy(c.objects);
  ASSERT_GE(covered.count, c.fewestPixels);
  PixelBox projected;
  for (const platform::MeshRenderer* r : RenderersOf(c.objects)) AddProjectedMesh(*r, projected);
  EXPECT_TRUE(projected.Holds(covered.box, 2))
      << "the pixels that change " << covered.box << " lie where the meshes project " << projected;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DemoModelsDrawn,
    ::testing::Values(ModelCase{"TheMonsterComingDownTheCorridor", 110, {"Model"}, 3000},
                      ModelCase{"TheBladesOnTheMultitool", 110, {"Blade 1", "Blade 2", "Blade 3"}, 150},
                      ModelCase{"TheLightBurstOfTheAttack", 321, {"Light Burst"}, 1000}),
    [](const auto& row) { return std::string(row.param.name); });

// The player stands still and the tool with it, so only the blades move between the two moments:
// the first blade out in its swing, then back at rest while the others are on their way back.
TEST_F(DemoModels, TheBladesSwingInTheirIdleLoopWhereTheyCanBeSeen) {
  const std::vector<std::string> blades = {"Blade 1", "Blade 2", "Blade 3"};
  DrawnAt(50);
  const Changes out = CoveredBy(blades);
  DrawnAt(110);
  const Changes back = CoveredBy(blades);
  int moved = 0;
  for (std::size_t i = 0; i < out.changed.size(); ++i) moved += out.changed[i] != back.changed[i];
  EXPECT_GT(moved, 300) << "pixels covered by the blades at one moment and not at the other";
}

}  // namespace
