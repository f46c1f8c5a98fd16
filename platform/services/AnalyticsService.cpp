/*
 * Writes reported events to a local file and, when a collector address is set, delivers them from
 * an outbox. Keep builds and appends the JSON line; OnPhase starts SendBatch when one is due;
 * BatchAnswered then drops the batch from the outbox or leaves it there for a later attempt. While
 * inFlight_ is set no other batch starts, and inFlightCount_ and inFlightLast_ tell which lines
 * the pending answer is about.
 */
#include "platform/services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

namespace {

// "ObjectPickUp objectName=key": the name and each value in order.
std::string Described(const AnalyticsEvent& event) {
  std::string text = event.name;
  if (!event.values) return text;
  for (const auto& [key, value] : *event.values) text += " " + key + "=" + value;
  return text;
}

// 32 random hexadecimal digits, 128 bits in all, so runs need no shared counter to tell their
// events apart.
std::string NewSessionId() {
  std::random_device source;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string id(32, '0');
  for (char& c : id) c = "0123456789abcdef"[digit(source)];
  return id;
}

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char withMillis[40];
  // The milliseconds are padded to three digits: 7 gives ".007Z", where ".7Z" would read as 700.
  std::snprintf(withMillis, sizeof withMillis, "%.*s.%03dZ", static_cast<int>(length), text, static_cast<int>(millis));
  return withMillis;
}

// A status that no later attempt can change: a client error, but for a time limit or a rate limit.
bool RefusedForGood(long status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

}  // namespace

AnalyticsService::AnalyticsService(Engine& engine) : engine_(engine), sessionId_(NewSessionId()) {}

// The completion of a batch still in flight is dropped with the engine, so its events stay in the
// outbox; the wait lets the exchange finish rather than be cut off.
AnalyticsService::~AnalyticsService() {
  if (!inFlight_) return;
  if (HttpClient* http = engine_.SystemIfMade<HttpClient>()) {
    // The shorter limit wins: a request limit of 10000 ms gives a wait of 2000 ms, one of 500 ms
    // gives 500.
    http->WaitUntilIdle(std::min(kExitWait, ServiceSettings::Current().requestTimeout));
  }
}

AnalyticsService& AnalyticsService::Shared() { return Engine::Current().System<AnalyticsService>(); }

std::filesystem::path AnalyticsService::EventsFile() { return Device::PersistentDataFolder() / "analytics" / "events.jsonl"; }

std::filesystem::path AnalyticsService::OutboxFile() { return Device::PersistentDataFolder() / "analytics" / "outbox.jsonl"; }

// Having no values differs from an empty set of them: the record then has no "values" key, where
// an empty set gives an empty object.
void AnalyticsService::ReportEvent(const std::string& eventName) { Keep(AnalyticsEvent{eventName, std::nullopt}); }

void AnalyticsService::ReportEvent(const std::string& eventName, const AnalyticsEvent::Values& values) {
  Keep(AnalyticsEvent{eventName, values});
}

void AnalyticsService::Keep(const AnalyticsEvent& event) {
  // The ordered type keeps keys as inserted; plain nlohmann::json would sort them and lose the
  // order of the values.
  nlohmann::ordered_json record;
  record["name"] = event.name;
  if (event.values) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *event.values) values[key] = value;
    record["values"] = std::move(values);
  }
  record["time"] = UtcNow();
  record["session"] = sessionId_;
  record["id"] = NextEventId();
  // dump escapes line breaks inside strings, so an event fills exactly one line of the file.
  const std::string line = record.dump();
  // The local file comes first: when this append throws, the event reaches neither the outbox nor
  // the listeners.
  events_.Append(line);
  if (!ServiceSettings::Current().analyticsCollectorUrl.empty()) outbox_.Append(line);
  if (Trace::Listening()) Trace::Post("analytics reported", nullptr, Described(event));
  Reported.Raise(event);
}

// Unique across runs, as the session is.
std::string AnalyticsService::NextEventId() { return sessionId_ + "-" + std::to_string(++eventsThisRun_); }

