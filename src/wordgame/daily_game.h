// The daily game: the same bag and targets for every player on the same date,
// stored as a game of its own mode, with a result line to share.
#pragma once
#include <cstdint>
#include <string>

// The date (yyyymmdd) of the daily game being played, 0 in an ordinary game;
// and 1 when it is a replay of that date (see scores/daily_records.h).
extern int DailyDate;
extern int DailyReplay;

// Today's date as yyyymmdd from the platform's local date, 0 when it cannot be
// read. The title offers only today's game: a past date cannot be started.
int TodayDateKey();

// The next game is the daily game of this date: CurrentGameMode becomes
// kDailyMode and the replay mark is decided from the stored games.
void BeginDailyGame(int dateKey);
// An interrupted daily game is taken up again: its mode, date and replay mark as
// its deal set them, and its generator where its last word left it.
void ResumeDailyGame(int dateKey, int replay, uint64_t generatorState);
// The daily game is over (its record is stored): back to the ordinary mode.
void EndDailyGame();
// Part of the deal (after the game state is reset, before the bag is filled): in
// a daily game, seeds the daily generator from its date and notes the date and the
// replay mark among the game's per-game values.
void PrepareDailyDeal();

// The finished game's result line, for the name entry to offer; empty after an
// ordinary game.
std::string FinishedDailyResult();
