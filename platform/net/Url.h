#pragma once

#include <string>
#include <string_view>

namespace platform {

// The few things the services need to know of an address, and to put into one.
struct Url {
  // `text` escaped to stand as one path segment: every byte but letters, digits, '-', '_' and '~'
  // as %XX, so that neither a '/', a '?' nor a dot segment can lead the request elsewhere.
  static std::string PathSegment(std::string_view text);
  // Whether the address's scheme is https (in any letter case).
  static bool IsHttps(std::string_view url);
  // Whether the address's host is this machine: localhost, 127.x.x.x or [::1].
  static bool IsLoopback(std::string_view url);
};

}  // namespace platform
