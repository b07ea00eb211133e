/*
 * Holds the date and replay mark of the daily game in play, and switches CurrentGameMode between
 * the daily and ordinary modes. BeginDailyGame or ResumeDailyGame sets them, PrepareDailyDeal
 * passes them to the generator and to the game values at each deal, and EndDailyGame puts them
 * back to 0.
 */
#include "wordgame/daily_game.h"

#include "scores/daily_records.h"
#include "scores/dates.h"
#include "shared/program_state.h"
#include "wordgame/daily_generator.h"
#include "wordgame/tile_bag.h"
#include "wordgame/word_rules.h"

int DailyDate = 0;
int DailyReplay = 0;

int TodayDateKey() { return DateKey(""); }

void BeginDailyGame(int dateKey) {
    CurrentGameMode = kDailyMode;
    DailyDate = dateKey;
    // A date already found among the stored daily games makes this one a replay (1), otherwise 0.
    DailyReplay = DailyDatePlayed(dateKey) ? 1 : 0;
}

void ResumeDailyGame(int dateKey, int replay, uint64_t generatorState) {
    CurrentGameMode = kDailyMode;
    DailyDate = dateKey;
    DailyReplay = replay;
    SetDailyGeneratorState(generatorState);
}

void EndDailyGame() {
    CurrentGameMode = kOrdinaryMode;
    DailyDate = 0;
    DailyReplay = 0;
}

void PrepareDailyDeal() {
    if (CurrentGameMode != kDailyMode) return;
    // The seed depends on the date alone, so every deal of that date starts the same draws.
    SetDailyGeneratorState(DailySeed(DailyDate));
    SetGameValue(kDailyDateValue, DailyDate);
    SetGameValue(kDailyReplayValue, DailyReplay);
}

std::string FinishedDailyResult() {
    if (CurrentGameMode != kDailyMode) return "";
    int tiles = 0;
    // Counts the used-up tiles of letters 1 through kBlankLetter, blanks included.
    for (int letter = 1; letter <= kBlankLetter; ++letter) tiles += PlayedTiles[letter];
    return DailyResultLine(DailyDate, DailyReplay == 1, GameRecord.Score, WordsPlayed, tiles);
}
