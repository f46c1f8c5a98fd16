#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "_Art/Crosspromo/Parallacs.h"
#include "platform/core/Random.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

using platform::Ref;
using platform::Sprite;
using platform::UiImage;
using platform::UiRect;
using platform::Vector2;

namespace {

// A banner of three layers at (100, 50), (200, 50) and (300, 50): base speed 10, a fifth of it
// more per layer, so layer 0 slides at 12, layer 2 at 16 units a second, and layer 1 (the
// hands) moves up and down at 40.
class ParallacsTest : public EngineTest {
 protected:
  Sprite backgroundRest{"Background Rest"}, backgroundBlink{"Background Blink"};
  Sprite handsRest{"Hands Rest"}, handsBlink{"Hands Blink"};
  Sprite logoRest{"Logo Rest"}, logoBlink{"Logo Blink"};
  std::vector<UiRect*> layers;
  UiImage* logo = nullptr;
  Parallacs* banner = nullptr;

  void BuildBanner(float periodSec) {
    platform::Random::Seed(7);
    Build([&](platform::Engine& e) {
      platform::SceneObject& root = e.CreateObject("Banner");
      std::vector<UiRect*> made;
      for (int i = 0; i < 3; ++i) {
        platform::SceneObject& layer = e.CreateObject("Layer " + std::to_string(i), &root.GetTransform());
        UiRect& rect = layer.AddComponent<UiRect>();
        rect.SetAnchoredPosition(Vector2(100.0f * static_cast<float>(i + 1), 50.0f));
        layer.AddComponent<UiImage>();
        made.push_back(&rect);
      }
      layers = made;
      logo = &e.CreateObject("Logo", &root.GetTransform()).AddComponent<UiImage>();
      banner = &root.AddComponent<Parallacs>();
      SetField(*banner, "_baseSpeed", 10.0f);
      SetField(*banner, "_layerSpeedRatio", 0.2f);
      SetField(*banner, "_periodSec", periodSec);
      SetField(*banner, "_layers", std::vector<UiRect*>(made.begin(), made.end()));
      SetField(*banner, "_backgrounds", std::vector<Sprite*>{&backgroundRest, &backgroundBlink});
      SetField(*banner, "_hands", std::vector<Sprite*>{&handsRest, &handsBlink});
      SetField(*banner, "_logoImage", logo);
      SetField(*banner, "_logos", std::vector<Sprite*>{&logoRest, &logoBlink});
    });
  }

  Vector2 At(int layer) const { return layers[static_cast<std::size_t>(layer)]->AnchoredPosition(); }
  static void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }
  // Which look the three images show: 0 or 1 when all agree, -1 otherwise.
  int Look() const {
    UiImage* background = layers[0]->Owner().Find<UiImage>();
    UiImage* hands = layers[1]->Owner().Find<UiImage>();
    const bool rest = background->GetSprite() != &backgroundBlink && hands->GetSprite() != &handsBlink &&
                      logo->GetSprite() != &logoBlink;
    const bool blink = background->GetSprite() == &backgroundBlink && hands->GetSprite() == &handsBlink &&
                       logo->GetSprite() == &logoBlink;
    return rest ? 0 : blink ? 1 : -1;
  }
};

TEST_F(ParallacsTest, SlidesEachLayerAtItsOwnSpeedOnRealTimeWhileTheGameIsPaused) {
  engine.SetTimeScale(0.0f);
  BuildBanner(10.0f);
  Frames(8, 0.25f);  // 2 s of real time
  ExpectNear(At(0), Vector2(100.0f - 24.0f, 50.0f));
  ExpectNear(At(1), Vector2(200.0f, 50.0f - 80.0f));
  ExpectNear(At(2), Vector2(300.0f - 32.0f, 50.0f));
}

