#pragma once

#include <string>

namespace platform {

// What came back: a status and body, or, when the exchange itself failed (no connection, time
// limit, TLS), status 0 and the transport's error text.
struct HttpResponse {
  long status = 0;
  std::string body;
  std::string error;

  bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

}  // namespace platform
