#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One HTTP exchange to make. Every request has a time limit; nothing waits longer than it.
struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The whole exchange, connection included.
  std::chrono::milliseconds timeout{10000};
  // Unset: the environment's proxy variables apply; an empty text: no proxy at all.
  std::optional<std::string> proxy;
};

}  // namespace platform
