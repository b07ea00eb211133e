// Daily games among the score records. A daily game's record has the game mode
// kDailyMode and keeps two of its per-game values (Scores.Best): the date of the
// daily game it played, and the replay mark. Records of older files have neither
// and read as ordinary games.
//
// The first game of a date is the one that counts; every later game of that date
// is a replay. The mark is decided when the game is dealt and stored with the
// record, never worked out again from timestamps: a clock set back gives a replay
// an earlier timestamp than the first game, and would otherwise hand it the
// date. For the same reason a game whose date is not after every daily date
// already stored is a replay too: a clock set back to a date not yet played
// cannot make a first game for it.
#pragma once
#include <cstdint>
#include <string>

#include "scores/score_records.h"

// (A record's daily marks, kDailyDateValue, kDailyReplayValue, IsDailyRecord,
// DailyDateOf and IsDailyReplay, are properties of the record: scores/score_records.h.)
// The latest daily date among the stored games (yyyymmdd), 0 when there is none.
int LatestDailyDate();
// True when a daily game of this date would be a replay: ScoresList holds a daily
// game of this date or of a later one.
bool DailyDatePlayed(int dateKey);
// The result as one plain line to share:
// "Wordloom daily 13 Dec 2026: 1202 points, 17 words, 100 tiles"
// (a replay says so after the date).
std::string DailyResultLine(int dateKey, bool replay, int64_t points, int words, int tiles);
