/*
 * Moves a player around a glow and checks that the glow's renderer is on only beyond a set
 * distance. BuildGlow makes the scene, and ShownWithPlayerAt places the player, runs one frame and
 * reads the renderer, so each answer reflects the highlight's decision in that frame. The
 * remaining tests take the renderer away or leave it out to see how the highlight looks for one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "Highlights/Highlight.h"
#include "platform/render/MeshRenderer.h"
#include "support/PlayerScene.h"

using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A glow at (10, 0, 0) whose renderer sits on a child; the player starts far away.
class HighlightTest : public PlayerScene {
 protected:
  // The range is given squared, so 4 means 2 units. A negative value leaves the component's own
  // default in place.
  void BuildGlow(float sqrRange = -1.0f) {
    BuildPlayer([&](platform::Engine& e) {
      glow = &e.CreateObject("Glow");
      glow->GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
      highlight = &glow->AddComponent<Highlight>();
      if (sqrRange >= 0.0f) SetField(*highlight, "_sqrRangeInvisibility", sqrRange);
      renderer = &e.CreateObject("Shine", &glow->GetTransform()).AddComponent<platform::MeshRenderer>();
      player->GetTransform().SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    });
  }

  // The position must be set before the frame, as the highlight compares distances while the frame
  // runs. `renderer` has to point to a live component.
  bool ShownWithPlayerAt(const Vector3& position) {
    player->GetTransform().SetPosition(position);
    Frames(1);
    return renderer->Enabled();
  }

  platform::SceneObject* glow = nullptr;
  Highlight* highlight = nullptr;
  platform::MeshRenderer* renderer = nullptr;
};

struct RangeCase {
  const char* name;
  float sqrRange;  // negative: the default
  Vector3 player;
  bool shown;
};

TEST_F(HighlightTest, ShowsOnlyWhileThePlayerIsFartherThanTheRange) {
  // The default range of 5 is 25 squared. At (13, 4, 0) the squared distance is 9 + 16 = 25, which
  // is not farther, so the glow stays hidden; 5.01 gives about 25.1 and shows it. With a squared
  // range of 4, a distance of 3 gives 9 and shows, while 1.5 gives 2.25 and hides.
  const RangeCase cases[] = {
      {"far", -1.0f, {20.0f, 0.0f, 0.0f}, true},
      {"just outside the default range of 5", -1.0f, {10.0f, 0.0f, 5.01f}, true},
      {"exactly at the range", -1.0f, {13.0f, 4.0f, 0.0f}, false},
      {"inside", -1.0f, {11.0f, 0.0f, 1.0f}, false},
      {"on the glow", -1.0f, {10.0f, 0.0f, 0.0f}, false},
      {"a scene-set range of 2 units", 4.0f, {13.0f, 0.0f, 0.0f}, true},
      {"a scene-set range of 2 units, inside", 4.0f, {11.5f, 0.0f, 0.0f}, false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    BuildGlow(c.sqrRange);
    EXPECT_EQ(ShownWithPlayerAt(c.player), c.shown);
  }
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(HighlightTest, FollowsThePlayerBothWaysFrameByFrame) {
  BuildGlow();
  std::vector<bool> shown;
  // The distances to the glow at x = 10 are 10, 2, 1 and 6, so the renderer has to go off once and
  // come back on without a rebuild.
  for (float x : {20.0f, 12.0f, 9.0f, 16.0f}) shown.push_back(ShownWithPlayerAt(Vector3(x, 0.0f, 0.0f)));
  EXPECT_THAT(shown, ElementsAre(true, false, false, true));
}

TEST_F(HighlightTest, FindsItsRendererAgainOnceTheCachedOneIsGone) {
  BuildGlow();
  // This first frame makes the highlight find and keep the renderer that is destroyed next.
  EXPECT_TRUE(ShownWithPlayerAt(Vector3(30.0f, 0.0f, 0.0f)));
  engine.Destroy(*renderer);
  renderer = &engine.CreateObject("Shine again", &glow->GetTransform()).AddComponent<platform::MeshRenderer>();
  // Switched off first, so that finding it enabled afterwards proves the highlight reached the new
  // renderer.
  renderer->SetEnabled(false);
  EXPECT_TRUE(ShownWithPlayerAt(Vector3(30.0f, 0.0f, 0.0f)));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(HighlightTest, WithoutARendererItSaysSoOnce) {
  BuildPlayer([&](platform::Engine& e) { e.CreateObject("Bare glow").AddComponent<Highlight>(); });
  // Three frames with a single expected line show that the missing renderer is not reported again
  // in each frame.
  Frames(3);
  EXPECT_THAT(ErrorLines(), ElementsAre("Highlight on Bare glow finds no renderer on its object or below it."));
}

}  // namespace
