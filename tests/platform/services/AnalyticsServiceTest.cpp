#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/TextFile.h"
#include "platform/services/AnalyticsService.h"
#include "support/LoopbackServer.h"
#include "support/ServicesScope.h"
#include "support/TraceRecorder.h"

using ::testing::ElementsAre;

namespace {

std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream text(platform::TextFile::Read(file).value_or(""));
  for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

// Names of the events in every batch the collector received, batch by batch.
std::vector<std::vector<std::string>> Batches(LoopbackServer& server) {
  std::vector<std::vector<std::string>> batches;
  for (const ReceivedRequest& request : server.Received()) {
    std::vector<std::string> names;
    const nlohmann::json body = nlohmann::json::parse(request.body);
    for (const auto& event : body.at("events")) names.push_back(event.at("name"));
    batches.push_back(names);
  }
  return batches;
}

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  platform::AnalyticsService& analytics() { return engine->System<platform::AnalyticsService>(); }

  // Starts the collector.
  void UseCollector(int status = 200) {
    server.Post("/collect", [status](const httplib::Request&, httplib::Response& response) { response.status = status; });
    server.Start();
    scope.Services().analyticsCollectorUrl = server.Url("/collect");
  }

  // Frames of a quarter second, each waiting for the network before the next.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine->Step(0.25f);
      engine->System<platform::HttpClient>().WaitUntilIdle(std::chrono::seconds(10));
    }
  }

  ServicesScope scope;
  LoopbackServer server;
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
};

TEST_F(AnalyticsServiceTest, EachEventIsOneJsonLineWithItsValuesInOrderTimeAndSession) {
  analytics().ReportEvent("ObjectPickUp", {{"objectName", "key"}, {"b", "2"}, {"a", "1"}});
  analytics().ReportEvent("PlayerCaptured");
  analytics().ReportEvent("Empty", {});

  const auto lines = Lines(platform::AnalyticsService::EventsFile());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "ObjectPickUp");
  EXPECT_EQ(lines[0]["values"].dump(), R"({"objectName":"key","b":"2","a":"1"})");
  EXPECT_FALSE(lines[1].contains("values")) << "an event without values carries none, not an empty set";
  EXPECT_EQ(lines[2]["values"].dump(), "{}");
  EXPECT_EQ(lines[0]["session"], analytics().SessionId());
  EXPECT_EQ(lines[1]["session"], analytics().SessionId());
  EXPECT_THAT(lines[0]["time"].get<std::string>(), ::testing::MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}Z)"));
}

TEST_F(AnalyticsServiceTest, EachKeptEventIsToldWithItsNameAndValuesInOrderAndALostOneIsNot) {
  const TraceRecorder trace;
  analytics().ReportEvent("ObjectPickUp", {{"objectName", "key"}, {"b", "2"}});
  analytics().ReportEvent("PlayerCaptured");
  std::ofstream(scope.Folder() / "blocked") << "a file where the folder should be";
  scope.App().persistentDataFolder = scope.Folder() / "blocked";
  EXPECT_THROW(analytics().ReportEvent("lost"), std::runtime_error);
  EXPECT_THAT(trace.Facts(), ::testing::ElementsAre("analytics reported (ObjectPickUp objectName=key b=2)",
                                                    "analytics reported (PlayerCaptured)"));
}

TEST_F(AnalyticsServiceTest, WithoutACollectorNothingIsSentAndNoOutboxIsKept) {
  analytics().ReportEvent("ObjectUsed", {{"objectName", "key"}});
  Frames(2);
  EXPECT_FALSE(std::filesystem::exists(platform::AnalyticsService::OutboxFile()));
  EXPECT_EQ(Lines(platform::AnalyticsService::EventsFile()).size(), 1u);
}

TEST_F(AnalyticsServiceTest, BatchArrivesAtTheCollectorWithTheExactNamesAndValues) {
  UseCollector();
  scope.Services().analyticsKey = "collector-key";
  analytics().ReportEvent("ObjectPickUp", {{"objectName", "key"}});
  analytics().ReportEvent("PlayerCaptured");
  Frames(2);

  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(received[0].Header("Authorization"), "Bearer collector-key");
  const auto events = nlohmann::ordered_json::parse(received[0].body).at("events");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "ObjectPickUp");
  EXPECT_EQ(events[0]["values"].dump(), R"({"objectName":"key"})");
  EXPECT_EQ(events[1]["name"], "PlayerCaptured");
  EXPECT_FALSE(events[1].contains("values"));
  EXPECT_EQ(platform::TextFile::Read(platform::AnalyticsService::OutboxFile()).value_or("?"), "");
}

TEST_F(AnalyticsServiceTest, BatchesAreNoLargerThanTheSetSize) {
  UseCollector();
  scope.Services().analyticsBatchSize = 2;
  for (const char* name : {"a", "b", "c"}) analytics().ReportEvent(name);
  Frames(4);
  EXPECT_THAT(Batches(server), ElementsAre(ElementsAre("a", "b"), ElementsAre("c")));
}

TEST_F(AnalyticsServiceTest, EventsAreKeptAcrossAnOutageAndSentOnceWhenTheCollectorIsBack) {
  UseCollector();
  server.Stop();  // its port now refuses
  analytics().ReportEvent("first");
  Frames(2);      // the attempt fails
  analytics().ReportEvent("second");
  server.Start();
  Frames(12);     // past the wait after one failure

  EXPECT_THAT(Batches(server), ElementsAre(ElementsAre("first", "second")));
}

TEST_F(AnalyticsServiceTest, RetriesWaitLongerAfterEachFailure) {
  UseCollector(500);
  analytics().ReportEvent("x");
  // Attempts at 0.25 s, then 1 s after its answer (1.5 s), then 2 s after that one's (3.75 s);
  // the next would wait 4 s more.
  Frames(30);
  EXPECT_EQ(server.Received().size(), 3u);
}

TEST_F(AnalyticsServiceTest, UndeliveredEventsAreSentByTheNextRun) {
  UseCollector();
  server.Stop();
  analytics().ReportEvent("left over");
  Frames(2);
  engine.reset();
  engine = std::make_unique<platform::Engine>();
  analytics();  // the next run's service starts
  server.Start();
  Frames(1);
  EXPECT_THAT(Batches(server), ElementsAre(ElementsAre("left over")));
}

TEST_F(AnalyticsServiceTest, AnEventThatCannotBeWrittenThrowsAndIsNotRaised) {
  std::ofstream(scope.Folder() / "blocked") << "a file where the folder should be";
  scope.App().persistentDataFolder = scope.Folder() / "blocked";
  int raised = 0;
  struct Counter {
    int* count;
    void On(const platform::AnalyticsEvent&) { ++*count; }
  } counter{&raised};
  analytics().Reported.Subscribe(&counter, &Counter::On);

  EXPECT_THROW(analytics().ReportEvent("lost"), std::runtime_error);
  EXPECT_EQ(raised, 0);
}

}  // namespace
