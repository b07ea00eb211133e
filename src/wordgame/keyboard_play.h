// The game screen from the keyboard: a typed letter lays the leftmost rack tile of
// that letter at the typing place (a blank when the rack lacks the letter, "?" a
// blank), Backspace lifts the word's last tile and Delete every tile, Left and
// Right slide the word (or the typing cursor), Space shuffles the rack, Enter
// plays the word, and F3 pressed twice within two seconds swaps the rack. Letters
// are all for typing: no key with a meaning here is a letter.
#pragma once

#include "wordgame/word_moves.h"

// Takes this frame's typed characters and key presses: tiles move at once; the
// play and the swap are handed back for the rules to act on in their place.
PlayOrders TakeKeys();
