#pragma once

namespace platform {

// Where a fetched set of remote values came from.
enum class ConfigOrigin {
  Default = 0,  // no result: every lookup gives its default
  Cached = 1,   // the last good fetch, kept in the persistent folder
  Remote = 2,   // the back end, just now
};

}  // namespace platform
