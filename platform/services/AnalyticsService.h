#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/services/AnalyticsEvent.h"
#include "platform/services/AnalyticsEventFile.h"

namespace platform {

class Engine;
struct HttpResponse;

// The analytics service of a run. Each reported event (name, values in order, time, session and
// an identifier of its own) is appended as one JSON line to "analytics/events.jsonl" in the
// persistent folder; when a collector address is set, events also go to it by POST in batches,
// one batch in flight at a time. A batch that fails stays for the next one, which waits longer
// after each failure (up to kLongestWait); one the collector refuses for good (a 4xx status but
// 408 and 429) is dropped with an error line. Events not yet delivered are kept in
// "analytics/outbox.jsonl" across runs, and a batch still in flight when the run ends is awaited
// for at most kExitWait; one sent again carries the same identifiers, so a collector can drop the
// repeat. Both files are capped (AnalyticsEventFile).
class AnalyticsService final : public EngineSystem {
 public:
  static constexpr double kFirstWait = 1.0;    // real seconds after a first failure
  static constexpr double kLongestWait = 300.0;
  static constexpr std::chrono::milliseconds kExitWait{2000};  // or the request time limit, if shorter

  static constexpr SystemPlace kPlace = SystemPlace::Analytics;

  explicit AnalyticsService(Engine& engine);
  ~AnalyticsService() override;
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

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
  std::string NextEventId();
  void SendBatch();
  void BatchAnswered(const HttpResponse& response);
  void DropSentBatch();
  void RetryLater(const HttpResponse& response);
  void CollectorAnswered();

  Engine& engine_;
  std::string sessionId_;
  unsigned long long eventsThisRun_ = 0;
  AnalyticsEventFile events_{&EventsFile};
  AnalyticsEventFile outbox_{&OutboxFile};  // the undelivered events, oldest first
  bool inFlight_ = false;
  std::size_t inFlightCount_ = 0;
  std::string inFlightLast_;  // the newest line of the batch in flight
  bool unreachable_ = false;  // since the latest failure that no answer has followed
  double nextSend_ = 0.0;     // engine real time
  double wait_ = 0.0;         // after the latest failure; 0 after an answer
};

}  // namespace platform
