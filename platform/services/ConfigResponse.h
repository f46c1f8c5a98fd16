#pragma once

#include "platform/services/ConfigOrigin.h"

namespace platform {

// What a fetch delivered: the origin of the values the service now holds.
struct ConfigResponse {
  ConfigOrigin origin = ConfigOrigin::Default;
};

}  // namespace platform
