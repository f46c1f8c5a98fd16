/*
 * Checks the ads manager in a level built by AdsLevelTest, first as on a device, where adverts
 * come from a loopback server, then with the editor flag set, where a request just writes an
 * information line and is answered at once. Waiting is counted in frames of 0.25 s, and Run lets
 * the network answer before it steps a frame. On the device side the order of the journal's
 * entries is the main evidence, in the editor the log lines are. The timer tests add remote
 * settings, which the manager hears only from its first frame on.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "Ads/AdsLevel.h"
#include "platform/scene/TextFile.h"
#include "platform/services/AdMediation.h"
#include "support/TraceRecorder.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using AdsManagerDevice = AdsLevelTest;

TEST_F(AdsManagerDevice, AnAdvertLoadsShowsAndClosesWithEachCallbackOnTheMainThreadInOrder) {
  StartAdServer();
  BuildLevel();
  Run(3);
  EXPECT_TRUE(ads->IsLoaded());
  EXPECT_TRUE(ads->ReadyToShowInterstitial());
  EXPECT_THAT(journal.entries, ElementsAre("loaded"));
  const ReceivedRequest first = server.Received().at(0);
  EXPECT_EQ(first.Header("X-Ad-Manager"), "manager-one");
  EXPECT_EQ(first.Header("X-Mediation-Extra"), "data_processing_options=LDU");
  journal.Clear();

  RecordingRequester requester(journal, "requester");
  ads->ShowInterstitial(AdPlacement::ObjectPickUp, &requester);
  EXPECT_THAT(journal.entries, IsEmpty()) << "callbacks come in the main-thread queue, not inside the request";
  Run(1);
  EXPECT_THAT(journal.entries, ElementsAre("reported AdEvent AdType=Interstitial Placement=ObjectPickUp"));
  // Counted from the request, 1 + 6 frames make 1.75 s of the advert's 2 s, so it is still open
  // here; the eighth frame reaches 2 s and brings the close.
  Run(6);  // on screen for 2 s of real time
  EXPECT_THAT(journal.entries, ElementsAre("reported AdEvent AdType=Interstitial Placement=ObjectPickUp"));
  Run(1);
  EXPECT_THAT(journal.entries, ElementsAre("reported AdEvent AdType=Interstitial Placement=ObjectPickUp", "requester told"));
  EXPECT_TRUE(requester.onMainThread);
  // This second load left no new "loaded" in the journal, which was cleared before the show: a
  // manager raises AdsLoadedEvent for its first load, not for the adverts that follow.
  EXPECT_TRUE(ads->ReadyToShowInterstitial()) << "the next advert loaded after the show";
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(AdsManagerDevice, WithNothingReadyTheRequestRaisesNotReadyOnceAndTellsNobody) {
  // StartAdServer is left out, so no advert can load and the request has nothing to show.
  BuildLevel();
  Run(2);
  RecordingRequester requester(journal, "requester");
  ads->ShowInterstitial(AdPlacement::ObjectUsed, &requester);
  Run(10);
  EXPECT_THAT(journal.entries, ElementsAre("not ready"));
  EXPECT_FALSE(ads->IsLoaded());
}

// Shown and closed come from the service's callbacks.
TEST_F(AdsManagerDevice, TheTraceHearsAnAdvertShownThenClosed) {
  const TraceRecorder trace;
  StartAdServer();
  BuildLevel();
  Run(3);
  ads->ShowInterstitial(AdPlacement::ObjectPickUp, nullptr);
  EXPECT_THAT(trace.Of({"advert"}), IsEmpty()) << "not before the callback";
  Run(1);
  EXPECT_THAT(trace.Of({"advert"}), ElementsAre("advert shown"));
  Run(6);
  EXPECT_THAT(trace.Of({"advert"}), ElementsAre("advert shown")) << "still on screen";
  Run(1);
  EXPECT_THAT(trace.Of({"advert"}), ElementsAre("advert shown", "advert closed"));
}

TEST_F(AdsManagerDevice, TheTraceHearsARequestWithNoneReadyAtOnce) {
  const TraceRecorder trace;
  BuildLevel();
  Run(2);
  ads->ShowInterstitial(AdPlacement::ObjectUsed, nullptr);
  // Unlike a shown advert, this is told inside the request itself, so no frame is needed before
  // the check. 'Services' is the object that carries the manager.
  EXPECT_THAT(trace.Of({"advert"}), ElementsAre("advert not ready 'Services'"));
  Run(10);
  EXPECT_THAT(trace.Of({"advert"}), ElementsAre("advert not ready 'Services'"));
}

// The second request finds the next advert ready but the first still on screen: it fails to
// show, and the first requester, replaced, is never told.
TEST_F(AdsManagerDevice, ARequestWhileAnAdvertIsOnScreenFailsAndTheReplacedRequesterIsNeverTold) {
  StartAdServer();
  BuildLevel();
  Run(3);
  journal.Clear();
  RecordingRequester first(journal, "first");
  RecordingRequester second(journal, "second");
  ads->ShowInterstitial(AdPlacement::ObjectPickUp, &first);
  // Half a second into a 2 s advert: long enough for the next one to load, too short for the first
  // to close.
  Run(2);
  ASSERT_TRUE(ads->ReadyToShowInterstitial());
  ads->ShowInterstitial(AdPlacement::ObjectUsed, &second);
  // Twelve frames are 3 s, well past the end of the first advert. Its close would have told a
  // requester by then, yet neither name appears in the journal.
  Run(12);
  EXPECT_THAT(journal.entries, ElementsAre("reported AdEvent AdType=Interstitial Placement=ObjectPickUp", "not ready"));
}

TEST_F(AdsManagerDevice, SkipAdsWritesTheLineAndTellsAtOnceButStillSetsUpTheService) {
  StartAdServer();
  BuildLevel({}, false, true);
  Run(3);
  RecordingRequester requester(journal, "requester");
  journal.Clear();
  ads->ShowInterstitial(AdPlacement::ObjectPickUp, &requester);
  // No frame has run since the request, so the requester was told within the call.
  EXPECT_THAT(journal.entries, ElementsAre("requester told"));
  EXPECT_THAT(InfoLines(), ElementsAre("AD Interstitial. Placement 'ObjectPickUp'."));
  Run(12);
  EXPECT_THAT(journal.entries, ElementsAre("requester told")) << "no advert event";
  EXPECT_TRUE(ads->ReadyToShowInterstitial()) << "the service is set up and asked";
}

TEST_F(AdsManagerDevice, ARewardedAdvertTellsItsRequesterWhenCompletedAndReportsNothing) {
  StartAdServer();
  BuildLevel();
  Run(3);
  journal.Clear();
  RecordingRequester requester(journal, "requester");
  ads->ShowRewardedVideo(&requester, AdPlacement::Undefined);
  // 2.5 s outlasts the 2 s advert. An interstitial would have left a "reported AdEvent" entry
  // before the requester was told.
  Run(10);
  EXPECT_THAT(journal.entries, ElementsAre("requester told"));
}

TEST_F(AdsManagerDevice, AReloadedLevelsManagerStartsUnloadedAndOnlyItHearsTheService) {
  StartAdServer();
  BuildLevel();
  Run(3);
  ASSERT_TRUE(ads->IsLoaded());
  engine.UnloadScene();
  journal.Clear();
  BuildLevel();
  // The advert service outlives the scene and still holds an advert loaded for the old level. The
  // request below therefore shows it although the new manager is not loaded yet, which is why
  // "loaded" comes after the report.
  EXPECT_FALSE(ads->IsLoaded());
  RecordingRequester requester(journal, "requester");
  ads->ShowInterstitial(AdPlacement::Timer, &requester);
  Run(10);
  EXPECT_THAT(journal.entries,
              ElementsAre("reported AdEvent AdType=Interstitial Placement=Timer", "loaded", "requester told"))
      << "one report and one close, from the live level's manager only, which is loaded by the next advert";
}

TEST_F(AdsManagerDevice, ADestroyedRequesterIsNotTold) {
  StartAdServer();
  BuildLevel({{AdPlacement::ObjectUsed, 0.0f}});
  Run(3);
  handlers[0]->Activate();
  // The handler goes after its request but before any callback has been delivered. The ten frames
  // then carry the advert past its close, when the requester would be told.
  platform::Destroy(handlers[0]->Owner());
  Run(10);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

class AdsManagerEditor : public AdsLevelTest {
 protected:
  void SetUp() override {
    AdsLevelTest::SetUp();
    // Set before a test calls BuildLevel, so the manager finds the flag already there when it is
    // created.
    scope.App().editor = true;
  }
};

TEST_F(AdsManagerEditor, NothingOfTheServiceStartsAndARequestWritesTheLineThenTellsWithinTheCall) {
  // The server runs although nothing should ask it: only then does the empty list of received
  // requests prove that the manager stayed away from the network.
  StartAdServer();
  BuildLevel();
  EXPECT_THAT(journal.entries, ElementsAre("loaded"));
  EXPECT_TRUE(ads->IsLoaded());
  journal.Clear();
  RecordingRequester requester(journal, "requester");
  ads->ShowInterstitial(AdPlacement::ObjectPickUp, &requester);
  EXPECT_THAT(InfoLines(), ElementsAre("AD Interstitial. Placement 'ObjectPickUp'."));
  EXPECT_THAT(journal.entries, ElementsAre("requester told"));
  ads->ShowInterstitial(AdPlacement::MonsterCapturePlayer, nullptr);
  Run(4);
  EXPECT_THAT(server.Received(), IsEmpty());
  EXPECT_THAT(journal.entries, ElementsAre("requester told")) << "no advert event inside the editor";
}

TEST_F(AdsManagerEditor, ADelayedRequestWaitsForScaledTime) {
  BuildLevel();
  ads->ShowInterstitial(AdPlacement::GameSceneStart, 1.0f);
  engine.SetTimeScale(0.0f);
  // Two seconds of frames at time scale 0 add nothing to the 1 s delay. Afterwards three frames
  // give 0.75 s and the fourth completes it.
  Run(8);
  EXPECT_THAT(InfoLines(), IsEmpty());
  engine.SetTimeScale(1.0f);
  Run(3);
  EXPECT_THAT(InfoLines(), IsEmpty());
  Run(1);
  EXPECT_THAT(InfoLines(), ElementsAre("AD Interstitial. Placement 'GameSceneStart'."));
}

TEST_F(AdsManagerEditor, HandlersAreFoundByPlacementAndCoolDownAfterTheirAdvert) {
  BuildLevel({{AdPlacement::ObjectPickUp, 1.0f}, {AdPlacement::ObjectPickUp, 0.0f}});
  Run(1);
  ads->ShowAdByHandler(AdPlacement::ObjectPickUp);
  // The lookup takes the first handler with the placement and stops there. The second has no
  // cooldown and would have written another line had it been tried.
  ads->ShowAdByHandler(AdPlacement::ObjectPickUp);  // the first handler cools down
  EXPECT_EQ(InfoLines().size(), 1u);
  Run(3);
  ads->ShowAdByHandler(AdPlacement::ObjectPickUp);
  EXPECT_EQ(InfoLines().size(), 1u) << "0.75 s of its 1 s cooldown";
  Run(1);
  ads->ShowAdByHandler(AdPlacement::ObjectPickUp);
  EXPECT_EQ(InfoLines().size(), 2u);

  ads->ShowAdByHandler(AdPlacement::Timer);
  EXPECT_THAT(ErrorLines(), ElementsAre("Ad handler for placement Timer not found in AdsManager."));
}

TEST_F(AdsManagerEditor, ADestroyedFirstHandlerIsReportedAsNotFound) {
  BuildLevel({{AdPlacement::ObjectUsed, 0.0f}, {AdPlacement::ObjectUsed, 0.0f}});
  platform::Destroy(handlers[0]->Owner());
  Run(1);
  ads->ShowAdByHandler(AdPlacement::ObjectUsed);
  // The destroyed handler still counts as the match for its placement, so the live second one is
  // not used in its stead.
  EXPECT_THAT(ErrorLines(), ElementsAre("Ad handler for placement ObjectUsed not found in AdsManager."));
  EXPECT_THAT(InfoLines(), IsEmpty());
}

// Timer adverts inside the editor: each one is an information line at once.
class AdsTimerTest : public AdsManagerEditor {
 protected:
  // Counts over the whole log of the test, so an expected 2 means one more advert since the last
  // check, not two. Lines of other placements are left out.
  int TimerLines() {
    int count = 0;
    for (const std::string& line : InfoLines()) count += line == "AD Interstitial. Placement 'Timer'." ? 1 : 0;
    return count;
  }
  // The cached settings go out in a second fetch, which the ads manager hears.
  void RemoteSettings(const std::string& json) {
    platform::TextFile::Write(platform::RemoteConfigService::CacheFile(), json);
    // The fetch runs its two frames with zero time, so settings can change in mid-interval without
    // moving the timer, and the tests' frame sums need count only their own Run calls.
    FetchRemoteSettingsAgain();
  }
};

TEST_F(AdsTimerTest, WithoutRemoteSettingsATimerAdvertComesEverySixtySecondsOfScaledTime) {
  BuildLevel({}, true);
  // 60 s are 240 frames of 0.25 s: 239 stop one frame short.
  Run(239);
  EXPECT_EQ(TimerLines(), 0);
  Run(1);
  EXPECT_EQ(TimerLines(), 1);
  engine.SetTimeScale(0.0f);
  Run(400);
  EXPECT_EQ(TimerLines(), 1) << "the menu's time scale 0 holds the timer";
  engine.SetTimeScale(1.0f);
  Run(240);
  EXPECT_EQ(TimerLines(), 2);
}

// The service holds settings from a fetch made before the level and reports them again once the
// level is built, before any frame of it: as a service that answers inside the fetch would. The
// level's own fetch finds no cache and delivers a default result, which changes nothing.
TEST_F(AdsTimerTest, SettingsFetchedBeforeTheManagersFirstFrameDoNotReachIt) {
  RemoteSettings(R"({"TimerAd": false, "TimerAdDelay": 1})");
  std::filesystem::remove(platform::RemoteConfigService::CacheFile());
  BuildLevel({}, true);
  engine.System<platform::RemoteConfigService>().FetchCompleted.Raise(platform::ConfigResponse{platform::ConfigOrigin::Cached});
  ASSERT_FLOAT_EQ(RemoteConfigManager::Instance->TimerAdDelay(), 1.0f) << "the remote-settings manager applied them";
  Run(1);
  EXPECT_TRUE(ads->IsTimerAds());
  // The remote-settings manager already holds 1 s, but the ads manager does not look there when it
  // starts; it takes values when a fetch completes, and so keeps its default of 60 s.
  EXPECT_FLOAT_EQ(ads->TimerAdDelay(), 60.0f);
}

// First-frame hooks run before the frame's queued tasks, so the answer to the level's own fetch,
// even one delivered in the first frame, finds the ads manager listening.
TEST_F(AdsTimerTest, OfflineTheCachedSettingsOfTheLevelsOwnFetchReachTheManager) {
  platform::TextFile::Write(platform::RemoteConfigService::CacheFile(), R"({"TimerAd": false, "TimerAdDelay": 1})");
  BuildLevel({}, true);
  Run(1);
  EXPECT_FALSE(ads->IsTimerAds());
  EXPECT_FLOAT_EQ(ads->TimerAdDelay(), 1.0f);
}

TEST_F(AdsTimerTest, TheRemoteIntervalAppliesFromTheNextRestart) {
  BuildLevel({}, true);
  Run(1);  // the manager listens from its first frame
  RemoteSettings(R"({"TimerAd": true, "TimerAdDelay": 1})");
  EXPECT_FLOAT_EQ(ads->TimerAdDelay(), 1.0f);
  // With the frame before the settings this makes 238 frames, or 59.5 s. Two more complete the old
  // 60 s interval, and the next advert needs just 4 frames, the new 1 s.
  Run(237);
  EXPECT_EQ(TimerLines(), 0) << "the running interval of 60 s stands";
  Run(2);
  EXPECT_EQ(TimerLines(), 1);
  Run(4);
  EXPECT_EQ(TimerLines(), 2);
}

TEST_F(AdsTimerTest, AZeroIntervalRequestsInEveryFrame) {
  BuildLevel({}, true);
  Run(1);
  RemoteSettings(R"({"TimerAd": true})");
  // The settings give no TimerAdDelay, which leaves the interval at 0. Activating restarts the
  // timer with it at once; otherwise the running 60 s would have to end first.
  timer->Activate();
  Run(3);
  EXPECT_EQ(TimerLines(), 3);
}

TEST_F(AdsTimerTest, RemotelySwitchedOffTheTimerStandsAndGoesOnFromThereWhenBackOn) {
  BuildLevel({}, true);
  Run(200);  // 10 s left
  RemoteSettings(R"({"TimerAd": false, "TimerAdDelay": 1})");
  Run(400);
  EXPECT_EQ(TimerLines(), 0);
  RemoteSettings(R"({"TimerAd": true, "TimerAdDelay": 1})");
  // The 10 s left before the switch-off are still due, even though the interval is now 1 s: 39
  // frames give 9.75 s and the fortieth completes them.
  Run(39);
  EXPECT_EQ(TimerLines(), 0);
  Run(1);
  EXPECT_EQ(TimerLines(), 1);
}

TEST_F(AdsTimerTest, TheUnapprovedVersionSwitchesTimerAdvertsOff) {
  BuildLevel({}, true);
  Run(1);
  // TimerAd is true in the same settings, so the version entry is what turns the adverts off. The
  // 75 s that follow would have covered a whole default interval.
  RemoteSettings(R"({"UnapprovedVersion": "1.0.0", "TimerAd": true, "TimerAdDelay": 1})");
  EXPECT_FALSE(ads->IsTimerAds());
  Run(300);
  EXPECT_EQ(TimerLines(), 0);
}

TEST_F(AdsTimerTest, WhileDisabledTheTimerRunsOnAndRequestsAtOnceWhenEnabledAgain) {
  BuildLevel({}, true);
  ads->SetIsTimerAdDisabled(true);
  // 75 s pass the 60 s interval while requests are held back. The timer has run out by then, so
  // the first enabled frame requests, unlike the remote switch, which freezes the time left.
  Run(300);
  EXPECT_EQ(TimerLines(), 0);
  ads->SetIsTimerAdDisabled(false);
  Run(1);
  EXPECT_EQ(TimerLines(), 1);
}

}  // namespace
