// The numbered sound effects and the ring of channels they play on. This module
// is the one writer of the effect channels and the jingle's channel of Channels
// (shared/channels.h).
#pragma once

// The ring entry used last (starts at kFirstEffectChannel).
extern int SfxSlot;

// Plays effect n at rate (1 = as recorded), volume 0..1 and pan -1..1.
void PlaySfx(int n, double rate, double volume, double pan);
// Plays the start-up jingle on its own channel at the master and sound volumes.
void PlayJingle(int sound);
