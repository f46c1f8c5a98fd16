/*
 * Runs the manager in a real engine level against a small HTTP server and checks which
 * configuration answers it applies, ignores or takes from the cache. A test sets the fixture's
 * answer fields, starts the server and then runs a level; the handlers read those fields when a
 * request arrives, so a later change affects later requests. The outcome is seen from two sides:
 * the service's FetchCompleted gives the origin of each result, and the manager's own event shows
 * that it took one. Running a second level replaces the engine but keeps stored files, which
 * stands for a restart of the game.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Remote Settings/RemoteConfigManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/TextFile.h"
#include "platform/services/RemoteConfigService.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/ServicesScope.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Counts the manager's raises and writes down each origin the service delivers.
struct Observed {
  int raised = 0;
  // As the tests below use them, 0 is a default result, 1 comes from the cache and 2 from the
  // server.
  std::vector<int> origins;
  void OnFetched() { ++raised; }
  void OnOrigin(const platform::ConfigResponse& response) { origins.push_back(static_cast<int>(response.origin)); }
};

// A back end on the loopback address: /status, /signin (player "p-1") and /config answering
// `config` with `configStatus`, after `configDelay`.
class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests require an empty log, so lines left by an earlier test must go first.
    platform::Log::Clear();
    server.Get("/status", [this](const httplib::Request&, httplib::Response& r) { r.status = statusStatus; });
    server.Post("/signin", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(signin, "application/json");
    });
    server.Post("/config", [this](const httplib::Request&, httplib::Response& r) {
      // The wait happens before the answer is filled in, so the client sees no reply until it is
      // over.
      std::this_thread::sleep_for(configDelay);
      r.status = configStatus;
      r.set_content(config, "application/json");
    });
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so observed goes before engine. Unloading here ends
    // the level while the observer its events point to still exists.
    if (engine) engine->UnloadScene();
  }

  // Puts the server's address into the service settings, so call it before RunLevel. A test that
  // leaves it out runs with no address set by the fixture.
  void StartServer() {
    server.Start();
    scope.Services().remoteConfigUrl = server.Url();
  }

  // A fresh run of the game with a level holding the manager; lets its requests finish.
  void RunLevel() {
    if (engine) engine->UnloadScene();
    // Reset before the new engine is made; a plain assignment would build the second engine while
    // the first still existed.
    engine.reset();
    engine = std::make_unique<platform::Engine>();
    observed = Observed{};
    // Subscribed before the level is built, so that a result delivered at once is recorded too.
    // The assignment above keeps the address of observed, which both subscriptions rely on.
    engine->System<platform::RemoteConfigService>().FetchCompleted.Subscribe(&observed, &Observed::OnOrigin);
    ReloadLevel();
  }
  // Swaps only the level: the engine and its services live on, and manager then points to the new
  // component. Pointers to the previous manager must not be used afterwards.
  void ReloadLevel() {
    engine->UnloadScene();
    engine->BuildScene([&](platform::Engine& e) {
      manager = &e.CreateObject("Remote").AddComponent<RemoteConfigManager>();
      manager->ConfigFetchedEvent.Subscribe(&observed, &Observed::OnFetched);
    });
    Settle();
  }
  // A run is a chain in which /signin waits for /status and /config waits for /signin, so one
  // delivery cannot be counted on to finish it. Six rounds cover the three steps with room to
  // spare.
  void Settle() {
    for (int i = 0; i < 6; ++i) DeliverHttp(*engine);
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const ReceivedRequest& request : server.Received()) paths.push_back(request.path);
    return paths;
  }

  // Declared first and so destroyed last: the service settings outlast both the engine and the
  // server.
  ServicesScope scope;
  std::unique_ptr<platform::Engine> engine;
  RemoteConfigManager* manager = nullptr;
  Observed observed;
  int statusStatus = 200;
  std::string signin = R"({"playerId": "p-1"})";
  int configStatus = 200;
  std::string config = R"({"TimerAd": true, "TimerAdDelay": 30, "UnapprovedVersion": ""})";
  std::chrono::milliseconds configDelay{0};
  // Last, so that it goes first: a slow answer still being made reads the fields above.
  LoopbackServer server;
};

TEST_F(RemoteConfigTest, RemoteValuesApplyThenARestartWithTheServerDownAppliesTheCachedOnes) {
  StartServer();
  RunLevel();
  EXPECT_THAT(Paths(), ElementsAre("/status", "/signin", "/config"));
  EXPECT_THAT(observed.origins, ElementsAre(2));
  EXPECT_EQ(observed.raised, 1);
  EXPECT_TRUE(manager->TimerAd());
  EXPECT_FLOAT_EQ(manager->TimerAdDelay(), 30.0f);
  EXPECT_EQ(engine->System<platform::RemoteConfigService>().PlayerId(), "p-1");

  // The address stays set, so the next run really tries the server and is refused instead of
  // taking the path without an address. The player id stored by the first run lets it go on to the
  // cache; without one, the refused run in the failure table delivers nothing to the manager.
  server.Stop();
  RunLevel();
  EXPECT_THAT(observed.origins, ElementsAre(1));
  EXPECT_EQ(observed.raised, 1);
  EXPECT_TRUE(manager->TimerAd());
  EXPECT_FLOAT_EQ(manager->TimerAdDelay(), 30.0f);
  EXPECT_EQ(engine->System<platform::RemoteConfigService>().PlayerId(), "p-1") << "the stored anonymous id";
  EXPECT_THAT(platform::Log::Lines(), IsEmpty());
}

TEST_F(RemoteConfigTest, TheFetchCarriesThePlayerAndEmptyAttributes) {
  scope.Services().remoteConfigKey = "config-key";
  StartServer();
  RunLevel();
  const auto received = server.Received();
  // Stops the test here if a request is absent, since index 2 is read below.
  ASSERT_EQ(received.size(), 3u);
  // Both sides are parsed, so key order and spacing in the body do not matter.
  EXPECT_EQ(nlohmann::json::parse(received[2].body),
            nlohmann::json::parse(R"({"playerId": "p-1", "userAttributes": {}, "appAttributes": {}})"));
  EXPECT_EQ(received[2].Header("Authorization"), "Bearer config-key");
}

// An object whose one value nests `depth` arrays deep: past the limit of files at 200000.
std::string Nested(std::size_t depth) { return R"({"TimerAd": true, "deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

// Each ends the task without a word; nothing is applied and the start values stay.
struct FailureCase {
  const char* name;
  int statusStatus;
  int configStatus;
  std::string config;
  int configDelayMs;
  bool serverUp;
};

class RemoteConfigFailure : public RemoteConfigTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteConfigFailure, EndsSilentlyWithTheStartValuesKept) {
  const FailureCase& c = GetParam();
  statusStatus = c.statusStatus;
  configStatus = c.configStatus;
  config = c.config;
  configDelay = std::chrono::milliseconds(c.configDelayMs);
  // Only the row with a delay of 400 ms goes past this limit of 150 ms; the other rows answer
  // without delay.
  scope.Services().requestTimeout = std::chrono::milliseconds(150);
  StartServer();
  // Stopped after the start, so the address is known but connections to it are refused.
  if (!c.serverUp) server.Stop();
  RunLevel();
  EXPECT_EQ(observed.raised, 0);
  EXPECT_FALSE(manager->TimerAd());
  EXPECT_FLOAT_EQ(manager->TimerAdDelay(), 0.0f);
  EXPECT_THAT(platform::Log::Lines(), IsEmpty());
  // A failed answer must not be stored either, or the next run would apply it from the cache.
  EXPECT_FALSE(std::filesystem::exists(platform::RemoteConfigService::CacheFile()));
}

// The rows whose body is a readable object all hold "TimerAd": true, so an answer applied by
// mistake would show as TimerAd() being true. The two server error rows also send a good body,
// which proves that the status alone is enough to reject it.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfigManager, RemoteConfigFailure,
    ::testing::Values(FailureCase{"ServerErrorOnFetch", 200, 500, R"({"TimerAd": true})", 0, true},
                      FailureCase{"MalformedJson", 200, 200, R"({"TimerAd": tru)", 0, true},
                      FailureCase{"NotAnObject", 200, 200, R"([true])", 0, true},
                      FailureCase{"NestedPastTheLimit", 200, 200, Nested(200000), 0, true},
                      FailureCase{"SlowPastTheTimeLimit", 200, 200, R"({"TimerAd": true})", 400, true},
                      FailureCase{"ServerErrorOnInitialisation", 500, 200, R"({"TimerAd": true})", 0, true},
                      FailureCase{"RefusedWithoutAStoredPlayer", 200, 200, R"({"TimerAd": true})", 0, false}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

// The counterpart of the row nested 200000 deep: the same shape at 100 levels is accepted, so it
// is the depth and not the unknown key "deep" that fails there.
TEST_F(RemoteConfigTest, ANestedAnswerWithinTheLimitIsApplied) {
  config = Nested(100);
  StartServer();
  RunLevel();
  EXPECT_EQ(observed.raised, 1);
  EXPECT_TRUE(manager->TimerAd());
}

TEST_F(RemoteConfigTest, ASignInAnswerNestedPastTheLimitFailsTheSignInAndMakesNoFetch) {
  // The player id stands before the deep part and is well formed, yet it must not be kept: the
  // whole answer counts as failed.
  signin = R"({"playerId": "p-1", "deep": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
  StartServer();
  RunLevel();
  EXPECT_THAT(Paths(), ElementsAre("/status", "/signin"));
  EXPECT_THAT(observed.origins, IsEmpty());
  EXPECT_EQ(engine->System<platform::RemoteConfigService>().PlayerId(), "");
  EXPECT_THAT(platform::Log::Lines(), IsEmpty());
}

// The chain stops at its first step: a 503 from /status means neither a sign-in nor a fetch.
TEST_F(RemoteConfigTest, AFailedInitialisationMakesNoFetch) {
  statusStatus = 503;
  StartServer();
  RunLevel();
  EXPECT_THAT(Paths(), ElementsAre("/status"));
  EXPECT_THAT(observed.origins, IsEmpty());
}

TEST_F(RemoteConfigTest, WithoutAnAddressTheFetchRunsAtOnceAndDeliversTheCacheOrNothing) {
  RunLevel();
  // The service does deliver a result here, with origin 0, but the manager does not raise its
  // event for it.
  EXPECT_THAT(observed.origins, ElementsAre(0));
  EXPECT_EQ(observed.raised, 0) << "a default result is ignored";

  // The cache file holds the plain configuration object, so one written by hand is read by the
  // next run just like a stored answer.
  platform::TextFile::Write(platform::RemoteConfigService::CacheFile(), R"({"TimerAd": true, "TimerAdDelay": 5})");
  RunLevel();
  EXPECT_THAT(observed.origins, ElementsAre(1));
  EXPECT_EQ(observed.raised, 1);
  EXPECT_TRUE(manager->TimerAd());
  EXPECT_FLOAT_EQ(manager->TimerAdDelay(), 5.0f);
}

struct VersionCase {
  const char* name;
  const char* config;
  bool timerAd;
};

class RemoteConfigVersion : public RemoteConfigTest, public ::testing::WithParamInterface<VersionCase> {};

// The running version is "2.1.0-Beta".
TEST_P(RemoteConfigVersion, TimerAdvertsAreOffOnlyForExactlyTheUnapprovedVersion) {
  scope.App().version = "2.1.0-Beta";
  config = GetParam().config;
  StartServer();
  RunLevel();
  // The event is raised in every row, also where adverts end up off: the version affects the value
  // of TimerAd(), not whether the result is taken.
  EXPECT_EQ(observed.raised, 1);
  EXPECT_EQ(manager->TimerAd(), GetParam().timerAd);
}

// The comparison is exact, so "2.1.0-beta" and a trailing space both count as other versions and
// leave adverts on. The last two rows are off for another reason: a missing TimerAd gives false,
// and the text "yes" is not converted to true.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfigManager, RemoteConfigVersion,
    ::testing::Values(VersionCase{"SameVersion", R"({"UnapprovedVersion": "2.1.0-Beta", "TimerAd": true})", false},
                      VersionCase{"OtherCase", R"({"UnapprovedVersion": "2.1.0-beta", "TimerAd": true})", true},
                      VersionCase{"OtherSpacing", R"({"UnapprovedVersion": "2.1.0-Beta ", "TimerAd": true})", true},
                      VersionCase{"EmptyVersion", R"({"UnapprovedVersion": "", "TimerAd": true})", true},
                      VersionCase{"NoVersion", R"({"TimerAd": true})", true},
                      VersionCase{"NoTimerAdSwitchesThemOff", R"({"TimerAdDelay": 10})", false},
                      VersionCase{"TimerAdOfAnotherType", R"({"TimerAd": "yes"})", false}),
    [](const ::testing::TestParamInfo<VersionCase>& row) { return std::string(row.param.name); });

TEST_F(RemoteConfigTest, TwoResultsInOneLevelAreBothAppliedAndTheLaterWins) {
  StartServer();
  RunLevel();
  // This answer leaves out TimerAdDelay. The first result set it to 30, so the 0 expected below
  // shows that each result replaces all values instead of being merged into the earlier ones.
  config = R"({"TimerAd": false})";
  engine->System<platform::RemoteConfigService>().FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
  Settle();
  EXPECT_EQ(observed.raised, 2);
  EXPECT_FALSE(manager->TimerAd());
  EXPECT_FLOAT_EQ(manager->TimerAdDelay(), 0.0f) << "a result without the key gives the default";
}

TEST_F(RemoteConfigTest, AfterAReloadOnlyTheNewManagerHearsAndTheSignInIsNotRepeated) {
  StartServer();
  RunLevel();
  // Both managers report to this one counter, so after the reload a 2 would mean that the unloaded
  // manager still hears the service.
  observed.raised = 0;
  ReloadLevel();
  EXPECT_EQ(observed.raised, 1) << "the new manager's event, raised once";
  // The service outlives the level and keeps its player, so the second round asks for /status and
  // /config but not /signin.
  EXPECT_THAT(Paths(), ElementsAre("/status", "/signin", "/config", "/status", "/config"));
}

}  // namespace
