// The best play a rack allows: the highest-scoring word the rack's tiles can lay on
// the board that meets the current target, found with the game's own word bank and
// scored exactly as a played word is scored.
//
// Among plays of equal score the shorter word wins, then the one starting further
// left, then the word that comes first alphabetically; for one word on one slot,
// fewer blanks, then blanks on earlier letters. Only words the dictionary search
// finds as laid (blanks read as "?") are proposed, so every proposal is playable
// exactly where it says.
#pragma once
#include <span>
#include <string>

struct BestPlay {
    bool found = false;
    std::string word;        // in capitals, each blank shown as the letter it stands for
    unsigned blankMask = 0;  // bit k set: letter k (from 0) of the word is laid with a blank
    int slot = 0;            // board slot of the first letter, 1..13
    int score = 0;           // the score the word makes there
};

// rack: the letters of the rack positions (1..26, 27 the blank; kNoTile or anything
// else is no tile). slotBonus: the bonus kind of each board slot at entries
// 1..13, as BoardBonus holds them (a missing entry counts as plain). direction and
// target: as TargetDirection and TargetScore; a play meets the target exactly when
// PlayWord would count it as met. Reads WordBank and LetterValue; one pass over the
// searched records.
BestPlay FindBestPlay(std::span<const int> rack, std::span<const int> slotBonus, int direction, int target);

// The same for the game in progress: rack positions 1..9 (tiles lying on the
// board included), BoardBonus, TargetDirection and TargetScore.
BestPlay FindGameBestPlay();
