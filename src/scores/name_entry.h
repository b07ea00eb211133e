// The short screen after each game on which the player confirms or edits the
// name stored with the score.
#pragma once
#include <cstdint>

// Runs until Enter, Escape or a click confirms; the name is left in PlayerName.
// Shows the final score of the game the name goes with, and how to confirm.
void EnterName(int64_t finalScore);
