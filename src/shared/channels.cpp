/*
 * Defines the channel and effect sound tables; as globals both start zero-filled.
 */
#include "shared/channels.h"

int Channels[260];
int SoundEffects[201];
