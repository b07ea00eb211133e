// A refusal that is seen: the word over the board, or the rack, shakes briefly.
#pragma once

void ShakeWord();       // starts the word's shake now
void ShakeRack();       // starts the rack's shake now
int WordShakeOffset();  // horizontal offset in surface pixels now, 0 when still
int RackShakeOffset();
void StopShakes();      // a new game: nothing shakes
