// The rules of one game: the word on the board and its score, the lookup, playing
// a word against its target, the count-up of points, the swap, the all-tiles bonus,
// the end of the game and its score record.
#pragma once
#include <string>

#include "scores/score_records.h"
#include "wordgame/game_checkpoint.h"

// Values of ExitCode, LastResult, TargetDirection and RunState.
enum GameExit { kStillPlaying = 0, kGameFinished = 1, kGameQuit = 99 };
enum WordResult { kNoWordYet = -1, kWordMissed = 0, kWordEarned = 1 };
enum TargetKind { kLessThan = -1, kMoreThan = 1 };
enum RunStateKind { kNoRun = 0, kInFirstRun = 1, kAfterFirstRun = 2, kSecondRun = 3 };

// Game state, from the deal until the score record is made. Written only here.
extern int GameScore;      // "Score so Far"; may be negative
extern int PendingPoints;  // still to be counted into GameScore, one per frame
extern std::string LastWord;  // as played: blanks as the letters they stood for
extern int LastWordScore;
extern int LastResult;  // WordResult of the last word played
extern std::string BestWord;  // as played, like LastWord
extern int BestWordScore;
extern int WordsPlayed;  // words played in this game, met or missed
extern int TargetDirection;  // TargetKind: "More than" or "Less than"
extern int TargetScore;
extern std::string BonusMessage;
extern int ExitCode;  // GameExit
extern std::string LastCheckedWord;
extern int WordValid;
extern int MouseLatch;  // a click has acted; cleared once both buttons are up
extern int GameBadges;
extern int GameBest[31];  // per-game values 1..30 of the record (SetGameValue)
// 1 from the deal until the game's score record is made.
extern int GameRecordPending;
// When the game was dealt, as a record's timestamp (kept in its checkpoint).
extern int64_t GameDealtAt;
// The record of the last game as it was stored.
extern Scores GameRecord;
// Words played and swaps made in this game.
extern int MovesMade;
// The word the last lookup found for the word on the board (the first match,
// blanks as the letters they stand for); empty when none was found.
extern std::string WordFound;

// The word on the board, recomputed every frame.
extern std::string AssembledWord;  // blanks shown as "?"
extern int LetterSum, WordMultiplier;
extern int RunState;  // RunStateKind: no tile, in the first run, after it, a second run

constexpr int kSwapCost = 50;
constexpr int kAllTilesBonus = 100;
extern const char* const kBonusText;  // "100 bonus points for using all your tiles."

// Per-game value k (1..30) of the game's record; other entries change nothing.
void SetGameValue(int k, int value);
// A new game is dealt: its record is pending until it is stored.
void BeginGameRecord();
// Start values of the game state. Also puts KeepGameInProgress among the savers
// the closing runs.
void ResetGameState();
// A click has acted: nothing else acts on the press until both buttons are up.
void LatchMouse();
// Both buttons are up: the next press may act.
void UnlatchMouse();
// The player quits: the game ends as a quit game.
void QuitGame();
// Walks the slots from 1 and takes the leftmost run of tiles as the word.
void AssembleWord();
int WordScore();
// True when exactly one run lies on the board.
bool WordPlayable();
// Looks the word up once per change.
void CheckWord();
// The word on the board as it is played: once it is valid, with each blank as
// the letter it stands for in the word found ("GROOVES" for "G?OOVES").
std::string WordAsPlayed();
// The letter the blank on slot s stands for in the valid word on the board; 0
// when the slot holds no blank of that word or the word is not valid.
char BlankStandsFor(int s);
// True when a word of this score meets a target ("More than": at least the
// target; "Less than": at most the target).
bool MeetsTarget(int score, int direction, int target);
// Plays the assembled word against the target and draws the next target.
void PlayWord();
// Moves one pending point into the score, with its tick.
void CountUp();
// Returns the rack to the bag, reshuffles and deals nine new tiles for 50 points.
void SwapRack();
// Gives the 100 points once every tile is used and the last stars have gone.
void CheckAllTilesBonus(int rackTiles);
// Ends the game once the bonus is counted in and its stars have gone.
void CheckNormalEnd(int rackTiles);
// The score record of the game that just ended.
Scores MakeGameRecord();
// Makes and stores the game's score record, once per game.
void RecordGame();
// Closing during a game stores it as a quit game with the points so far; a game
// closed before any word was played or tiles swapped is not stored. Returns
// true (the scores file tells the player itself when it cannot be written).
bool KeepGameInProgress();
// The display went away under a game that has had a word or a swap: the game is
// kept on disk as it stands, to be offered at the next start, instead of being
// stored as a quit game (a game that cannot be kept so is stored as today).
void KeepGameForLater();

// The game in progress on disk (game_checkpoint.h). PlayWord and SwapRack write
// it while a game's record is pending; RecordGame first marks it with the record
// it is storing and removes it once stored, so a stop in between can neither
// bring the game back nor store it twice.
void KeepCheckpoint();
// The game in progress as its checkpoint holds it. The rack's letters are taken
// wherever their tiles lie: written right after a word's refill or a swap, the
// board is empty.
GameCheckpoint CaptureGameInProgress();
// Makes a checkpointed game the game in progress, its record pending as for a
// dealt game and its tiles at home in the rack. False, with the reason, and no
// game pending when its tiles break a rule of the tiles (BrokenTileRule).
bool RestoreGameInProgress(const GameCheckpoint& game, std::string& problem);
// Marks the game's checkpoint, when it has one, with the record being stored
// (RecordGame does this first).
void MarkCheckpointStored(const Scores& record);
// A checkpoint marked with the record its game became (the program stopped
// while storing it): the record is stored unless the scores hold it already,
// then the checkpoint goes.
void SettleRecordedGame(const GameCheckpoint& game);
