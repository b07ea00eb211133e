// The word game's sound effects by what they mark: each is the number of its
// file in the game folder (001.wav for kPointSound, and so on), played with PlaySfx.
#pragma once

constexpr int kPointSound = 1;         // one point counted up or down
constexpr int kTileOnSlotSound = 2;    // a tile laid on a board slot, taken or not
constexpr int kPickUpSound = 3;        // a tile picked up
constexpr int kTileAwaySound = 4;      // a tile let go away from the board, or lifted back
constexpr int kWordMetSound = 5;       // a played word met its target (faster: the all-tiles bonus)
constexpr int kWordMissedSound = 6;    // a played word missed its target
constexpr int kRefusalSound = 7;       // a word or tile that cannot be played
