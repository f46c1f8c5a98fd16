#include "Audio/SoundPlayer.h"

void SoundPlayer::Play() {}
