/*
 * Runs one advert manager against a small HTTP server in the test and checks that the player, not
 * the clock, takes an interstitial off the screen. SetUp puts the answers in place, starts the
 * server, writes its address into the settings and only then sets up the mediation, subscribes the
 * journal and waits for the advert to load. The test then steps frames of half a second and
 * watches the manager, the mediation and the journal.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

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
  void SetUp() override {
    EngineTest::SetUp();
    server.Get("/interstitial", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"image": "/advert.png", "durationSeconds": 1})", "application/json");
    });
    server.Get("/rewarded", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    server.Get("/advert.png", [](const httplib::Request&, httplib::Response& r) { r.set_content("PNG BYTES", "image/png"); });
    server.Start();
    scope.Services().adsUrl = server.Url();
    scope.Services().adManagerIds = {"manager"};
    platform::AdMediation& mediation = engine.System<platform::AdMediation>();
    mediation.SetCallbacksOnMainThread(true);
    mediation.SetClosedByPlayer(true);
    manager = &mediation.InitializeManager(0, {});
    manager->InterstitialShown.Subscribe(this, &ClosedByPlayerTest::OnShown);
    manager->InterstitialClosed.Subscribe(this, &ClosedByPlayerTest::OnClosed);
    // The advert comes in two steps, a description and then the picture it names, so one delivery
    // may not be enough; three rounds are the limit.
    for (int i = 0; i < 3 && !manager->IsReady(platform::AdType::Interstitial); ++i) DeliverHttp(engine, 0.0f);
    // A fatal failure in SetUp keeps the test body from running without an advert.
    ASSERT_TRUE(manager->IsReady(platform::AdType::Interstitial));
  }

  void OnShown() { journal.Add("shown"); }
  void OnClosed() { journal.Add("closed"); }

  ServicesScope scope;
  LoopbackServer server;
  Journal journal;
  platform::AdManager* manager = nullptr;
};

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
  // Ten more seconds, ten times the advert's duration, with nobody closing it.
  Frames(20, 0.5f);
  EXPECT_THAT(journal.entries, ElementsAre("shown")) << "it does not close by itself";
  EXPECT_TRUE(manager->Closable());
  EXPECT_TRUE(manager->CloseByPlayer());
  EXPECT_EQ(mediation.ManagerOnScreen(), nullptr);
  // The screen is already free when CloseByPlayer returns, but the closed event is looked for only
  // after one more frame.
  Frames(1);
  EXPECT_THAT(journal.entries, ElementsAre("shown", "closed"));
  EXPECT_FALSE(manager->CloseByPlayer()) << "nothing is on screen";
}

}  // namespace
