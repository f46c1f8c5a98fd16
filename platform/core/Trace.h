#pragma once

#include <functional>
#include <string_view>

namespace platform {

class Object;

// One fact, posted at the moment it happens: what happened (a fixed text such as "button
// clicked"), the object or component it happened to, and a detail where the fact has one (a
// clip's name, a branch's name). The views last only as long as the post.
struct TraceFact {
  std::string_view what;
  const Object* subject = nullptr;
  std::string_view detail;
};

// The trace channel beside the log: the engine, the platform kinds and the game post facts as
// they happen, and one listener (the executable's watcher, or a test) turns them into lines. With
// no listener a post costs one test, so a caller that must build a detail asks Listening() first.
class Trace {
 public:
  using Listener = std::function<void(const TraceFact&)>;

  static void Post(std::string_view what, const Object* subject = nullptr, std::string_view detail = {});
  static bool Listening();
  // Posts "<before> -> <after>" as the detail, only when the value changed.
  static void PostChange(std::string_view what, const Object* subject, float before, float after);

  // Replaces the listener (none for an empty one) while it lives, and puts the previous one back.
  class Listen {
   public:
    explicit Listen(Listener listener);
    ~Listen();
    Listen(const Listen&) = delete;
    Listen& operator=(const Listen&) = delete;

   private:
    Listener previous_;
  };
};

}  // namespace platform
