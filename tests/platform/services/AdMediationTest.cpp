/*
 * Checks how interstitial adverts are loaded, shown and closed, by running the engine against a
 * loopback HTTP server that plays the advert service. Two fixtures register the routes, start the
 * server and point the service settings at it before a manager is initialised, because the first
 * load goes to that address. From there the tests alternate HTTP deliveries with simulated frames.
 * One fixture follows an advert that the player has to close; the other lets a test choose the
 * description and the image, then looks at readiness and at what the log says when the service
 * fails.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/AdMediation.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/ServicesScope.h"

using ::testing::ElementsAre;

namespace {

// One mediation manager against an advert back end on the loopback address, whose interstitial
// lasts 1 s, with the player closing what it shows (as in a window).
class ClosedByPlayerTest : public EngineTest {
 protected:
  // Leaves an interstitial loaded and not yet shown, and stops the test at once if none arrived,
  // since everything after that depends on it.
  void SetUp() override {
    EngineTest::SetUp();
    server.Get("/interstitial", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"image": "/advert.png", "durationSeconds": 1})", "application/json");
    });
    // Rewarded adverts get a 404, so the interstitial is the one kind that can become ready here.
    server.Get("/rewarded", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    server.Get("/advert.png", [](const httplib::Request&, httplib::Response& r) { r.set_content("PNG BYTES", "image/png"); });
    server.Start();
    scope.Services().adsUrl = server.Url();
    scope.Services().adManagerIds = {"manager"};
    platform::AdMediation& mediation = engine.System<platform::AdMediation>();
    mediation.SetCallbacksOnMainThread(true);
    mediation.SetClosedByPlayer(true);
    manager = &mediation.InitializeManager(0, {});
    // Both handlers write to one journal, so a test can check the order of the two events as well
    // as their number.
    manager->InterstitialShown.Subscribe(this, &ClosedByPlayerTest::OnShown);
    manager->InterstitialClosed.Subscribe(this, &ClosedByPlayerTest::OnClosed);
    // One delivery is not enough: the image path is known only once the description has arrived,
    // so the image needs a request of its own. The loop ends as soon as the advert is ready and
    // gives up after three rounds.
    for (int i = 0; i < 3 && !manager->IsReady(platform::AdType::Interstitial); ++i) DeliverHttp(engine, 0.0f);
    ASSERT_TRUE(manager->IsReady(platform::AdType::Interstitial));
  }

  void OnShown() { journal.Add("shown"); }
  void OnClosed() { journal.Add("closed"); }

  ServicesScope scope;
  LoopbackServer server;
  Journal journal;
  platform::AdManager* manager = nullptr;
};

// The advert lasts 1 s. One frame of 0.5 s leaves it too early to close; twenty more bring it to
// 10.5 s, far past its duration, and it must still be on screen with no closed event in the
// journal.
TEST_F(ClosedByPlayerTest, TheAdvertStaysPastItsDurationUntilThePlayerClosesIt) {
  platform::AdMediation& mediation = engine.System<platform::AdMediation>();
  EXPECT_EQ(mediation.ManagerOnScreen(), nullptr);
  manager->Show(platform::AdType::Interstitial);
  Frames(1, 0.5f);
  EXPECT_EQ(mediation.ManagerOnScreen(), manager);
  ASSERT_NE(manager->OnScreenImage(), nullptr);
  EXPECT_EQ(*manager->OnScreenImage(), "PNG BYTES");
  EXPECT_FALSE(manager->Closable());
  EXPECT_FALSE(manager->CloseByPlayer()) << "not before its duration";
  Frames(20, 0.5f);
  EXPECT_THAT(journal.entries, ElementsAre("shown")) << "it does not close by itself";
  EXPECT_TRUE(manager->Closable());
  EXPECT_TRUE(manager->CloseByPlayer());
  // The screen is free straight after the call, while the closed event is looked for only after
  // one more frame.
  EXPECT_EQ(mediation.ManagerOnScreen(), nullptr);
  Frames(1);
  EXPECT_THAT(journal.entries, ElementsAre("shown", "closed"));
  EXPECT_FALSE(manager->CloseByPlayer()) << "nothing is on screen";
}

// The header of a PNG file that claims a picture of the given size; no pixels follow.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  // The length is given outright here and below because these literals hold zero bytes, at which a
  // string built from a bare pointer would end. The 13 in the chunk's length field is two sides of
  // 4 bytes plus the 5 bytes added after them.
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (const std::uint32_t side : {width, height}) {
    // PNG stores numbers with the highest byte first: 4097 is 0x1001 and becomes the bytes 00 00
    // 10 01.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((side >> shift) & 0xff);
  }
  bytes += std::string("\x08\x06\0\0\0", 5);
  bytes += std::string("\0\0\0\0", 4);  // the check sum, which a header read does not test
  return bytes;
}

// The brackets balance, as in "[[]]" for a depth of 2, so the text is valid JSON and depth is the
// one thing a parser can refuse it for.
std::string DeeplyNested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// An interstitial back end whose description and image the test chooses, headless.
class AdvertLoadTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The handler reads the field when a request comes in, not when it is registered, so a test
    // may still change the description or the image after SetUp, as long as it does so before
    // Load.
    server.Get("/interstitial", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(description, "application/json");
    });
    server.Get("/rewarded", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    server.Get("/advert.png", [this](const httplib::Request&, httplib::Response& r) { r.set_content(image, "image/png"); });
    server.Start();
    scope.Services().adsUrl = server.Url();
    scope.Services().adManagerIds = {"manager"};
  }

  // Sets the manager up and lets its first load finish.
  platform::AdManager& Load() {
    platform::AdManager& manager = engine.System<platform::AdMediation>().InitializeManager(0, {});
    // All three rounds run without asking whether the advert is ready, because some tests expect
    // that it never will be.
    for (int i = 0; i < 3; ++i) DeliverHttp(engine, 0.0f);
    return manager;
  }

  std::string description = R"({"image": "/advert.png", "durationSeconds": 1})";
  std::string image = "PNG BYTES";
  ServicesScope scope;
  // Last, so that it goes first: an answer still being made reads the fields above.
  LoopbackServer server;
};

// The name becomes the last part of the test's name, so GoogleTest needs it to be unique and made
// of letters, digits or underscores.
struct AdvertCase {
  const char* name;
  std::string description;
  std::string image;
  bool ready;
};

class AdvertLoad : public AdvertLoadTest, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(AdvertLoad, OnlyAReasonableAdvertBecomesReady) {
  description = GetParam().description;
  image = GetParam().image;
  EXPECT_EQ(Load().IsReady(platform::AdType::Interstitial), GetParam().ready);
}

// Limits are tested from both sides: 120 s passes and 120.5 s does not; 4096 by 4096 passes and 16
// by 4097 does not. The last picture has only 65552 pixels, so its height is what counts against
// it, not its area. "PNG BYTES" has no PNG header, yet adverts with it become ready: an image is
// turned down here for the size it claims, not for lacking one. The nested values sit in an extra
// field, so only their depth can matter.
INSTANTIATE_TEST_SUITE_P(
    AdManager, AdvertLoad,
    ::testing::Values(
        AdvertCase{"ShortAdvert", R"({"image": "/advert.png", "durationSeconds": 5})", "PNG BYTES", true},
        AdvertCase{"AtTheLongestDuration", R"({"image": "/advert.png", "durationSeconds": 120})", "PNG BYTES", true},
        AdvertCase{"PastTheLongestDuration", R"({"image": "/advert.png", "durationSeconds": 120.5})", "PNG BYTES", false},
        AdvertCase{"AbsurdDuration", R"({"image": "/advert.png", "durationSeconds": 1e300})", "PNG BYTES", false},
        AdvertCase{"ZeroDuration", R"({"image": "/advert.png", "durationSeconds": 0})", "PNG BYTES", false},
        AdvertCase{"DurationAsText", R"({"image": "/advert.png", "durationSeconds": "5"})", "PNG BYTES", false},
        AdvertCase{"DescriptionNestedPastTheLimit",
                   R"({"image": "/advert.png", "durationSeconds": 5, "extra": )" + DeeplyNested(200000) + "}", "PNG BYTES",
                   false},
        AdvertCase{"DescriptionNestedWithinTheLimit",
                   R"({"image": "/advert.png", "durationSeconds": 5, "extra": )" + DeeplyNested(100) + "}", "PNG BYTES",
                   true},
        AdvertCase{"ImageOfTheLargestSize", R"({"image": "/advert.png", "durationSeconds": 5})", PngHeader(4096, 4096),
                   true},
        AdvertCase{"ImageClaimingAHugePicture", R"({"image": "/advert.png", "durationSeconds": 5})",
                   PngHeader(16000, 16000), false},
        AdvertCase{"ImageOneRowTooTall", R"({"image": "/advert.png", "durationSeconds": 5})", PngHeader(16, 4097),
                   false}),
    [](const ::testing::TestParamInfo<AdvertCase>& row) { return std::string(row.param.name); });

// Two refused loads in a row must give one line about the loss, and the first load that works
// again one line about the return. Simulated time reaches 6 s, past the retry at 5 s, and then 17
// s, past the one due at 15 s.
TEST_F(AdvertLoadTest, TheLogTellsWhenTheServiceStopsAnsweringAndWhenItIsBackWithoutItsAddress) {
  platform::AdManager& manager = Load();
  ASSERT_TRUE(manager.IsReady(platform::AdType::Interstitial));
  server.Stop();
  manager.Show(platform::AdType::Interstitial);  // the next load goes to the stopped server
  DeliverHttp(engine, 0.0f);
  Frames(24, 0.25f);  // the first retry, 5 s later, refused again
  DeliverHttp(engine, 0.0f);
  EXPECT_FALSE(manager.IsReady(platform::AdType::Interstitial));
  server.Start();
  Frames(44, 0.25f);  // the second retry, 10 s after the first
  for (int i = 0; i < 3; ++i) DeliverHttp(engine, 0.0f);
  EXPECT_TRUE(manager.IsReady(platform::AdType::Interstitial));

  EXPECT_THAT(platform::Log::Texts(platform::LogLevel::Info),
              ElementsAre("The advert service cannot be reached (no connection).", "The advert service is reachable again."));
  // Lines of every level are searched, not just the two above, for the host and for the port by
  // itself.
  for (const auto& line : platform::Log::Lines()) {
    EXPECT_EQ(line.text.find("127.0.0.1"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(std::to_string(server.Port())), std::string::npos) << line.text;
  }
}

TEST_F(AdvertLoadTest, ATlsFailureIsToldAsSuch) {
  // The server is running but speaks plain HTTP, so the connection is made and the handshake then
  // fails. That sets this case apart from a refused connection, which the log words differently.
  scope.Services().adsUrl = "https://127.0.0.1:" + std::to_string(server.Port());
  EXPECT_FALSE(Load().IsReady(platform::AdType::Interstitial));
  EXPECT_THAT(platform::Log::Texts(platform::LogLevel::Info),
              ElementsAre("The advert service cannot be reached (TLS failure)."));
}

}  // namespace
