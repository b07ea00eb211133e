// The daily game's own generator. The bag order and every target of a daily game
// come from it, seeded from the calendar date, so two players who make the same
// plays on the same date meet the same tiles and targets on any machine, however
// their frames run; the particles and every other draw keep the platform's
// generator. It is splitmix64: a 64-bit counter stepped by a fixed odd constant and
// mixed, so its whole state is one number that a kept game can carry.
#pragma once
#include <cstdint>

// The state for the first draw of a date given as yyyymmdd.
uint64_t DailySeed(int dateKey);
// The generator's state now; setting it resumes the draws from there.
uint64_t DailyGeneratorState();
void SetDailyGeneratorState(uint64_t state);
// Uniform whole number in lo..hi inclusive (lo > hi swaps them).
int DailyRand(int lo, int hi);

// The draws of the bag and the targets: the daily generator while a daily game is
// played (CurrentGameMode), the platform's generator in an ordinary game.
int GameRand(int lo, int hi);
