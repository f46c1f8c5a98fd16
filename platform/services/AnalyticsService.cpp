#include "platform/services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/TextFile.h"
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
  std::snprintf(withMillis, sizeof withMillis, "%.*s.%03dZ", static_cast<int>(length), text, static_cast<int>(millis));
  return withMillis;
}

void Append(const std::filesystem::path& file, const std::string& line) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << line << '\n';
  out.flush();
  if (!out) throw std::runtime_error("Analytics: cannot write " + file.string());
}

}  // namespace

AnalyticsService::AnalyticsService(Engine& engine) : engine_(engine), sessionId_(NewSessionId()) {}

AnalyticsService& AnalyticsService::Shared() { return Engine::Current().System<AnalyticsService>(); }

std::filesystem::path AnalyticsService::EventsFile() { return Device::PersistentDataFolder() / "analytics" / "events.jsonl"; }

std::filesystem::path AnalyticsService::OutboxFile() { return Device::PersistentDataFolder() / "analytics" / "outbox.jsonl"; }

void AnalyticsService::ReportEvent(const std::string& eventName) { Keep(AnalyticsEvent{eventName, std::nullopt}); }

void AnalyticsService::ReportEvent(const std::string& eventName, const AnalyticsEvent::Values& values) {
  Keep(AnalyticsEvent{eventName, values});
}

void AnalyticsService::Keep(const AnalyticsEvent& event) {
  nlohmann::ordered_json record;
  record["name"] = event.name;
  if (event.values) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *event.values) values[key] = value;
    record["values"] = std::move(values);
  }
  record["time"] = UtcNow();
  record["session"] = sessionId_;
  const std::string line = record.dump();
  Append(EventsFile(), line);
  if (!ServiceSettings::Current().analyticsCollectorUrl.empty()) {
    LoadOutboxOnce();
    Append(OutboxFile(), line);
    unsent_.push_back(line);
  }
  if (Trace::Listening()) Trace::Post("analytics reported", nullptr, Described(event));
  Reported.Raise(event);
}

// Events left undelivered by an earlier run go first.
void AnalyticsService::LoadOutboxOnce() {
  if (outboxLoaded_) return;
  outboxLoaded_ = true;
  const auto kept = TextFile::Read(OutboxFile());
  if (!kept) return;
  std::istringstream lines(*kept);
  for (std::string line; std::getline(lines, line);) {
    if (nlohmann::json::accept(line)) unsent_.push_back(line);
  }
}

void AnalyticsService::OnPhase(EnginePhase phase) {
  if (phase != EnginePhase::Input || inFlight_) return;
  if (ServiceSettings::Current().analyticsCollectorUrl.empty()) return;
  LoadOutboxOnce();
  if (unsent_.empty()) return;
  if (engine_.RealTimeSinceStart() < nextSend_) return;
  SendBatch();
}

void AnalyticsService::SendBatch() {
  const ServiceSettings& settings = ServiceSettings::Current();
  const std::size_t count = std::min<std::size_t>(unsent_.size(), static_cast<std::size_t>(std::max(1, settings.analyticsBatchSize)));
  HttpRequest request;
  request.method = "POST";
  request.url = settings.analyticsCollectorUrl;
  request.timeout = settings.requestTimeout;
  request.proxy = settings.httpProxy;
  request.headers.emplace_back("Content-Type", "application/json");
  if (!settings.analyticsKey.empty()) request.headers.emplace_back("Authorization", "Bearer " + settings.analyticsKey);
  request.body = "{\"events\":[";
  for (std::size_t i = 0; i < count; ++i) request.body += (i ? "," : "") + unsent_[i];
  request.body += "]}";
  inFlight_ = true;
  engine_.System<HttpClient>().Send(std::move(request),
                                    [this, count](const HttpResponse& response) { BatchAnswered(count, response); });
}

void AnalyticsService::BatchAnswered(std::size_t count, const HttpResponse& response) {
  inFlight_ = false;
  if (!response.Succeeded()) {
    wait_ = wait_ == 0.0 ? kFirstWait : std::min(2.0 * wait_, kLongestWait);
    nextSend_ = engine_.RealTimeSinceStart() + wait_;
    return;
  }
  unsent_.erase(unsent_.begin(), unsent_.begin() + static_cast<std::ptrdiff_t>(count));
  wait_ = 0.0;
  nextSend_ = engine_.RealTimeSinceStart() + ServiceSettings::Current().analyticsBatchSeconds;
  SaveOutbox();
}

void AnalyticsService::SaveOutbox() const {
  std::string text;
  for (const std::string& line : unsent_) text += line + '\n';
  TextFile::Write(OutboxFile(), text);
}

}  // namespace platform
