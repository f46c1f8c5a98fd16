/*
 * Reduces a response to reached or not and compares that with the stored state, which starts as
 * reachable, so a first success logs nothing.
 */
#include "platform/net/Reachability.h"

#include "platform/core/Log.h"

namespace platform {

void Reachability::Note(const HttpResponse& response) {
  const bool reached = response.failure == HttpFailure::None || response.failure == HttpFailure::TooLarge;
  if (reached == reachable_) return;
  reachable_ = reached;
  Log::Info(reached ? service_ + " is reachable again."
                    : service_ + " cannot be reached (" + Describe(response.failure) + ").");
}

}  // namespace platform
