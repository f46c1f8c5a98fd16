#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"

// What the loopback server was sent.
struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;
  std::string Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

// A real HTTP server on 127.0.0.1 at a free port, run by the test. Routes are set up before
// Start; Stop takes it down (its port then refuses), Start brings it back on the same port.
class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer() = default;
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Get(const std::string& path, Handler handler) { routes_.push_back({"GET", path, std::move(handler)}); }
  void Post(const std::string& path, Handler handler) { routes_.push_back({"POST", path, std::move(handler)}); }

  void Start() {
    server_ = std::make_unique<httplib::Server>();
    // One request per connection, so that Stop never waits for an idle client to hang up.
    server_->set_keep_alive_max_count(1);
    for (const Route& route : routes_) {
      auto recorded = [this, handler = route.handler](const httplib::Request& request, httplib::Response& response) {
        {
          std::lock_guard<std::mutex> lock(mutex_);
          received_.push_back({request.method, request.path, request.body, request.headers});
        }
        handler(request, response);
      };
      if (route.method == "GET") server_->Get(route.path, recorded);
      if (route.method == "POST") server_->Post(route.path, recorded);
    }
    if (port_ == 0) {
      port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
      server_->bind_to_port("127.0.0.1", port_);
    }
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }

  void Stop() {
    if (!server_) return;
    server_->stop();
    thread_.join();
    server_.reset();
  }

  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Port() const { return port_; }

  std::vector<ReceivedRequest> Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }

 private:
  struct Route {
    std::string method;
    std::string path;
    Handler handler;
  };

  std::vector<Route> routes_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<ReceivedRequest> received_;
};

// A port of 127.0.0.1 on which nothing listens: bound for a moment and released.
inline int RefusingPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

// Waits for the network (not game time), then runs one frame so the completions reach the game.
inline void DeliverHttp(platform::Engine& engine, float frameTime = 0.02f) {
  engine.System<platform::HttpClient>().WaitUntilIdle(std::chrono::seconds(10));
  engine.Step(frameTime);
}
