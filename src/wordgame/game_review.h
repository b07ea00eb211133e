// The review of a game, between "Game Over" and the name entry: for each turn the
// target, the word played and its score, and the top play the rack allowed with
// its score; then what the words earned of what the top plays would have made.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "wordgame/turn_log.h"

// Shows the review of this game's turns until a key, a click or the pad's A or B
// closes it; drawBehind draws the game's last frame under the card. A game in
// which no word was played has nothing to review and shows nothing.
void ShowGameReview(const std::function<void()>& drawBehind);

// Draws the card for these turns over whatever the frame holds.
void DrawGameReview(const std::vector<Turn>& turns);

// The review card's own lines, used exactly as drawn.
std::string ReviewTotalLine(const std::vector<Turn>& turns);  // "You scored X of a possible Y"
