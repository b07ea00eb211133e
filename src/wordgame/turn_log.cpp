/*
 * Holds the turns and the standing top play in file-local state. LogTurn copies whichever top play
 * was noted last, so the note must come before the play. ClearTurnLog empties both.
 */
#include "wordgame/turn_log.h"

namespace {
std::vector<Turn> turns;
TopPlay standing;
}  // namespace

void ClearTurnLog() {
    turns.clear();
    standing = TopPlay{};
}

void NoteStandingTopPlay(const TopPlay& play) { standing = play; }
const TopPlay& StandingTopPlay() { return standing; }

void LogTurn(int direction, int target, const std::string& word, int score, bool earned) {
    turns.push_back(Turn{direction, target, word, score, earned, standing});
}

const std::vector<Turn>& Turns() { return turns; }

void RestoreTurns(const std::vector<Turn>& list) { turns = list; }

int PointsScored(const std::vector<Turn>& list) {
    int sum = 0;
    for (const Turn& t : list)
        if (t.earned) sum += t.score;
    return sum;
}

int PointsPossible(const std::vector<Turn>& list) {
    int sum = 0;
    // A turn whose rack allowed no word meeting its target adds nothing here.
    for (const Turn& t : list)
        if (t.top.found) sum += t.top.score;
    return sum;
}
