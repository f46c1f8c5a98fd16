#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/services/AnalyticsEvent.h"

namespace platform {

class Engine;
struct HttpResponse;

// The analytics service of a run. Each reported event (name, values in order, time, session) is
// appended as one JSON line to "analytics/events.jsonl" in the persistent folder; when a
// collector address is set, events also go to it by POST in batches, one batch in flight at a
// time. A batch that fails stays for the next one, which waits longer after each failure (up to
// kLongestWait); events not yet delivered are kept in "analytics/outbox.jsonl" across runs.
class AnalyticsService final : public EngineSystem {
 public:
  static constexpr double kFirstWait = 1.0;    // real seconds after a first failure
  static constexpr double kLongestWait = 300.0;

  static constexpr SystemPlace kPlace = SystemPlace::Analytics;

  explicit AnalyticsService(Engine& engine);

  // The shared instance of the current engine.
  static AnalyticsService& Shared();

  // Throws std::runtime_error when the event cannot be kept (its file cannot be written).
  void ReportEvent(const std::string& eventName);
  void ReportEvent(const std::string& eventName, const AnalyticsEvent::Values& values);

  // Raised on the main thread for every event kept.
  Event<const AnalyticsEvent&> Reported;

  const std::string& SessionId() const { return sessionId_; }
  static std::filesystem::path EventsFile();
  static std::filesystem::path OutboxFile();

  // Sends a batch when one is due (input phase).
  void OnPhase(EnginePhase phase) override;

 private:
  void Keep(const AnalyticsEvent& event);
  void LoadOutboxOnce();
  void SendBatch();
  void BatchAnswered(std::size_t count, const HttpResponse& response);
  void SaveOutbox() const;

  Engine& engine_;
  std::string sessionId_;
  std::deque<std::string> unsent_;  // JSON lines, oldest first
  bool outboxLoaded_ = false;
  bool inFlight_ = false;
  double nextSend_ = 0.0;  // engine real time
  double wait_ = 0.0;      // after the latest failure; 0 after a success
};

}  // namespace platform
