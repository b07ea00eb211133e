// The game in progress on disk: "game.dat" beside scores.dat, rewritten (whole,
// through a temporary renamed into place) after every played word and every swap,
// so that a game the program could not close itself (killed, a power cut) comes
// back at the next start. It goes when the game's record is stored.
//
// The file is text, one key=value per line, the keys in any order; keys this
// version does not know are ignored, so later versions can add fields. Letters
// are written as A..Z, "?" for the blank and "-" for a rack position without a
// tile. Reading is bounded whatever the file holds: a file that is not a sound
// checkpoint is refused as a whole, never half taken.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wordgame/turn_log.h"

constexpr const char* kCheckpointFileName = "game.dat";
// Held locked by the running copy that owns game.dat (see ClaimCheckpoint).
constexpr const char* kCheckpointLockName = "game.lock";
constexpr int kCheckpointVersion = 1;

// Everything needed to go on with a game exactly where it stood after its last
// word or swap: the board is empty then (the played tiles were refilled), so
// every rack tile is at home in the rack.
struct GameCheckpoint {
    int64_t started = 0;   // when the game was dealt, as a record's timestamp
    int64_t playedMs = 0;  // time spent playing it so far
    int mode = 0, level = 0, flags = 0;
    // The tiles: rack positions 1..9, the bag from its bottom (TileBag[1]) to its
    // top (the next tile drawn), and the tiles used up, in letter order.
    std::string rack;
    std::string bag;
    std::string played;
    // The rules' state.
    int score = 0;    // GameScore
    int pending = 0;  // PendingPoints still counting in (negative after a swap)
    std::string lastWord;
    int lastWordScore = 0;
    int lastResult = -1;
    std::string bestWord;
    int bestWordScore = 0;
    int targetDirection = 1;
    int targetScore = 1;
    int bonusGiven = 0;
    int badges = 0;
    std::array<int, 31> best{};  // GameBest 1..30 (a daily game's date and replay mark among them)
    int words = 0;               // words played so far (for a daily game's result line)
    uint64_t dailyState = 0;     // the daily generator's state, in a daily game
    std::vector<Turn> turns;     // the words played so far, with their top plays (the review)
    // Set once the game has ended and its record is being stored: the record's
    // timestamp, name and quit flag. Such a checkpoint is never offered again; it
    // only tells the next start whether the record reached the scores.
    int64_t recorded = 0;
    std::string recordName;
    int recordQuit = 0;
};

// One letter (1..27, -1 for no tile) as the file writes it, and back (0 for a
// character that is no letter).
char CheckpointLetter(int letter);
int CheckpointLetterValue(char c);

// The lines of the file.
std::vector<std::string> CheckpointLines(const GameCheckpoint& game);
// Reads the lines of a file into game. False, with the reason in problem, when
// a required key is missing, a value is out of its range or malformed, or the
// version is not this one.
bool ParseCheckpoint(const std::vector<std::string>& lines, GameCheckpoint& game, std::string& problem);

// Writes the checkpoint to path in the current folder (atomically, synced).
// Returns false, with the system's reason in problem, when it could not.
bool WriteCheckpointFile(const std::string& path, const GameCheckpoint& game, std::string& problem);
enum class CheckpointFile { kNone, kRefused, kRead };
// Reads a checkpoint file: kNone when there is none, kRefused (with the reason)
// when it cannot be read or is not a sound checkpoint.
CheckpointFile ReadCheckpointFile(const std::string& path, GameCheckpoint& game, std::string& problem);
// Removes the checkpoint file; true when none is left.
bool RemoveCheckpointFile(const std::string& path);

// Which running copy owns game.dat. Two copies on one Files/ would otherwise take
// each other's game: offer the game another copy is still playing, store it as a
// quit game beside the one that copy goes on to finish, and write their games over
// each other's. The first copy to ask holds the lock file beside game.dat for the
// rest of its run; a copy that finds it held neither offers nor writes a game in
// progress (its games are stored as ever when they end; only a kill of it loses
// the unfinished one). It is asked once a run: at the title's offer, or at the
// first checkpoint of a game started without the title. A lock file that cannot be
// made (a read-only folder, a symlink in its place) leaves the copy the owner, as
// a lone copy is.
bool ClaimCheckpoint();
// Lets the claim go, and the next ClaimCheckpoint asks again (a fresh start).
void ReleaseCheckpointClaim();
