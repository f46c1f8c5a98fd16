#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

class Engine;

// HTTP on a worker thread (libcurl's multi interface). Send returns at once; the completion runs
// later on the main thread, through the engine's posted-task queue (drained in the input phase),
// never on the worker. TLS peers and host names are always verified; only http and https are
// spoken; redirects are not followed. Completions still queued when the engine ends are dropped.
class HttpClient final : public EngineSystem {
 public:
  using Completion = std::function<void(const HttpResponse&)>;
  // Larger bodies end the exchange with an error.
  static constexpr std::size_t kMaxBodyBytes = 16u << 20;

  static constexpr SystemPlace kPlace = SystemPlace::Http;

  explicit HttpClient(Engine& engine);
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void Send(HttpRequest request, Completion done);

  // Blocks until every request sent so far has finished and its completion is queued, or until
  // `limit` has passed; true when idle. For tests and for a clean end of the run.
  bool WaitUntilIdle(std::chrono::milliseconds limit);

  void OnPhase(EnginePhase) override {}

 private:
  struct Pending {
    HttpRequest request;
    Completion done;
  };
  struct Transfer;

  void Run();
  void StartQueued(void* multi, std::vector<std::unique_ptr<Transfer>>& running);
  void FinishDone(void* multi, std::vector<std::unique_ptr<Transfer>>& running);
  void Deliver(Transfer& transfer, HttpResponse response);

  Engine& engine_;
  std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<Pending> queued_;
  std::size_t unfinished_ = 0;
  bool stopping_ = false;
  void* multi_ = nullptr;  // the worker's CURLM, woken from Send
  std::thread worker_;
};

}  // namespace platform