void AnalyticsService::OnPhase(EnginePhase phase) {
  if (phase != EnginePhase::Input || inFlight_) return;
  if (ServiceSettings::Current().analyticsCollectorUrl.empty()) return;
  if (outbox_.Lines().empty()) return;
  // nextSend_ starts at 0, so events left by an earlier run need not wait for a batch interval.
  if (engine_.RealTimeSinceStart() < nextSend_) return;
  SendBatch();
}

void AnalyticsService::SendBatch() {
  const ServiceSettings& settings = ServiceSettings::Current();
  const std::deque<std::string>& unsent = outbox_.Lines();
  // With a batch size of 50, 120 unsent lines give 50 and 7 lines give 7; a size below 1 counts as
  // 1. OnPhase has checked that the outbox is not empty, which the index count - 1 below relies
  // on.
  const std::size_t count = std::min<std::size_t>(unsent.size(), static_cast<std::size_t>(std::max(1, settings.analyticsBatchSize)));
  HttpRequest request;
  request.method = "POST";
  request.url = settings.analyticsCollectorUrl;
  request.timeout = settings.requestTimeout;
  request.proxy = settings.httpProxy;
  request.headers.emplace_back("Content-Type", "application/json");
  if (!settings.analyticsKey.empty()) request.headers.emplace_back("Authorization", "Bearer " + settings.analyticsKey);
  request.body = "{\"events\":[";
  for (std::size_t i = 0; i < count; ++i) request.body += (i ? "," : "") + unsent[i];
  request.body += "]}";
  // Set before Send, so that BatchAnswered finds them whenever it runs. The newest line is copied
  // because the outbox can change before the answer comes.
  inFlight_ = true;
  inFlightCount_ = count;
  inFlightLast_ = unsent[count - 1];
  engine_.System<HttpClient>().Send(std::move(request), [this](const HttpResponse& response) { BatchAnswered(response); });
}

void AnalyticsService::BatchAnswered(const HttpResponse& response) {
  inFlight_ = false;
  if (!response.Succeeded() && !RefusedForGood(response.status)) {
    RetryLater(response);
    return;
  }
  // A refusal is an answer too, so it also ends the unreachable state.
  CollectorAnswered();
  if (!response.Succeeded()) {
    Log::Error("Analytics: the collector refused a batch of " + std::to_string(inFlightCount_) +
               " events for good (status " + std::to_string(response.status) + "); they are dropped");
  }
  DropSentBatch();
}

// The outbox may have dropped the oldest events at its cap meanwhile, so the batch ends at its
// newest line, wherever that is now; when it is gone, so is the whole batch.
void AnalyticsService::DropSentBatch() {
  const std::deque<std::string>& unsent = outbox_.Lines();
  const auto end = std::min(unsent.begin() + static_cast<std::ptrdiff_t>(inFlightCount_), unsent.end());
  const auto last = std::find(unsent.begin(), end, inFlightLast_);
  // With a batch of 1500 whose oldest 1000 lines fell to the cap, the newest line is now at index
  // 499 and 500 lines are dropped. Dropping by the sent count would also remove 1000 events that
  // were never sent.
  if (last != end) outbox_.DropOldest(static_cast<std::size_t>(last - unsent.begin()) + 1);
  wait_ = 0.0;
  nextSend_ = engine_.RealTimeSinceStart() + ServiceSettings::Current().analyticsBatchSeconds;
}

// The transport's error text is not logged: it can name the collector's address.
void AnalyticsService::RetryLater(const HttpResponse& response) {
  if (!unreachable_) {
    unreachable_ = true;
    const std::string why = response.status ? "status " + std::to_string(response.status) : "no answer";
    Log::Info("Analytics: the collector cannot be reached (" + why + "); events are kept and sent later");
  }
  // The waits run 1, 2, 4 and so on to 256 seconds, then stay at 300. A wait of 0 marks the first
  // failure since an answer.
  wait_ = wait_ == 0.0 ? kFirstWait : std::min(2.0 * wait_, kLongestWait);
  nextSend_ = engine_.RealTimeSinceStart() + wait_;
}

void AnalyticsService::CollectorAnswered() {
  if (!unreachable_) return;
  unreachable_ = false;
  Log::Info("Analytics: the collector is reachable again");
}

}  // namespace platform
