// The screen on which one game is played, from the deal to "Game Over".
#pragma once
#include <functional>
#include <string>

// Plays one game; returns after the game's score record is stored.
void PlayGame();

// The parts of PlayGame's loop: the deal with the start values of a game, and one
// frame of play (input, rules, drawing, EndFrame). The benchmark runs frames alone.
void StartGame();
void GameFrame();
// Draws the game as it stands, without input or rules (under "Game Over" and the
// review of the game).
void DrawStillGame();

// A game interrupted in an earlier run (its checkpoint, game.dat, is there and
// sound): it becomes the game in progress, pending its record, and true is
// returned so that the title offers it. A checkpoint of a game whose record was
// being stored is settled instead (stored unless already there, then removed);
// a damaged one is logged and never offered.
bool OfferInterruptedGame();
// The offer's line: "Resume your game: N points, T tiles left".
std::string InterruptedGameText();
// Plays the offered game on from where it stood, instead of a fresh deal; returns
// like PlayGame.
void PlayResumedGame();
// The offered game is not resumed: it is stored as a quit game with its points,
// as a close during the game would have stored it, and its checkpoint goes.
void DeclineInterruptedGame();

// Called right after the deal of every game (nothing by default): lets a test lay
// out the bag and the rack it needs.
void SetGameStartHook(std::function<void()> hook);
