/*
 * Passes each posted fact straight to one process-wide listener, inside the call, and drops it
 * when none is set. Listen objects swap that listener and hold the old one, so nested ones must
 * end in reverse order.
 */
#include "platform/core/Trace.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace platform {
namespace {

Trace::Listener& Current() {
  static Trace::Listener listener;
  return listener;
}

}  // namespace

void Trace::Post(std::string_view what, const Object* subject, std::string_view detail) {
  if (const Listener& listener = Current()) listener(TraceFact{what, subject, detail});
}

bool Trace::Listening() { return static_cast<bool>(Current()); }

void Trace::PostChange(std::string_view what, const Object* subject, float before, float after) {
  if (before == after || !Listening()) return;
  // Shortest round-trip forms: "1 -> 0", "0.5 -> 1".
  char text[64];
  // The shortest form of a float takes at most 15 characters, so 24 always suffice.
  char* end = std::to_chars(text, text + 24, before).ptr;
  end = std::copy_n(" -> ", 4, end);
  end = std::to_chars(end, text + sizeof text, after).ptr;
  Post(what, subject, std::string_view(text, static_cast<std::size_t>(end - text)));
}

Trace::Listen::Listen(Listener listener) : previous_(std::exchange(Current(), std::move(listener))) {}

Trace::Listen::~Listen() { Current() = std::move(previous_); }

}  // namespace platform
