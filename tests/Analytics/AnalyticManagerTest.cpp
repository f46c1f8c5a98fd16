/*
 * Checks that the analytics calls of AnalyticManager, and a trigger volume that reports through
 * it, produce exactly the expected events. Each event the service publishes is flattened to one
 * line of text by ReportedEvents, so a test compares plain strings in order. The report table runs
 * one call per row against a freshly built manager. The failure test blocks the service's folder
 * and then frees it, and the volume tests walk characters in and out of a trigger and read the
 * same kind of list.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Analytics/AnalyticManager.h"
#include "Analytics/PlayerFallTriggerAnalytics.h"
#include "Triggers/PlayerVolumes.h"
#include "platform/scene/TextFile.h"
#include "platform/services/AnalyticsService.h"
#include "support/EngineTest.h"
#include "support/ObjectKinds.h"
#include "support/ServicesScope.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes each event the analytics service keeps as "<name>" or "<name> {k=v, ...}".
struct ReportedEvents {
  std::vector<std::string> lines;
  // An event without a value list becomes its bare name, while a list with no entries would give
  // "name {}", so the two cases stay distinguishable. Pairs keep the order in which they were
  // sent: AdType then Placement reads "{AdType=..., Placement=...}", and swapping them would fail
  // the comparison.
  void On(const platform::AnalyticsEvent& event) {
    std::string line = event.name;
    if (event.values) {
      line += " {";
      for (std::size_t i = 0; i < event.values->size(); ++i) {
        line += (i ? ", " : "") + (*event.values)[i].first + "=" + (*event.values)[i].second;
      }
      line += "}";
    }
    lines.push_back(line);
  }
};

struct ReportCase {
  const char* name;
  // Takes the manager as an argument because the table is built before any fixture exists; the
  // test hands in its own manager when the row runs.
  std::function<void(AnalyticManager&)> report;
  const char* expected;
};

class AnalyticManagerReports : public EngineTest, public ::testing::WithParamInterface<ReportCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Subscribed before Build, so an event sent while the manager is being created would be
    // collected as well and break the exact match.
    engine.System<platform::AnalyticsService>().Reported.Subscribe(&events, &ReportedEvents::On);
    Build([&](platform::Engine& e) { manager = &e.CreateObject("Analytics").AddComponent<AnalyticManager>(); });
  }

  ServicesScope scope;
  ReportedEvents events;
  AnalyticManager* manager = nullptr;
};

// These live at namespace scope so that the table's lambdas, which capture nothing, can still
// refer to them.
const std::unique_ptr<ObjectData> kKey = MakeObjectKind("key");
const std::unique_ptr<ObjectData> kUnnamed = MakeObjectKind("");

TEST_P(AnalyticManagerReports, SendsTheEventWithExactlyItsValues) {
  GetParam().report(*manager);
  // A single expected element also fixes the count: a report sent twice fails just like one with a
  // wrong value.
  EXPECT_THAT(events.lines, ElementsAre(GetParam().expected));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// The closing lambda turns each row's name into the test's suffix. GoogleTest needs these to be
// unique and made of letters, digits and underscores, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(
    AnalyticManager, AnalyticManagerReports,
    ::testing::Values(
        ReportCase{"PickUp", [](AnalyticManager& m) { m.ReportObjectPickup(*kKey); }, "ObjectPickUp {objectName=key}"},
        ReportCase{"Use", [](AnalyticManager& m) { m.ReportObjectUsed(*kKey); }, "ObjectUsed {objectName=key}"},
        ReportCase{"UseOfAKindWithoutId", [](AnalyticManager& m) { m.ReportObjectUsed(*kUnnamed); },
                   "ObjectUsed {objectName=}"},
        ReportCase{"Capture", [](AnalyticManager& m) { m.ReportPlayerCaptured(); }, "PlayerCaptured"},
        ReportCase{"AdvertShown",
                   [](AnalyticManager& m) { m.ReportMyCustomAdEvent(platform::AdType::Interstitial, AdPlacement::Timer); },
                   "AdEvent {AdType=Interstitial, Placement=Timer}"},
        ReportCase{"AdvertAtPickUp",
                   [](AnalyticManager& m) {
                     m.ReportMyCustomAdEvent(platform::AdType::Interstitial, AdPlacement::ObjectPickUp);
                   },
                   "AdEvent {AdType=Interstitial, Placement=ObjectPickUp}"},
        ReportCase{"NamedWithOneValue", [](AnalyticManager& m) { m.ReportEvent("Custom", "level", "Demo"); },
                   "Custom {level=Demo}"},
        ReportCase{"NamedOnly", [](AnalyticManager& m) { m.ReportEvent("Player_fall_under_terrain"); },
                   "Player_fall_under_terrain"}),
    [](const ::testing::TestParamInfo<ReportCase>& row) { return std::string(row.param.name); });

class AnalyticManagerFailures : public EngineTest {
 protected:
  ServicesScope scope;
};

// The service cannot keep events (its folder is taken by a file): each report costs one error
// line holding the failure's text, the caller goes on, and the next report tries again.
TEST_F(AnalyticManagerFailures, AFailingServiceCostsEachReportOneErrorLineAndNothingElse) {
  // The temporary stream is destroyed at the end of this statement, so the file is written and
  // closed before its path is used as the data folder.
  std::ofstream(scope.Folder() / "blocked") << "x";
  scope.App().persistentDataFolder = scope.Folder() / "blocked";
  AnalyticManager* manager = nullptr;
  Build([&](platform::Engine& e) { manager = &e.CreateObject("Analytics").AddComponent<AnalyticManager>(); });

  manager->ReportPlayerCaptured();
  const std::vector<std::string> first = ErrorLines();
  // Stops the test here on a wrong count, because the next check reads first[0].
  ASSERT_EQ(first.size(), 1u);
  EXPECT_THAT(first[0], ::testing::HasSubstr("Analytics: cannot write"));

  // The configured path stays the same; with the plain file gone, a folder can now be created in
  // its place.
  std::filesystem::remove(scope.Folder() / "blocked");
  manager->ReportObjectPickup(*kKey);
  // The log still holds the first failure, so a count of one means the second report added
  // nothing.
  EXPECT_EQ(ErrorLines().size(), 1u) << "the service works again, so the second report is kept";
  // An events file that cannot be read becomes an empty text, which fails the match instead of
  // dereferencing an empty optional.
  EXPECT_THAT(platform::TextFile::Read(platform::AnalyticsService::EventsFile()).value_or(""),
              ::testing::HasSubstr(R"("name":"ObjectPickUp")"));
}

class FallVolumeTest : public PlayerVolumeTest {
 protected:
  void SetUp() override {
    PlayerVolumeTest::SetUp();
    engine.System<platform::AnalyticsService>().Reported.Subscribe(&events, &ReportedEvents::On);
  }
  // The volume and both walkers are built either way; only the manager depends on the flag. One
  // frame is run before returning, so the tests move their walkers in a scene that is already
  // running.
  void BuildFall(bool withManager) {
    Build([&](platform::Engine& e) {
      if (withManager) e.CreateObject("Analytics").AddComponent<AnalyticManager>();
      Volume<PlayerFallTriggerAnalytics>("Below ground");
      player = &Walker("player");
      crate = &Walker("crate", "Untagged");
    });
    Frames(1, kStep);
  }

  ServicesScope scope;
  ReportedEvents events;
  platform::SceneObject* player = nullptr;
  platform::SceneObject* crate = nullptr;
};

TEST_F(FallVolumeTest, ReportsThePlayerAtEveryEntryAndNothingElse) {
  BuildFall(true);
  // The crate goes first, while the list is still empty, so the check after it speaks for the
  // crate alone.
  Walk(*crate, kInside);
  EXPECT_THAT(events.lines, IsEmpty());
  Walk(*player, kInside);
  // Stepping out makes the next step in a new entry. Three moves then give two lines: one for each
  // entry and none for the exit.
  Walk(*player, kOutside);
  Walk(*player, kInside);
  EXPECT_THAT(events.lines, ElementsAre("Player_fall_under_terrain", "Player_fall_under_terrain"));
}

TEST_F(FallVolumeTest, WithoutAnAnalyticsManagerNothingIsSentOrLogged) {
  BuildFall(false);
  // The same entry that gives a line when a manager is present, so the trigger does run here and
  // has nobody to report to.
  Walk(*player, kInside);
  EXPECT_THAT(events.lines, IsEmpty());
  EXPECT_TRUE(platform::Log::Lines().empty());
}

}  // namespace