TEST_F(ParallacsTest, APhaseBackSnapsTheLayersToTheirSavedPositionsWhateverTheFrameTimes) {
  BuildBanner(1.0f);
  // The phase to the left runs out in its fourth frame (1.05 s) and ends at the end of the next,
  // whose time the phase back counts at once; that one runs out in the eighth frame (1.1 s).
  const std::vector<float> times = {0.3f, 0.2f, 0.25f, 0.3f, 0.3f, 0.3f, 0.3f, 0.2f, 0.25f};
  for (float t : times) engine.Step(t);
  // Snapped back, and the next phase's first step ran at once in the last frame.
  ExpectNear(At(0), Vector2(100.0f - 12.0f * 0.25f, 50.0f));
  ExpectNear(At(1), Vector2(200.0f, 50.0f - 40.0f * 0.25f));
  ExpectNear(At(2), Vector2(300.0f - 16.0f * 0.25f, 50.0f));
}

TEST_F(ParallacsTest, ReenabledMidPhaseGoesOnFromWhereItStoodThenSnapsBackToTheCreationPositions) {
  BuildBanner(1.0f);
  Frames(2, 0.25f);  // half a phase to the left: 0.5 s
  banner->SetEnabled(false);
  Frames(3, 0.25f);
  ExpectNear(At(0), Vector2(100.0f - 6.0f, 50.0f));
  banner->SetEnabled(true);  // a new phase to the left, its first step at once
  Frames(5, 0.25f);
  // A whole phase further (1.5 s out), then on its way back.
  ExpectNear(At(0), Vector2(100.0f - 12.0f, 50.0f));
  Frames(3, 0.25f);
  ExpectNear(At(0), Vector2(100.0f - 12.0f * 0.25f, 50.0f));
}

TEST_F(ParallacsTest, APeriodOfZeroLeavesTheLayersStillWithAnError) {
  BuildBanner(0.0f);
  Frames(4, 0.25f);
  ExpectNear(At(0), Vector2(100.0f, 50.0f));
  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_NE(ErrorLines()[0].find("_periodSec"), std::string::npos);
}

// Over three blink cycles, sampled every 10 ms of real time on the paused menu: the looks change
// together; each cycle rests on look 0 for 1 to 5 s, flips between the looks every 0.1 to 0.2 s
// starting with look 1, and holds look 1 for 2 s before resting again.
TEST_F(ParallacsTest, BlinksBetweenTheTwoLooksInCyclesOnRealTime) {
  engine.SetTimeScale(0.0f);
  BuildBanner(10.0f);
  constexpr float dt = 1.0f / 100.0f;
  struct Change {
    float time;
    int look;
  };
  std::vector<Change> changes;
  int look = Look();
  ASSERT_EQ(look, 0);
  for (int frame = 1; frame <= 2400; ++frame) {
    engine.Step(dt);
    ASSERT_NE(Look(), -1) << "the three images change together";
    if (Look() != look) changes.push_back({static_cast<float>(frame) * dt, look = Look()});
  }
  float restStart = 0.0f;
  std::size_t i = 0;
  for (int cycle = 0; cycle < 3; ++cycle) {
    ASSERT_LT(i + 1, changes.size());
    const float wait = changes[i].time - restStart;
    EXPECT_GE(wait, 1.0f - 2 * dt);
    EXPECT_LE(wait, 5.0f + 2 * dt);
    // Flips until the one that lasts the hold.
    const float period = changes[i + 1].time - changes[i].time;
    EXPECT_GE(period, 0.1f - 2 * dt);
    EXPECT_LE(period, 0.2f + 2 * dt);
    int flips = 0;
    for (; i + 1 < changes.size() && changes[i + 1].time - changes[i].time < 1.0f; ++i, ++flips) {
      EXPECT_NEAR(changes[i + 1].time - changes[i].time, period, 2 * dt);
      EXPECT_EQ(changes[i].look, flips % 2 == 0 ? 1 : 0);
    }
    ASSERT_LT(i + 1, changes.size());
    EXPECT_EQ(changes[i].look, 1) << "the hold shows look 1";
    // An odd number of flips ends on look 1, which the hold keeps a period longer.
    const float hold = changes[i + 1].time - changes[i].time;
    EXPECT_TRUE(std::abs(hold - 2.0f) <= 2 * dt || std::abs(hold - 2.0f - period) <= 2 * dt) << hold;
    EXPECT_EQ(changes[i + 1].look, 0);
    restStart = changes[i + 1].time;
    i += 2;
  }
}

}  // namespace
