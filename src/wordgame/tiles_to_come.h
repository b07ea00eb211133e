// The tiles still in the bag, letter by letter: what the player may yet draw.
#pragma once
#include <array>

#include "wordgame/tile_bag.h"

// Entry L (1..26 for A..Z, 27 the blank) counts the tiles of letter L in the bag;
// entry 0 is unused. Tiles on the rack or already played are not counted.
std::array<int, kBlankLetter + 1> TilesToCome();
