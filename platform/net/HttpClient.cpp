/*
 * Carries HTTP exchanges on one worker thread and hands each outcome to the engine as a posted
 * task. Send puts a request in a queue guarded by the mutex and wakes the worker, whose loop turns
 * queued requests into transfers, lets libcurl drive them and delivers those that ended. A
 * transfer owns its request, handle, headers and partial body, and is touched by the worker alone.
 * The count of unfinished requests, under the same mutex, rises in Send and falls after delivery,
 * which is what WaitUntilIdle watches.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"

namespace platform {

namespace {

// The size flag is tested first because a body cut off by Collect reaches here as a plain write
// error, which the switch would file under Transfer.
HttpFailure FailureOf(CURLcode result, bool tooLarge) {
  if (tooLarge) return HttpFailure::TooLarge;
  switch (result) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return HttpFailure::NoConnection;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpFailure::TimeLimit;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
      return HttpFailure::Tls;
    default:
      return HttpFailure::Transfer;
  }
}

// The initialiser of a function-local static runs once even if several threads arrive together, so
// further clients reuse the first global set-up.
void InitialiseCurlOnce() {
  static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)initialised;
}

}  // namespace

// One exchange in progress. libcurl holds raw pointers into it (this, the error buffer, the
// request body), so it lives on the heap and must not move once configured.
struct HttpClient::Transfer {
  Pending pending;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  // The easy handle must have left the multi handle by now; FinishDone and the end of Run both see
  // to that.
  ~Transfer() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }

  // libcurl calls this for each piece of the body; returning fewer bytes than were offered makes
  // it abort.
  static size_t Collect(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // The limit itself still fits: with 16,777,000 bytes held, a piece of 216 reaches 16,777,216
    // and is kept, while one of 300 is refused whole.
    if (transfer.body.size() + bytes > kMaxBodyBytes) {
      transfer.tooLarge = true;
      return 0;  // ends the exchange with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
  }

  // Needs `pending` in its final place, since some options keep pointers into the request.
  void Configure() {
    const HttpRequest& request = pending.request;
    easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time limits, which would not suit a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Zero would mean "no limit" to libcurl, so a timeout of 0 or -5 becomes 1 ms; the default
    // 10000 passes unchanged.
    const long timeout = static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, request.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Lets FinishDone get from a finished easy handle back to its transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    if (request.proxy) curl_easy_setopt(easy, CURLOPT_PROXY, request.proxy->c_str());
    // The list copies each string, so the temporary may go; the list itself must outlive the
    // exchange.
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.method == "GET") return;
    if (request.method == "POST") {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // The explicit size keeps zero bytes in the body from ending it early. POSTFIELDS does not
    // copy, so the body stays in `pending` until the transfer is destroyed.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
  }

  // Call once per transfer, as it moves the body out. A failed exchange keeps status 0 and drops
  // any partial body.
  HttpResponse Response(CURLcode result) {
    HttpResponse response;
    if (result != CURLE_OK) {
      response.error = tooLarge ? "response body too large" : (error[0] ? error : curl_easy_strerror(result));
      response.failure = FailureOf(result, tooLarge);
      return response;
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(body);
    return response;
  }
};

HttpClient::HttpClient(Engine& engine) : engine_(engine) {
  InitialiseCurlOnce();
  // The multi handle must exist before the thread starts, because Run reads it at once.
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  // Joining comes before the cleanup because the worker uses the multi handle until Run returns.
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Send(HttpRequest request, Completion done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(Pending{std::move(request), std::move(done)});
    // Counted under the same lock as the push, so WaitUntilIdle cannot see a queued request as
    // idle.
    ++unfinished_;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

bool HttpClient::WaitUntilIdle(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  return idle_.wait_for(lock, limit, [this] { return unfinished_ == 0; });
}

void HttpClient::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Transfer>> running;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
    }
    StartQueued(multi, running);
    int active = 0;
    curl_multi_perform(multi, &active);
    FinishDone(multi, running);
    // Sleeps until there is socket activity, a wakeup or one second. A wakeup sent before the poll
    // begins makes it return at once, so a request queued since StartQueued is not left waiting.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (const auto& transfer : running) curl_multi_remove_handle(multi, transfer->easy);
}

void HttpClient::StartQueued(void* multiHandle, std::vector<std::unique_ptr<Transfer>>& running) {
  std::vector<Pending> taken;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping the queue out keeps the lock short: Send is not held up while handles are
    // configured.
    taken.swap(queued_);
  }
  for (Pending& pending : taken) {
    auto transfer = std::make_unique<Transfer>();
    transfer->pending = std::move(pending);
    transfer->Configure();
    curl_multi_add_handle(static_cast<CURLM*>(multiHandle), transfer->easy);
    running.push_back(std::move(transfer));
  }
}

void HttpClient::FinishDone(void* multiHandle, std::vector<std::unique_ptr<Transfer>>& running) {
  auto* multi = static_cast<CURLM*>(multiHandle);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // Copied first, because the message does not survive the removal of its handle.
    const CURLcode result = message->data.result;
    curl_multi_remove_handle(multi, transfer->easy);
    Deliver(*transfer, transfer->Response(result));
    // Destroys the transfer, so nothing may use it after this.
    running.erase(std::find_if(running.begin(), running.end(), [&](const auto& t) { return t.get() == transfer; }));
  }
}

// Posts before lowering the count, so a waiter that sees zero knows the completions are already
// with the engine.
void HttpClient::Deliver(Transfer& transfer, HttpResponse response) {
  engine_.Post([done = std::move(transfer.pending.done), response = std::move(response)] {
    if (done) done(response);
  });
  std::lock_guard<std::mutex> lock(mutex_);
  --unfinished_;
  if (unfinished_ == 0) idle_.notify_all();
}

}  // namespace platform
