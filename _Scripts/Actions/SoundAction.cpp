#include "Actions/SoundAction.h"
