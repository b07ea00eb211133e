// The turns of the game in progress, one for each played word: the target it was
// played against, the word and its score, and the top play the rack allowed
// against that target. The rules write a turn at each play; the game screen shows
// the last turn's top play and, after "Game Over", the whole log.
//
// The top play of the rack and target as they stand is noted here too, by the
// rack coach (wordgame/rack_coach), which keeps it current whenever the rack or
// the target changes; the rules copy it into the turn at the play, before the
// rack is refilled and the next target drawn.
#pragma once
#include <string>
#include <vector>

struct TopPlay {
    bool found = false;  // false: no word the rack could lay met the target
    std::string word;    // in capitals, the letters laid with blanks in lower case
    int score = 0;
};

struct Turn {
    int direction = 1;  // TargetDirection when the word was played (TargetKind)
    int target = 1;     // TargetScore when the word was played
    std::string word;   // as it was played, blanks as "?"
    int score = 0;
    bool earned = false;
    TopPlay top;
};

// A new game: no turns, no top play noted.
void ClearTurnLog();
// The top play of the rack and target as they stand now (rack coach).
void NoteStandingTopPlay(const TopPlay& play);
const TopPlay& StandingTopPlay();
// A word was played: a turn with the standing top play (rules, PlayWord).
void LogTurn(int direction, int target, const std::string& word, int score, bool earned);
const std::vector<Turn>& Turns();
// The turns of a game taken up again (its checkpoint kept them).
void RestoreTurns(const std::vector<Turn>& list);

// What the turns' words earned, and what their top plays would have made.
int PointsScored(const std::vector<Turn>& turns);
int PointsPossible(const std::vector<Turn>& turns);
