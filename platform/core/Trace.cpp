#include "platform/core/Trace.h"

#include <utility>

#include <fmt/format.h>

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
  if (before != after && Listening()) Post(what, subject, fmt::format("{} -> {}", before, after));
}

Trace::Listen::Listen(Listener listener) : previous_(std::exchange(Current(), std::move(listener))) {}

Trace::Listen::~Listen() { Current() = std::move(previous_); }

}  // namespace platform
