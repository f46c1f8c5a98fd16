#pragma once

#include "platform/behaviour/Task.h"

namespace platform {

// A task that does work.
class ActionTask : public Task {};

}  // namespace platform
