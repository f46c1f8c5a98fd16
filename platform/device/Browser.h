#pragma once

#include <string>

namespace platform {

// Shows web addresses to the player. Implementations never pass an address through a shell.
class Browser {
 public:
  virtual ~Browser() = default;
  virtual void Open(const std::string& url) = 0;
};

}  // namespace platform
