#pragma once

#include "platform/core/Script.h"

// The game panel's subtitle view. Only its place on the panel exists so far; showing and hiding
// lines come with dialogue playback.
class DialogueViewUI : public platform::Script {};
