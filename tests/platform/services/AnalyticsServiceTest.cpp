/*
 * Checks that analytics events are written to disk, sent to a collector in batches and neither
 * lost nor repeated when something goes wrong. An event goes to an events file and, when a
 * collector is set, also to an outbox file from which batches are sent and later removed. The
 * tests report events, step the engine in quarter-second frames and compare three records: the
 * files, the requests the loopback server received and the log. Many prepare files or settings
 * first, because the service is meant to find them when it starts or when the next event is
 * reported.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TextFile.h"
#include "platform/services/AnalyticsService.h"
#include "support/LoopbackServer.h"
#include "support/ServicesScope.h"
#include "support/TraceRecorder.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Strict on purpose: a line that is not JSON makes the parser throw and the test fail. A missing
// file reads as no lines. The ordered JSON type keeps keys as written, so a dump can be compared
// with the exact text.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream text(platform::TextFile::Read(file).value_or(""));
  for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

// Names of the events in every batch the collector received, batch by batch.
std::vector<std::vector<std::string>> Batches(LoopbackServer& server) {
  std::vector<std::vector<std::string>> batches;
  // Requests count whatever status they were answered with, so a refused batch and its retry both
  // appear. Attempts made while the server is stopped leave nothing here.
  for (const ReceivedRequest& request : server.Received()) {
    std::vector<std::string> names;
    const nlohmann::json body = nlohmann::json::parse(request.body);
    for (const auto& event : body.at("events")) names.push_back(event.at("name"));
    batches.push_back(names);
  }
  return batches;
}

// The names of the file's events, lines that are not JSON left out.
std::vector<std::string> Names(const std::filesystem::path& file) {
  std::vector<std::string> names;
  std::istringstream text(platform::TextFile::Read(file).value_or(""));
  for (std::string line; std::getline(text, line);) {
    // The test for valid JSON comes first because parse would throw on a torn line. An object
    // without a name shows up as "?" instead of vanishing from the list.
    if (nlohmann::json::accept(line)) names.push_back(nlohmann::json::parse(line).value("name", "?"));
  }
  return names;
}

// The identifiers of the events in every batch the collector received, batch by batch.
std::vector<std::vector<std::string>> BatchIds(LoopbackServer& server) {
  std::vector<std::vector<std::string>> batches;
  for (const ReceivedRequest& request : server.Received()) {
    std::vector<std::string> ids;
    const nlohmann::json body = nlohmann::json::parse(request.body);
    // A missing identifier becomes an empty string, so a test can report it as a failed
    // expectation rather than stop on an exception.
    for (const auto& event : body.at("events")) ids.push_back(event.value("id", ""));
    batches.push_back(ids);
  }
  return batches;
}

// Lays down a file as an earlier run would have left it, replacing what was there. The folder is
// made here because the service may not have run yet. Binary mode keeps line ends as single bytes,
// and the stream closes at the end of the statement, so the service sees the whole text.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// "old 0" ... "old <count - 1>", one event a line.
std::string OldEvents(int count) {
  std::string text;
  // These events carry a name and nothing else, not even an identifier.
  for (int i = 0; i < count; ++i) text += R"({"name":"old )" + std::to_string(i) + "\"}\n";
  return text;
}

// A persistent folder so deep that the event files can just be opened, but the temporary file
// beside one, through which a whole rewrite goes, has a path too long to be made.
std::filesystem::path FolderTooDeepForRewrites(const std::filesystem::path& base) {
  const std::size_t longestOpenablePath = 4092;  // PATH_MAX is 4096, the temporary name 7 longer
  // What remains is the number of bytes the added folders may take, separators included. The names
  // events.jsonl and outbox.jsonl are equally long, so the sum holds for both files.
  std::size_t left = longestOpenablePath - std::string("/analytics/outbox.jsonl").size() - base.string().size();
  std::filesystem::path folder = base;
  // Each round uses 201 bytes, a separator and 200 letters, since one path component may not be
  // much longer. The loop stops with 2 to 202 bytes left, so the last folder has 1 to 201 letters
  // and is never empty. With 203 left, for instance, one more round leaves 2, which is a separator
  // and one letter. The file path then comes to exactly 4092 bytes, and the temporary one to 4099.
  for (; left > 202; left -= 201) folder /= std::string(200, 'd');
  return folder / std::string(left - 1, 'd');
}

std::vector<std::string> InfoLines() { return platform::Log::Texts(platform::LogLevel::Info); }
std::vector<std::string> ErrorLines() { return platform::Log::Texts(platform::LogLevel::Error); }

// Holds one engine, which stands for one run of the program; replacing it stands for a restart,
// while the folder, the settings and the server stay as they are.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  // Looks the service up in the current engine on each call, so no reference is left over from an
  // engine that NextRun has destroyed.
  platform::AnalyticsService& analytics() { return engine->System<platform::AnalyticsService>(); }

  // The engine member is built before this runs, so the tests that count log lines do not see what
  // its construction may have logged.
  void SetUp() override { platform::Log::Clear(); }

  // Starts the collector.
  void UseCollector(int status = 200) {
    // The status is captured by value, because the handler answers requests long after this call
    // has returned.
    UseCollector([status](const httplib::Request&, httplib::Response& response) { response.status = status; });
  }
  // The route is registered before the server starts, and the URL is taken from the running
  // server. A test that never calls this, and sets no URL itself, runs without a collector.
  void UseCollector(LoopbackServer::Handler answer) {
    server.Post("/collect", std::move(answer));
    server.Start();
    scope.Services().analyticsCollectorUrl = server.Url("/collect");
  }

  // A run ends and the next one starts its analytics service.
  void NextRun() {
    // The old engine has to be gone before the new one is built. Assigning the new one directly
    // would construct it first, and two runs would share the same files for a moment.
    engine.reset();
    engine = std::make_unique<platform::Engine>();
    analytics();
  }

  // Frames of a quarter second, each waiting for the network before the next.
  void Frames(int count) {
    // Retry waits are counted in simulated time, four frames to a second, while the network gets
    // up to 10 real seconds a frame. An answer may be taken only in the frame after its request,
    // which is why tests that need one answer handled run two frames.
    for (int i = 0; i < count; ++i) {
      engine->Step(0.25f);
      engine->System<platform::HttpClient>().WaitUntilIdle(std::chrono::seconds(10));
    }
  }

  // Members are destroyed from the last to the first: the engine goes while the server can still
  // answer a batch in flight, and the settings and the folder outlive both.
  ServicesScope scope;
  LoopbackServer server;
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
};

TEST_F(AnalyticsServiceTest, EachEventIsOneJsonLineWithItsValuesInOrderTimeAndSession) {
  // The keys are deliberately not in alphabetical order, so sorting them would show in the dump
  // below.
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
  // An ordinary file stands where the data folder should be, so no folder can be created beneath
  // it and the write has to fail.
  std::ofstream(scope.Folder() / "blocked") << "a file where the folder should be";
  scope.App().persistentDataFolder = scope.Folder() / "blocked";
  EXPECT_THROW(analytics().ReportEvent("lost"), std::runtime_error);
  EXPECT_THAT(trace.Facts(), ::testing::ElementsAre("analytics reported (ObjectPickUp objectName=key b=2)",
                                                    "analytics reported (PlayerCaptured)"));
}

// The two frames give the service its chance to send. The event must still reach the events file,
// which does not depend on a collector.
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
  // The fallback "?" tells a missing file from an empty one: after delivery the outbox must exist
  // and hold nothing.
  EXPECT_EQ(platform::TextFile::Read(platform::AnalyticsService::OutboxFile()).value_or("?"), "");
}

// Three events at two to a batch make one full batch and one of a single event. The four frames
// leave room for the first answer before the second batch goes.
TEST_F(AnalyticsServiceTest, BatchesAreNoLargerThanTheSetSize) {
  UseCollector();
  scope.Services().analyticsBatchSize = 2;
  for (const char* name : {"a", "b", "c"}) analytics().ReportEvent(name);
  Frames(4);
  EXPECT_THAT(Batches(server), ElementsAre(ElementsAre("a", "b"), ElementsAre("c")));
}

// The second event is added while the service waits to retry. The retry takes what the outbox
// holds by then, so both events travel in one batch. Twelve frames are 3 s, well past the 1 s wait
// after a first failure.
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
  // Attempts at 0.25 s, then 1, 2 and 4 s after each failed answer. An answer is taken in the
  // frame of its request or in the next, whichever the loopback's speed gives, so the fourth
  // attempt comes between 7.25 and 8 s and the fifth not before 15.25 s.
  Frames(48);
  // The frames add up to 12 s, after the latest time for the fourth attempt and before the
  // earliest for the fifth.
  EXPECT_EQ(server.Received().size(), 4u);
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
  // A single frame is enough: the new run makes its first attempt at once and does not take over
  // the wait that the failure had caused in the run before.
  Frames(1);
  EXPECT_THAT(Batches(server), ElementsAre(ElementsAre("left over")));
}

TEST_F(AnalyticsServiceTest, AnEventThatCannotBeWrittenThrowsAndIsNotRaised) {
  std::ofstream(scope.Folder() / "blocked") << "a file where the folder should be";
  scope.App().persistentDataFolder = scope.Folder() / "blocked";
  int raised = 0;
  // Subscribe takes an object and one of its member functions, so the counting needs a small type
  // of its own.
  struct Counter {
    int* count;
    void On(const platform::AnalyticsEvent&) { ++*count; }
  } counter{&raised};
  analytics().Reported.Subscribe(&counter, &Counter::On);

  EXPECT_THROW(analytics().ReportEvent("lost"), std::runtime_error);
  EXPECT_EQ(raised, 0);
}

// --- A last line cut off by an interrupted run. ---

struct TornEndCase {
  const char* name;
  bool inOutbox;            // else in the events file
  const char* lastLine;     // written after one whole event, without a line end
  std::vector<std::string> kept;  // the file's events after the next one is reported
  std::vector<std::string> infoLines;
};

class TornEndTest : public AnalyticsServiceTest, public ::testing::WithParamInterface<TornEndCase> {};

// A last line without a line end can be a whole event or a piece of one, and whether it is
// complete JSON decides: the first is kept and given its line end, the second is cut off and its
// size logged.
TEST_P(TornEndTest, EveryWholeEventIsKeptAndOnlyTheTornBytesAreDropped) {
  const TornEndCase& row = GetParam();
  const std::filesystem::path file =
      row.inOutbox ? platform::AnalyticsService::OutboxFile() : platform::AnalyticsService::EventsFile();
  WriteFile(file, std::string(R"({"name":"old"})") + "\n" + row.lastLine);
  UseCollector();

  analytics().ReportEvent("next");
  EXPECT_THAT(Names(file), ElementsAreArray(row.kept));
  EXPECT_THAT(InfoLines(), ElementsAreArray(row.infoLines));
  Frames(2);
  // Only the outbox feeds the collector. Old events in the events file are history and must not be
  // sent, so in those rows the batch holds the new event alone.
  const std::vector<std::string> sent = row.inOutbox ? row.kept : std::vector<std::string>{"next"};
  EXPECT_THAT(Batches(server), ElementsAre(ElementsAreArray(sent)));
}

// The logged sizes are the lengths of the last lines: the outbox fragment up to "to" is 11 bytes,
// and the events file fragment, which ends after the quoted key, is 7.
INSTANTIATE_TEST_SUITE_P(
    AnalyticsService, TornEndTest,
    ::testing::Values(
        TornEndCase{"OutboxCutInsideAnEvent", true, R"({"name":"to)", {"old", "next"},
                    {"Analytics: dropped the 11 bytes of a cut-off event at the end of outbox.jsonl"}},
        TornEndCase{"OutboxCutBeforeTheLineEnd", true, R"({"name":"whole"})", {"old", "whole", "next"}, {}},
        TornEndCase{"EventsFileCutInsideAnEvent", false, R"({"name")", {"old", "next"},
                    {"Analytics: dropped the 7 bytes of a cut-off event at the end of events.jsonl"}},
        TornEndCase{"EventsFileCutBeforeTheLineEnd", false, R"({"name":"whole"})", {"old", "whole", "next"}, {}}),
    [](const ::testing::TestParamInfo<TornEndCase>& row) { return std::string(row.param.name); });

// Cutting off the torn bytes takes a rewrite through the temporary file, which cannot be made
// here. The fragment therefore stays, but the new event must begin on a fresh line; glued to the
// fragment it would be unreadable as well. Names skips the fragment, so just the two whole events
// are listed.
TEST_F(AnalyticsServiceTest, ATornEndThatCannotBeMendedStillLeavesTheNextEventALineOfItsOwn) {
  scope.App().persistentDataFolder = FolderTooDeepForRewrites(scope.Folder().Path());
  UseCollector();
  WriteFile(platform::AnalyticsService::OutboxFile(), std::string(R"({"name":"old"})") + "\n" + R"({"na)");

  analytics().ReportEvent("next");
  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_THAT(ErrorLines()[0], HasSubstr("could not end the cut-off last line of outbox.jsonl"));
  EXPECT_THAT(Names(platform::AnalyticsService::OutboxFile()), ElementsAre("old", "next"));
}

// --- Identifiers and the end of a run. ---

TEST_F(AnalyticsServiceTest, EveryEventCarriesAnIdentifierNoOtherEventHasInThisRunOrTheNext) {
  // The events share one name, so nothing but the identifier can tell them apart; the third comes
  // from a new run, where a plain counter would begin again.
  analytics().ReportEvent("a");
  analytics().ReportEvent("a");
  NextRun();
  analytics().ReportEvent("a");

  std::set<std::string> ids;
  for (const auto& line : Lines(platform::AnalyticsService::EventsFile())) {
    ASSERT_TRUE(line.contains("id")) << line.dump();
    ids.insert(line["id"].get<std::string>());
  }
  // A set drops duplicates, so three entries mean three different identifiers. An empty one would
  // count as an entry too, hence the separate check below.
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_FALSE(ids.contains(""));
}

// The answer takes 300 ms, so it is still outstanding when the engine is destroyed. The service
// never gets to take it, the events stay in the outbox, and the next run sends them again. The
// identifiers match because they are stored with the events instead of being made for each
// sending.
TEST_F(AnalyticsServiceTest, ABatchInFlightAtTheEndOfARunIsAwaitedAndGoesAgainWithTheSameIdentifiers) {
  UseCollector([](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    response.status = 200;
  });
  analytics().ReportEvent("a");
  analytics().ReportEvent("b");
  // A bare step and not Frames, which would wait for the answer and so leave nothing in flight.
  engine->Step(0.25f);  // the batch leaves; the run ends before its answer is in

  NextRun();
  EXPECT_EQ(server.Received().size(), 1u) << "the end of the run waited for the exchange to finish";
  Frames(2);
  const auto ids = BatchIds(server);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_THAT(ids[0], ::testing::Each(::testing::Not(IsEmpty())));
  EXPECT_EQ(ids[1], ids[0]) << "a collector can tell the repeat by its identifiers";
}

// --- The collector's answers. ---

struct AnswerCase {
  const char* name;
  int status;
  bool refusedForGood;
};

class CollectorAnswerTest : public AnalyticsServiceTest, public ::testing::WithParamInterface<AnswerCase> {};

// The collector answers the first batch with the row's status and every later one with 200.
TEST_P(CollectorAnswerTest, ABatchRefusedForGoodIsDroppedWithOneErrorLineAndAnyOtherFailureIsRetried) {
  // The counter is shared and atomic because the handler runs on the server's side, at the same
  // time as the test, and is kept by the fixture after this function has returned.
  auto answered = std::make_shared<std::atomic<int>>(0);
  const int status = GetParam().status;
  UseCollector([answered, status](const httplib::Request&, httplib::Response& response) {
    response.status = (*answered)++ == 0 ? status : 200;
  });
  // The key is set so that the search through the log at the end has something real to look for.
  scope.Services().analyticsKey = "collector-key";
  analytics().ReportEvent("a");
  // One frame sends "a" by itself and waits for its answer, so "b" is not yet in the outbox when
  // the first batch leaves. The shape of the second batch then shows what became of "a".
  Frames(1);
  analytics().ReportEvent("b");
  Frames(12);

  // After a final refusal "a" is gone and "b" travels alone; after any other failure "a" is still
  // first in the outbox and "b" joins it. Both ways end with an empty outbox.
  if (GetParam().refusedForGood) {
    EXPECT_THAT(Batches(server), ElementsAre(ElementsAre("a"), ElementsAre("b")));
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_THAT(ErrorLines()[0], HasSubstr("status " + std::to_string(status)));
  } else {
    EXPECT_THAT(Batches(server), ElementsAre(ElementsAre("a"), ElementsAre("a", "b")));
    EXPECT_THAT(ErrorLines(), IsEmpty());
  }
  EXPECT_THAT(Names(platform::AnalyticsService::OutboxFile()), IsEmpty());
  for (const platform::LogLine& line : platform::Log::Lines()) {
    EXPECT_THAT(line.text, ::testing::Not(HasSubstr("127.0.0.1")));
    EXPECT_THAT(line.text, ::testing::Not(HasSubstr("collector-key")));
  }
}

// The class of the status does not settle it: 408 and 429 are client errors like the five refused
// for good, yet they are retried just as 500 and 503 are.
INSTANTIATE_TEST_SUITE_P(AnalyticsService, CollectorAnswerTest,
                         ::testing::Values(AnswerCase{"BadRequest", 400, true}, AnswerCase{"Unauthorized", 401, true},
                                           AnswerCase{"Forbidden", 403, true}, AnswerCase{"NotFound", 404, true},
                                           AnswerCase{"TooLarge", 413, true}, AnswerCase{"TimeLimit", 408, false},
                                           AnswerCase{"TooManyRequests", 429, false},
                                           AnswerCase{"ServerError", 500, false},
                                           AnswerCase{"Unavailable", 503, false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& row) { return std::string(row.param.name); });

// The log is to speak when reachability changes, not at each attempt: two failures in a row give
// one line, and the first success after them gives the other.
TEST_F(AnalyticsServiceTest, TheLogTellsOnceThatTheCollectorIsLostAndOnceThatItIsBack) {
  UseCollector();
  analytics().ReportEvent("first");
  Frames(2);
  EXPECT_THAT(InfoLines(), IsEmpty()) << "a collector that answers is not news";

  server.Stop();
  analytics().ReportEvent("second");
  Frames(12);  // two failed attempts, the next one due after the run of frames
  EXPECT_THAT(InfoLines(), ElementsAre("Analytics: the collector cannot be reached (no answer); events are kept and sent later"));

  server.Start();
  // Two more seconds cover the third attempt, due 2 s after the second failure.
  Frames(8);
  EXPECT_THAT(InfoLines(), ElementsAre("Analytics: the collector cannot be reached (no answer); events are kept and sent later",
                                       "Analytics: the collector is reachable again"));
  EXPECT_THAT(Batches(server), ElementsAre(ElementsAre("first"), ElementsAre("second")));
}

// --- The caps of the files. ---

struct CapCase {
  const char* name;
  bool outbox;  // else the events file
};

class EventFileCapTest : public AnalyticsServiceTest, public ::testing::WithParamInterface<CapCase> {};

// The file starts exactly full. One more event drops "old 0" to "old 999" and is then added, which
// makes 9000 + 1 = 9001. Dropping a thousand at a time means the next events can simply be
// appended, without a rewrite for each.
TEST_P(EventFileCapTest, TheEventThatWouldPassTenThousandFirstDropsTheOldestThousand) {
  const std::filesystem::path file =
      GetParam().outbox ? platform::AnalyticsService::OutboxFile() : platform::AnalyticsService::EventsFile();
  // An outbox is kept only when a collector is set, so this row needs some URL. The test runs no
  // frame, so no batch is sent to it.
  if (GetParam().outbox) scope.Services().analyticsCollectorUrl = "http://127.0.0.1:9/never-asked";
  WriteFile(file, OldEvents(10000));

  analytics().ReportEvent("new");
  const std::vector<std::string> names = Names(file);
  ASSERT_EQ(names.size(), 9001u);
  EXPECT_EQ(names.front(), "old 1000");
  // Position 0 holds "old 1000", so position 8998 holds "old 9998"; "old 9999" comes next and the
  // new event last, at position 9000.
  EXPECT_EQ(names[8998], "old 9998");
  EXPECT_EQ(names.back(), "new");
  EXPECT_THAT(InfoLines(), ElementsAre("Analytics: " + file.filename().string() +
                                       " holds at most 10000 events; dropped the oldest 1000"));

  analytics().ReportEvent("newer");
  EXPECT_EQ(Names(file).size(), 9002u) << "below the cap, events are only added";
}

INSTANTIATE_TEST_SUITE_P(AnalyticsService, EventFileCapTest,
                         ::testing::Values(CapCase{"EventsFile", false}, CapCase{"Outbox", true}),
                         [](const ::testing::TestParamInfo<CapCase>& row) { return std::string(row.param.name); });

// The cap drops the oldest events, some of the batch in flight among them: its answer then
// removes only what is left of that batch, never events that were not in it.
TEST_F(AnalyticsServiceTest, ABatchAnsweredAfterTheOutboxDroppedSomeOfItRemovesOnlyItsOwnEvents) {
  // The answer is held back for 100 ms so that the cap can take effect while the batch is still in
  // flight.
  UseCollector([](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    response.status = 200;
  });
  scope.Services().analyticsBatchSize = 5000;
  WriteFile(platform::AnalyticsService::OutboxFile(), OldEvents(10000));
  // Asking for the service starts it, so that it is there, with the prepared outbox before it,
  // when the engine steps.
  analytics();
  engine->Step(0.25f);  // "old 0" to "old 4999" leave
  analytics().ReportEvent("new");  // drops "old 0" to "old 999"
  Frames(8);

  // When the first answer comes, 4000 events of that batch are left in the outbox, "old 1000" to
  // "old 4999". Removing 5000 from the front instead would also take "old 5000" to "old 5999"
  // unsent, so the second batch has to begin at "old 5000" and be full.
  const auto batches = Batches(server);
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].back(), "old 4999");
  EXPECT_EQ(batches[1].size(), 5000u);
  EXPECT_EQ(batches[1].front(), "old 5000");
  EXPECT_EQ(batches[1].back(), "old 9999");
  EXPECT_THAT(batches[2], ElementsAre("new"));
}

// --- Rewrites that fail. ---

TEST_F(AnalyticsServiceTest, AFailedRewriteOfTheOutboxCostsAnErrorLineAndKeepsTheOldFile) {
  scope.App().persistentDataFolder = FolderTooDeepForRewrites(scope.Folder().Path());
  UseCollector();
  analytics().ReportEvent("a");
  Frames(2);  // delivered, but the outbox cannot be rewritten without it

  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_THAT(ErrorLines()[0], HasSubstr("could not rewrite outbox.jsonl"));
  // The delivered event is still in the file, because a failed rewrite must leave the old contents
  // whole.
  EXPECT_THAT(Names(platform::AnalyticsService::OutboxFile()), ElementsAre("a"));

  analytics().ReportEvent("b");
  Frames(2);
  // The file now holds "a" as well as "b", yet only "b" goes out: within a run the service keeps
  // track of what was delivered and does not rely on the file alone.
  EXPECT_THAT(Batches(server), ElementsAre(ElementsAre("a"), ElementsAre("b"))) << "a delivered event is not sent again";
}

}  // namespace
