// The game screen with a game pad: the d-pad or the stick moves a highlight over
// the rack, A lays the highlighted tile at the typing place, B lifts the word's
// last tile, the shoulders slide the word (or the typing cursor), X plays the
// word, Y shuffles the rack and the d-pad's Down pressed twice within two seconds
// swaps it (as F3 does). Start (the pause menu) and Back (How to play) are
// the frame service's, as Escape and F1 are.
#pragma once

#include "wordgame/word_moves.h"

// The rack place (1..9) the highlight stands on. Written only here.
extern int PadHighlight;

// A new game: the highlight on the first tile.
void ResetPadPlay();
// Takes this frame's pad presses, as TakeKeys takes the keys.
PlayOrders TakePad();
// Frames the highlighted rack place.
void DrawPadHighlight(int shake);
