#pragma once

#include <string>

#include "platform/net/HttpResponse.h"

namespace platform {

// Whether a service's back end answered its latest exchange, told in the log only when that
// changes: one information line when it stops answering, one when it is back. The lines name the
// service and the kind of failure, never an address or a key. An answer of any status counts as
// reached; so does one too large to keep.
class Reachability {
 public:
  explicit Reachability(std::string service) : service_(std::move(service)) {}

  void Note(const HttpResponse& response);
  bool Reachable() const { return reachable_; }

 private:
  std::string service_;
  bool reachable_ = true;
};

}  // namespace platform
