/*
 * Checks how renderers hold their materials and how one is found below an object. Renderers refer
 * to shared materials rather than owning copies, so replacing an entry goes through SetMaterials,
 * while changing a material itself shows on every renderer that uses it.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineTest.h"

using platform::Material;
using platform::MeshRenderer;
using platform::Ref;
using platform::Renderer;

namespace {

class Renderers : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build([](platform::Engine&) {});
  }

  Material stone{"Stone", platform::Color(0.5f, 0.5f, 0.5f, 1.0f)};
  Material moss{"Moss"};
  Material glow{"Glow"};
};

TEST_F(Renderers, HandOutTheirMaterialsAsACopyAndTakeThemBackWhole) {
  MeshRenderer& renderer = engine.CreateObject("Door").AddComponent<MeshRenderer>();
  // Stone fills two slots, so the test also shows that replacing slot 0 leaves the same material
  // in slot 2 alone.
  renderer.SetMaterials({Ref<Material>(stone), Ref<Material>(moss), Ref<Material>(stone)});

  std::vector<Ref<Material>> list = renderer.Materials();
  list[0] = Ref<Material>(glow);
  EXPECT_EQ(renderer.Materials()[0], &stone) << "the copy changes nothing by itself";
  renderer.SetMaterials(list);
  const std::vector<Ref<Material>> now = renderer.Materials();
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[0], &glow);
  EXPECT_EQ(now[1], &moss);
  EXPECT_EQ(now[2], &stone);
}

TEST_F(Renderers, ShareTheirMaterials) {
  MeshRenderer& a = engine.CreateObject("A").AddComponent<MeshRenderer>();
  MeshRenderer& b = engine.CreateObject("B").AddComponent<MeshRenderer>();
  a.SetMaterials({Ref<Material>(stone)});
  b.SetMaterials({Ref<Material>(stone)});
  // The returned list is a copy, but its entries still refer to the shared material, so the new
  // colour reaches b without a SetMaterials call.
  a.Materials()[0]->SetColor(platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(b.Materials()[0]->GetColor(), platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(Renderers, TheFirstOnAnObjectOrBelowItSkipsInactiveObjects) {
  platform::SceneObject& glowObject = engine.CreateObject("Glow");
  platform::SceneObject& hidden = engine.CreateObject("Hidden", &glowObject.GetTransform());
  hidden.AddComponent<MeshRenderer>();
  hidden.SetActive(false);
  platform::SceneObject& shown = engine.CreateObject("Shown", &glowObject.GetTransform());
  MeshRenderer& expected = shown.AddComponent<MeshRenderer>();
  // Hidden was created first but its object is inactive, so the search passes over it. Disabling
  // the component alone does not hide it from the search.
  EXPECT_EQ(glowObject.FindBelow<Renderer>(), &expected);
  expected.SetEnabled(false);
  EXPECT_EQ(glowObject.FindBelow<Renderer>(), &expected) << "a disabled renderer is still found, to be switched on";
}

}  // namespace
