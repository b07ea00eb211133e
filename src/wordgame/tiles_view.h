// The tiles still to come, shown over the game while F2 is held: each letter of
// the bag as a small tile with its count under it, nine to a row as in the rack,
// the blank last. What the player may yet draw, for planning the last words.
#pragma once

constexpr int kTilesToComeKey = 113;  // F2 (Windows virtual-key code)

// Draws the view over the game as it stands (the bag's letters, TilesToCome).
void DrawTilesToCome();
