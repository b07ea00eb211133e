// The rack coach: the top play the rack allows against the target, kept current
// for the game screen and the turn log. A search reads the whole word bank, so it
// runs only when the rack's letters or the target have changed (a deal, a play, a
// swap), never again for a frame that changed neither.
#pragma once
#include <string>

#include "wordgame/best_play.h"

// Searches again when the rack's letters or the target differ from those of the
// last search, and notes the result as the standing top play (turn log).
void KeepTopPlayCurrent();
// A new game: the next KeepTopPlayCurrent searches whatever the rack holds.
void ForgetTopPlay();
// True when the rack holds a tile and no word it can lay meets the target.
bool NoWordMeetsTarget();
// Searches run since the program started (for the tests of when they run).
long long TopPlaySearches();

// The play as the game shows it: in capitals, the letters laid with blanks in
// lower case, so the word reads whole and the blanks stay marked.
std::string ShownWord(const BestPlay& play);
