/*
 * Runs an HTTP client inside a real engine against a server on the loopback address, covering
 * answers, failures, time limits, proxy use and shutdown. A test gives the server its handlers,
 * starts it, sends a request and then checks the response handed to the completion. Sending and
 * delivering are separate stages: a finished exchange waits until a frame of the engine runs its
 * completion on the main thread. Completions write into locals by reference, so each must have run
 * or been dropped before those locals go out of scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/SettingsScope.h"

namespace {

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
 protected:
  platform::HttpClient& client() { return engine.System<platform::HttpClient>(); }

  // Sends and delivers; the response the completion saw.
  std::optional<platform::HttpResponse> Exchange(platform::HttpRequest request) {
    // Overwrites whatever proxy the caller chose. The proxy test below relies on this line and
    // does not set the field itself.
    request.proxy = "";
    std::optional<platform::HttpResponse> seen;
    // The completion holds a reference to the local above, so delivery has to happen before
    // returning. If no completion runs, the optional stays empty and the tests stop at their
    // has_value check instead of reading through it.
    client().Send(std::move(request), [&](const platform::HttpResponse& r) { seen = r; });
    DeliverHttp(engine);
    return seen;
  }

  platform::Engine engine;
  // Declared after the engine and therefore destroyed before it.
  LoopbackServer server;
};

TEST_F(HttpClientTest, PostArrivesWithItsHeadersAndBodyAndTheAnswerComesBack) {
  server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
    response.status = 201;
    response.set_content("got " + request.body, "text/plain");
  });
  server.Start();
  platform::HttpRequest request;
  request.method = "POST";
  request.url = server.Url("/echo");
  request.headers = {{"Content-Type", "application/json"}, {"X-Test", "yes"}};
  request.body = R"({"a":1})";

  const auto seen = Exchange(request);

  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->status, 201);
  // The handler puts "got " in front of what it received, so this one comparison covers the body
  // in both directions.
  EXPECT_EQ(seen->body, R"(got {"a":1})");
  EXPECT_TRUE(seen->Succeeded());
  const auto received = server.Received();
  // An ASSERT, because the lines below index the first element.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/echo");
  EXPECT_EQ(received[0].Header("X-Test"), "yes");
}

TEST_F(HttpClientTest, CompletionRunsOnTheMainThreadInsideAFrameNotBefore) {
  server.Get("/", [](const httplib::Request&, httplib::Response& response) { response.set_content("x", "text/plain"); });
  server.Start();
  // Empty means the completion has not run, which a plain thread id could not tell apart from a
  // real one.
  std::optional<std::thread::id> ranOn;
  bool ranInFrame = false;
  platform::HttpRequest request;
  request.url = server.Url("/");
  // Set by hand because this test calls Send itself; Exchange would deliver at once and hide the
  // moment between finishing and delivery.
  request.proxy = "";
  client().Send(request, [&](const platform::HttpResponse&) {
    ranOn = std::this_thread::get_id();
    ranInFrame = engine.InFrame();
  });

  ASSERT_TRUE(client().WaitUntilIdle(10s));
  EXPECT_FALSE(ranOn.has_value()) << "finished on the worker, but only a frame delivers it";
  engine.Step(0.02f);

  ASSERT_TRUE(ranOn.has_value());
  EXPECT_EQ(*ranOn, std::this_thread::get_id());
  EXPECT_TRUE(ranInFrame);
}

TEST_F(HttpClientTest, ServerErrorIsAnAnswerNotASuccess) {
  server.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
    response.status = 500;
    response.set_content("oops", "text/plain");
  });
  server.Start();
  platform::HttpRequest request;
  request.url = server.Url("/broken");

  const auto seen = Exchange(request);

  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->status, 500);
  // The error text is for exchanges that got no answer. A 500 is an answer, so the text stays
  // empty and only Succeeded reports the failure.
  EXPECT_TRUE(seen->error.empty());
  EXPECT_FALSE(seen->Succeeded());
}

TEST_F(HttpClientTest, RefusedConnectionEndsWithAnErrorText) {
  platform::HttpRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(RefusingPort()) + "/";

  const auto seen = Exchange(request);

  ASSERT_TRUE(seen.has_value());
  // Status 0 means that no HTTP status was received.
  EXPECT_EQ(seen->status, 0);
  EXPECT_FALSE(seen->error.empty());
  EXPECT_FALSE(seen->Succeeded());
}

// The server holds its answer until the client has given up, so only the time limit can end the
// exchange, however slow the machine.
TEST_F(HttpClientTest, SlowServerIsCutOffAtTheRequestsTimeLimit) {
  const auto release = std::make_shared<std::promise<void>>();
  // A shared_future can be copied, so the handler that captures it can be copied too, as a
  // std::function requires; a plain future could not be.
  const std::shared_future<void> released = release->get_future().share();
  server.Get("/slow", [released](const httplib::Request&, httplib::Response& response) {
    // The wait is bounded so that the handler ends even if the release never comes.
    released.wait_for(30s);
    response.set_content("late", "text/plain");
  });
  server.Start();
  platform::HttpRequest request;
  request.url = server.Url("/slow");
  request.timeout = 100ms;

  const auto seen = Exchange(request);
  // Released only once Exchange has returned; any earlier and the late answer could compete with
  // the time limit.
  release->set_value();

  ASSERT_TRUE(seen.has_value());
  EXPECT_FALSE(seen->Succeeded());
  EXPECT_EQ(seen->status, 0);
  EXPECT_THAT(seen->error, ::testing::HasSubstr("timed out"));
  EXPECT_TRUE(seen->body.empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
  platform::HttpRequest request;
  request.url = "file:///etc/hostname";

  const auto seen = Exchange(request);

  // A refused scheme still reaches the completion as a failed response; the request is not dropped
  // silently.
  ASSERT_TRUE(seen.has_value());
  EXPECT_FALSE(seen->Succeeded());
  EXPECT_TRUE(seen->body.empty());
}

TEST_F(HttpClientTest, NoProxyMeansTheEnvironmentsProxyIsBypassed) {
  SettingsScope scope;
  // This proxy refuses connections, so "direct" can only come back if the request went round it.
  scope.SetEnvironment("http_proxy", "http://127.0.0.1:" + std::to_string(RefusingPort()));
  server.Get("/", [](const httplib::Request&, httplib::Response& response) { response.set_content("direct", "text/plain"); });
  server.Start();
  platform::HttpRequest request;
  request.url = server.Url("/");

  const auto seen = Exchange(request);

  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->body, "direct");
}

TEST(HttpClientLifetime, EngineEndingWithARequestInFlightDropsItsCompletion) {
  LoopbackServer server;
  server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
    // Keeps the request unanswered while the engine's block closes right after Send.
    std::this_thread::sleep_for(300ms);
    response.set_content("late", "text/plain");
  });
  server.Start();
  // Lives outside the engine's block, so a completion run during the engine's destruction would
  // still have a valid flag to set and would be noticed.
  bool ran = false;
  {
    platform::Engine engine;
    platform::HttpRequest request;
    request.url = server.Url("/slow");
    request.proxy = "";
    engine.System<platform::HttpClient>().Send(request, [&](const platform::HttpResponse&) { ran = true; });
  }
  EXPECT_FALSE(ran);
}

}  // namespace
