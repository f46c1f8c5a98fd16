/*
 * Fetches an interstitial from a loopback server, shows it over a black view and reads the drawn
 * pixels back. The set-up leaves the manager ready, so a test calls Show, draws frames to let the
 * advert's time run and clicks at pixel positions. Closing comes back through the subscribed
 * OnClosed into the journal, which the tests compare with what the window shows.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stb_image_write.h>

#include <string>

#include "platform/services/AdMediation.h"
#include "platform/window/AdvertOverlay.h"
#include "support/LoopbackServer.h"
#include "support/ServicesScope.h"
#include "support/WindowFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// An image file of one colour, as an advert back end would send it.
std::string RedPng() {
  unsigned char pixels[8 * 8 * 4];
  for (int i = 0; i < 8 * 8; ++i) {
    pixels[i * 4] = 255;
    pixels[i * 4 + 1] = 0;
    pixels[i * 4 + 2] = 0;
    pixels[i * 4 + 3] = 255;
  }
  std::string file;
  // The lambda captures nothing, so it converts to the plain function pointer the library takes,
  // and the string travels through the context pointer. Appending keeps the file whole however
  // many pieces it is written in. The last argument is the row stride, 8 * 4 = 32 bytes.
  stbi_write_png_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
                         &file, 8, 8, 4, pixels, 8 * 4);
  return file;
}

// A window over a black view, and an advert back end on the loopback address whose interstitial
// is a red picture shown for half a second.
class AdvertOverlayTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // The description names the picture by a path, so the advert takes a second request before it
    // can be shown.
    server.Get("/interstitial", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"image": "/red.png", "durationSeconds": 0.5})", "application/json");
    });
    server.Get("/rewarded", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    // The picture is encoded once, here, and the handler keeps its own copy for later requests.
    server.Get("/red.png", [image = RedPng()](const httplib::Request&, httplib::Response& r) { r.set_content(image, "image/png"); });
    server.Start();
    scope.Services().adsUrl = server.Url();
    scope.Services().adManagerIds = {"manager"};
    Build([&](platform::Engine& e) { MainCamera(e); });
    platform::AdMediation& mediation = engine.System<platform::AdMediation>();
    mediation.SetCallbacksOnMainThread(true);
    manager = &mediation.InitializeManager(0, {});
    manager->InterstitialClosed.Subscribe(this, &AdvertOverlayTest::OnClosed);
    // Description and picture come one after the other, so readiness can take several deliveries.
    // The limit of three turns a failed fetch into the assertion below instead of an endless loop,
    // and a fatal failure in SetUp keeps the test body from running.
    for (int i = 0; i < 3 && !manager->IsReady(platform::AdType::Interstitial); ++i) DeliverHttp(engine, 0.0f);
    ASSERT_TRUE(manager->IsReady(platform::AdType::Interstitial));
  }

  void OnClosed() { journal.Add("closed"); }

  // Frames of 1/60 s until the advert has been on screen for its duration.
  void PastItsDuration() {
    // 31 frames last about 0.517 s, just past the 0.5 s duration; 30 would land on the limit
    // itself, where rounding decides.
    for (int i = 0; i < 31; ++i) DrawFrame();
  }

  // The close button's centre, in pixels from the top-left corner.
  static platform::Vector2 CloseButtonPixel() {
    // Canvas y grows upwards and pixel rows grow downwards, hence the flip: in a window 180 high,
    // a centre at y 170 is row 10.
    const platform::CanvasRect rect = platform::AdvertOverlay::CloseButton(platform::Vector2(kWidth, kHeight));
    return platform::Vector2(rect.center.x, kHeight - rect.center.y);
  }
  // A point inside the button's square, clear of its cross.
  static platform::Vector2 CloseButtonCorner() {
    const platform::CanvasRect rect = platform::AdvertOverlay::CloseButton(platform::Vector2(kWidth, kHeight));
    // The square reaches half its size from the centre, so 0.4 stays inside. A 20-unit button
    // gives a point 8 left of and 8 above the centre, 2 within the edges.
    return platform::Vector2(rect.center.x - rect.size.x * 0.4f, kHeight - rect.center.y - rect.size.y * 0.4f);
  }

  static bool Red(const platform::ScreenImage& image, platform::Vector2 pixel) {
    const platform::Vector4 c = image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
  }

  ServicesScope scope;
  Journal journal;
  // Borrowed from the mediation; null until SetUp has initialised it.
  platform::AdManager* manager = nullptr;
  LoopbackServer server;  // last, so that it goes first
};

TEST_F(AdvertOverlayTest, TheAdvertCoversTheWindowAndItsCloseButtonComesAfterItsDuration) {
  const platform::Vector2 corner = CloseButtonCorner();
  EXPECT_FALSE(Red(DrawFrame(), platform::Vector2(kWidth / 2, kHeight / 2))) << "the black view";
  manager->Show(platform::AdType::Interstitial);
  const platform::ScreenImage& shown = DrawFrame();
  // The centre and two opposite corners, one pixel in, show that the whole window is covered. The
  // button's corner must still be red here, so its turning dark later can be put down to the
  // button.
  for (const platform::Vector2 pixel : {platform::Vector2(kWidth / 2, kHeight / 2), platform::Vector2(1, 1),
                                        platform::Vector2(kWidth - 2, kHeight - 2), corner}) {
    EXPECT_TRUE(Red(shown, pixel)) << pixel.x << ", " << pixel.y;
  }
  EXPECT_FALSE(window->CursorLocked()) << "the game runs, but the advert waits for a click";

  PastItsDuration();
  const platform::ScreenImage& closable = DrawFrame();
  EXPECT_TRUE(Red(closable, platform::Vector2(kWidth / 2, kHeight / 2)));
  EXPECT_LT(Brightness(closable, static_cast<int>(corner.x), static_cast<int>(corner.y), 1), 0.2f) << "the button's square";
  const platform::Vector2 centre = CloseButtonPixel();
  EXPECT_GT(Brightness(closable, static_cast<int>(centre.x), static_cast<int>(centre.y), 1), 0.5f) << "its cross";
  EXPECT_THAT(journal.entries, IsEmpty()) << "in a window it does not close by itself";
}

TEST_F(AdvertOverlayTest, AClickOnTheCloseButtonClosesItAndNoOtherClickDoes) {
  // The early and the late click use this same pixel, so the time on screen is what separates
  // them.
  const platform::Vector2 button = CloseButtonPixel();
  manager->Show(platform::AdType::Interstitial);
  DrawFrame();
  Click(static_cast<int>(button.x), static_cast<int>(button.y));
  // Two frames leave room for the effect of a click to show in the frame after it. With the one
  // before, about 0.05 s of the 0.5 s has passed.
  DrawFrame();
  DrawFrame();
  EXPECT_THAT(journal.entries, IsEmpty()) << "before its duration there is no button to click";

  PastItsDuration();
  Click(kWidth / 2, kHeight / 2);
  DrawFrame();
  DrawFrame();
  EXPECT_THAT(journal.entries, IsEmpty()) << "a click on the picture";

  Click(static_cast<int>(button.x), static_cast<int>(button.y));
  DrawFrame();
  const platform::ScreenImage& after = DrawFrame();
  // Exactly one entry, so a second report of the same closing would fail too.
  EXPECT_THAT(journal.entries, ElementsAre("closed"));
  EXPECT_FALSE(Red(after, platform::Vector2(kWidth / 2, kHeight / 2))) << "the view again";
  EXPECT_EQ(engine.System<platform::AdMediation>().ManagerOnScreen(), nullptr);
}

}  // namespace
