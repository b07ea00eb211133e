/*
 * Scans ScoresList for daily records to give the latest daily date and whether a date already has
 * a daily game on or after it, and builds the shareable result line of a daily game.
 */
#include "scores/daily_records.h"

#include <algorithm>

#include "scores/dates.h"
#include "shared/program_state.h"

int LatestDailyDate() {
    int latest = 0;
    for (const Scores& r : ScoresList)
        if (IsDailyRecord(r)) latest = std::max(latest, DailyDateOf(r));
    return latest;
}

bool DailyDatePlayed(int dateKey) {
    for (const Scores& r : ScoresList)
        if (IsDailyRecord(r) && DailyDateOf(r) >= dateKey) return true;
    return false;
}

namespace {
std::string Count(int64_t n, const char* one, const char* many) {
    // Only exactly 1 takes the singular: 0 gives "0 points", 1 gives "1 word".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string DailyResultLine(int dateKey, bool replay, int64_t points, int words, int tiles) {
    return GameName + " daily " + DateKeyText(dateKey) + (replay ? " (replay)" : "") + ": " +
           Count(points, "point", "points") + ", " + Count(words, "word", "words") + ", " +
           Count(tiles, "tile", "tiles");
}
