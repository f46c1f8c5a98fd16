#pragma once

#include <string>

#include "platform/net/HttpFailure.h"

namespace platform {

// What came back: a status and body, or, when the exchange itself failed (no connection, time
// limit, TLS), status 0, the transport's error text and the kind of failure.
struct HttpResponse {
  long status = 0;
  std::string body;
  std::string error;
  HttpFailure failure = HttpFailure::None;

  bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

}  // namespace platform
