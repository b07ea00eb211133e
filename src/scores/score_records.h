// Score records: one per finished or abandoned game, kept newest first in
// ScoresList and on disk in scores.dat (two "|"-separated lines per record).
#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <string>

class Scores {
public:
    int64_t Score = 0;      // final score, may be negative
    int64_t Timestamp = 0;  // when the record was made (see dates.h)
    int Badges = 0;         // bit n - 1 set when badge n was earned
    std::string Name;
    std::array<int, 31> Best{};  // per-game values 1..30; Best[30] = 1 marks a completed game
    int Level = 0;
    int GameMode = 0;
    int GameFlags = 0;
    int Quit = 0;  // 1 when the player quit the game

    // Negative when this record is newer than other, positive when older, 0 when
    // both were made in the same second.
    int Compare(const Scores& other) const;
};

// A daily game's record (game mode kDailyMode) keeps two of its per-game values:
// the date of the daily game it played and the replay mark (scores/daily_records).
constexpr int kDailyDateValue = 1;    // the daily game's date as yyyymmdd
constexpr int kDailyReplayValue = 2;  // 1 for a replay
bool IsDailyRecord(const Scores& r);
// The date of the daily game the record played (yyyymmdd), 0 when unknown.
int DailyDateOf(const Scores& r);
bool IsDailyReplay(const Scores& r);

// All records, newest first. A list, so that references to its records stay
// valid while the score panel removes others.
extern std::list<Scores> ScoresList;
// The name offered for the next record ("Player" until a name is known).
// Written only here (reading the file, SetPlayerName).
extern std::string PlayerName;
// 1 once the scores file has been read in this run.
extern int ScoresLoaded;

constexpr const char* kScoresFileName = "scores.dat";
// A scores file holds at most this many records; the panel keeps far fewer, so
// the cap only bounds the memory a damaged or hostile file can take.
constexpr size_t kMaxScoreRecords = 10000;
// The score panel's pruning: of the games of one kind, the newest 50 and any
// among the best 25 are kept.
constexpr int kKeptNewestGames = 50;
constexpr int kKeptBestGames = 25;

// Reads scores.dat from the current folder the first time it is called in a run
// and does nothing later: the common asset loading calls it after every display
// change, and reading the file again would drop the games of this run. Puts
// SaveScores among the savers the closing runs.
void LoadScores();
// The name the name entry offers and the next record takes.
void SetPlayerName(const std::string& name);
// Replaces ScoresList by the content of the file (if the file exists and can be
// read), adds the games kept aside beside it (AsideFileName) and takes
// PlayerName from the newest record. A file that exists but cannot be read is
// left untouched and the player is told. Used by LoadScores.
void ReadScoresFile(const std::string& path);
// Saves ScoresList to scores.dat in the current folder (WriteScoresFile).
bool SaveScores();
// Writes the list to path through a temporary file renamed over the old one.
// The file is read first and merged: games another copy of the program stored
// there since this run last read or wrote it are kept (and join ScoresList),
// records this run removed or renamed stay removed. A file that exists but
// cannot be read is never replaced: this run's games go to the aside file
// instead. Every failure is logged and shown as a message. Returns true when
// path now holds the list.
bool WriteScoresFile(const std::string& path);
// The side file that keeps games while the scores file cannot be read or written
// ("scores.dat.kept"); merged into the list at the next successful read and
// removed once the scores file holds them.
std::string AsideFileName(const std::string& path);
// Adds a game's record, sorts the list newest first and saves the file, so a
// crash or power cut later in the run cannot lose the game. Returns the record
// as stored (its name cleaned).
Scores AddScoreRecord(const Scores& record);
// Gives the stored record (as AddScoreRecord returned it) a new name and saves,
// when the name differs.
void RenameScoreRecord(const Scores& stored, const std::string& name);
// The score panel prunes a record it no longer keeps (it stays pruned at the
// next save).
void PruneScoreRecord(std::list<Scores>::iterator record);
// Stable sort by Compare: newest first, records of the same second keep their order.
void SortScores();
// The name as it is stored: without "|" (the field separator of the file) and
// control characters (which would end its line), and without outer blanks (which
// reading trims), so that it reads back exactly as written.
std::string CleanScoreName(const std::string& name);
// The record as the file stores it (its two lines): what tells records apart.
std::string ScoreRecordText(const Scores& record);
