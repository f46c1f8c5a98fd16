/*
 * Checks which kind of failure the client reports for an exchange, and how a run of responses
 * becomes log lines about a service. The first half makes real requests to a loopback server under
 * a short time limit. The second needs no network: it feeds hand-made responses to Note and reads
 * the static log, which has to be cleared first so that earlier lines don't count.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "support/LoopbackServer.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A plain-http server on the loopback address: /slow answers after 400 ms, /down with 503.
class HttpFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      r.set_content("late", "text/plain");
    });
    server.Get("/down", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
    server.Start();
  }

  platform::HttpResponse Exchange(const std::string& url) {
    platform::HttpRequest request;
    request.url = url;
    request.proxy = "";
    // Must stay well below the 400 ms of /slow, and long enough for /down to answer, since it
    // applies to every exchange here.
    request.timeout = std::chrono::milliseconds(150);
    std::optional<platform::HttpResponse> seen;
    engine.System<platform::HttpClient>().Send(std::move(request), [&](const platform::HttpResponse& r) { seen = r; });
    DeliverHttp(engine);
    EXPECT_TRUE(seen.has_value());
    // ASSERT cannot be used in a function that returns a value, so a missing completion is
    // recorded above and a default response is returned instead of reading an empty optional.
    return seen.value_or(platform::HttpResponse{});
  }

  platform::Engine engine;
  LoopbackServer server;
};

TEST_F(HttpFailureTest, EachKindOfFailureIsTold) {
  EXPECT_EQ(Exchange("http://127.0.0.1:" + std::to_string(RefusingPort()) + "/").failure, platform::HttpFailure::NoConnection);
  EXPECT_EQ(Exchange(server.Url("/slow")).failure, platform::HttpFailure::TimeLimit);
  // Uses the plain server's own port, so the connection succeeds and only the handshake can fail;
  // a closed port would give NoConnection.
  EXPECT_EQ(Exchange("https://127.0.0.1:" + std::to_string(server.Port()) + "/down").failure, platform::HttpFailure::Tls)
      << "a TLS handshake with a server that speaks plain http";
  const platform::HttpResponse answered = Exchange(server.Url("/down"));
  EXPECT_EQ(answered.failure, platform::HttpFailure::None) << "an error status is an answer";
  EXPECT_EQ(answered.status, 503);
}

TEST(Reachability, TellsEachChangeOnceWithoutTheAddress) {
  platform::Log::Clear();
  platform::Reachability reachability("The test service");
  const platform::HttpResponse answered{200, "", "", platform::HttpFailure::None};
  // The error texts of this and the next response name an address. The exact log lines expected
  // below show that none of it is copied.
  const platform::HttpResponse refused{0, "", "Failed to connect to 127.0.0.1 port 9", platform::HttpFailure::NoConnection};
  const platform::HttpResponse tls{0, "", "SSL handshake with 127.0.0.1", platform::HttpFailure::Tls};
  const platform::HttpResponse tooLarge{0, "", "response body too large", platform::HttpFailure::TooLarge};

  reachability.Note(answered);
  EXPECT_THAT(platform::Log::Lines(), IsEmpty()) << "reachable from the start";
  reachability.Note(tls);
  // A second failure of another kind writes nothing, so the log keeps the first reason, the TLS
  // one.
  reachability.Note(refused);
  EXPECT_FALSE(reachability.Reachable());
  // Reachable is checked before this call, so the test leaves open whether this response or the
  // answer after it writes the single "reachable again" line.
  reachability.Note(tooLarge);
  reachability.Note(answered);
  reachability.Note(refused);

  EXPECT_THAT(platform::Log::Texts(platform::LogLevel::Info),
              ElementsAre("The test service cannot be reached (TLS failure).", "The test service is reachable again.",
                          "The test service cannot be reached (no connection)."));
  EXPECT_THAT(platform::Log::Texts(platform::LogLevel::Error), IsEmpty());
}

}  // namespace
