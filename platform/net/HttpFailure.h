#pragma once

namespace platform {

// Why an exchange ended without an answer, in words fit for the log: never an address.
enum class HttpFailure { None, NoConnection, TimeLimit, Tls, TooLarge, Transfer };

inline const char* Describe(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::None: return "no failure";
    case HttpFailure::NoConnection: return "no connection";
    case HttpFailure::TimeLimit: return "time limit reached";
    case HttpFailure::Tls: return "TLS failure";
    case HttpFailure::TooLarge: return "answer too large";
    case HttpFailure::Transfer: return "transfer failed";
  }
  return "transfer failed";
}

}  // namespace platform
