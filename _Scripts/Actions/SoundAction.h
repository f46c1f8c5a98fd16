#pragma once

#include "Actions/MyAction.h"

// The sound step.
class SoundAction : public MyAction {};
