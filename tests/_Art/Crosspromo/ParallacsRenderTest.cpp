#include <gtest/gtest.h>

#include <vector>

#include "_Art/Crosspromo/Parallacs.h"
#include "platform/ui/UiCanvas.h"
#include "support/SceneFields.h"
#include "support/WindowFixture.h"

using platform::Color;
using platform::Sprite;
using platform::UiImage;
using platform::UiRect;
using platform::Vector2;

namespace {

// A banner on a canvas of 320 by 180 units (so units are pixels): a blue background square at
// (100, 90), green hands at (200, 120), a red layer at (260, 40); base speed 10 and a fifth more
// per layer: the background slides at 12, the red layer at 16, the hands at 40 units a second.
class ParallacsRenderTest : public WindowFixture {
 protected:
  Sprite rest{"Rest"}, blink{"Blink"};

  UiRect& Layer(platform::Engine& e, platform::SceneObject& parent, Vector2 position, Vector2 size, Color color) {
    platform::SceneObject& object = e.CreateObject("Layer", &parent.GetTransform());
    UiRect& rect = object.AddComponent<UiRect>();
    rect.SetAnchoredPosition(position);
    rect.SetSize(size);
    object.AddComponent<UiImage>().SetColor(color);
    return rect;
  }

  void BuildBanner() {
    Build([&](platform::Engine& e) {
      MainCamera(e);
      platform::SceneObject& canvas = e.CreateObject("Canvas");
      canvas.AddComponent<UiRect>().SetSize(Vector2(kWidth, kHeight));
      canvas.AddComponent<platform::UiCanvas>();
      std::vector<UiRect*> layers = {
          &Layer(e, canvas, Vector2(100, 90), Vector2(40, 40), Color(0.0f, 0.0f, 1.0f, 1.0f)),
          &Layer(e, canvas, Vector2(200, 120), Vector2(20, 20), Color(0.0f, 1.0f, 0.0f, 1.0f)),
          &Layer(e, canvas, Vector2(260, 40), Vector2(20, 20), Color(1.0f, 0.0f, 0.0f, 1.0f))};
      UiImage& logo = *Layer(e, canvas, Vector2(20, 160), Vector2(10, 10), Color(1.0f)).Owner().Find<UiImage>();
      auto& banner = canvas.AddComponent<Parallacs>();
      SetField(banner, "_baseSpeed", 10.0f);
      SetField(banner, "_layerSpeedRatio", 0.2f);
      SetField(banner, "_periodSec", 10.0f);
      SetField(banner, "_layers", layers);
      SetField(banner, "_backgrounds", std::vector<Sprite*>{&rest, &blink});
      SetField(banner, "_hands", std::vector<Sprite*>{&rest, &blink});
      SetField(banner, "_logoImage", &logo);
      SetField(banner, "_logos", std::vector<Sprite*>{&rest, &blink});
    });
  }
};

TEST_F(ParallacsRenderTest, TheLayersStandWhereTwoRealSecondsOfMovementTakeThemOnThePausedMenu) {
  engine.SetTimeScale(0.0f);
  BuildBanner();
  for (int i = 0; i < 119; ++i) DrawFrame();
  const platform::ScreenImage& image = DrawFrame();  // 2 s
  // Screen rows run from the top: canvas y 90 is row 90, y 40 is row 140.
  EXPECT_GT(image.At(76, 90).b, 0.9f) << "the background 24 units to the left";
  EXPECT_LT(image.At(100, 90).b, 0.1f);
  EXPECT_GT(image.At(200, 140).g, 0.9f) << "the hands 80 units down";
  EXPECT_LT(image.At(200, 60).g, 0.1f);
  EXPECT_GT(image.At(228, 140).r, 0.9f) << "the red layer 32 units to the left";
  EXPECT_LT(image.At(260, 140).r, 0.1f);
}

}  // namespace
