#include "wordgame/word_rules.h"

#include <algorithm>

#include "frame/closing_screen.h"
#include "frame/debug_log.h"
#include "frame/messages.h"
#include "platform/system.h"
#include "scores/dates.h"
#include "services/sound_effects.h"
#include "shared/clock.h"
#include "shared/program_state.h"
#include "wordgame/daily_generator.h"
#include "wordgame/dictionary.h"
#include "wordgame/game_layout.h"
#include "wordgame/game_sounds.h"
#include "wordgame/particles.h"
#include "wordgame/tile_bag.h"
#include "wordgame/turn_log.h"

int GameScore = 0;
int PendingPoints = 0;
std::string LastWord;
int LastWordScore = 0;
int LastResult = kNoWordYet;
std::string BestWord;
int BestWordScore = 0;
int WordsPlayed = 0;
int TargetDirection = kMoreThan;
int TargetScore = 1;
std::string BonusMessage;
int ExitCode = kStillPlaying;
std::string LastCheckedWord;
int WordValid = 0;
int MouseLatch = 0;
int GameBadges = 0;
int GameBest[31];
int GameRecordPending = 0;
int64_t GameDealtAt = 0;
Scores GameRecord;
int MovesMade = 0;
std::string WordFound;

namespace {
// The game in progress has a checkpoint on disk (written in this game, or the
// one it was resumed from).
bool checkpointOnDisk = false;
// The player has been told once in this game that its checkpoint failed.
bool checkpointFailureShown = false;
}  // namespace

std::string AssembledWord;
int LetterSum = 0, WordMultiplier = 1;
int RunState = kNoRun;

namespace {
// The slot the word on the board begins at (0 when there is no word).
int wordFirstSlot = 0;
}  // namespace

const char* const kBonusText = "100 bonus points for using all your tiles.";

void ResetGameState() {
    GameScore = 0;
    PendingPoints = 0;
    LastWord.clear();
    LastWordScore = 0;
    LastResult = kNoWordYet;
    BestWord.clear();
    BestWordScore = 0;
    WordsPlayed = 0;
    TargetDirection = kMoreThan;
    TargetScore = 1;
    BonusMessage.clear();
    ExitCode = kStillPlaying;
    LastCheckedWord.clear();
    WordValid = 0;
    MouseLatch = 0;
    GameBadges = 0;
    for (int& v : GameBest) v = 0;
    MovesMade = 0;
    WordFound.clear();
    AssembledWord.clear();
    LetterSum = 0;
    WordMultiplier = 1;
    RunState = kNoRun;
    ClearTurnLog();
    RegisterSaver(kSaveGameInProgress, KeepGameInProgress);
}

void SetGameValue(int k, int value) {
    if (k >= 1 && k <= 30) GameBest[k] = value;
}

void BeginGameRecord() {
    GameRecordPending = 1;
    GameDealtAt = MakeTimestamp("");
    checkpointOnDisk = false;
    checkpointFailureShown = false;
}
void LatchMouse() { MouseLatch = 1; }
void UnlatchMouse() { MouseLatch = 0; }
void QuitGame() { ExitCode = kGameQuit; }

void AssembleWord() {
    RunState = kNoRun;
    LetterSum = 0;
    WordMultiplier = 1;
    AssembledWord.clear();
    wordFirstSlot = 0;
    for (int s = 1; s <= kBoardSlots; ++s) {
        bool taken = BoardTile[s] != 0;
        if (taken && RunState == kNoRun) RunState = kInFirstRun;
        else if (!taken && RunState == kInFirstRun) RunState = kAfterFirstRun;
        else if (taken && RunState == kAfterFirstRun) RunState = kSecondRun;
        if (RunState != kInFirstRun) continue;
        if (wordFirstSlot == 0) wordFirstSlot = s;
        int letter = RackLetter[BoardTile[s]];
        if (letter < 1 || letter > kBlankLetter) continue;
        // The blank reads as the wildcard "?" of the dictionary search.
        AssembledWord += letter == kBlankLetter ? '?' : static_cast<char>(letter + 64);
        int value = LetterValue[letter];
        LetterSum += value;
        if (BoardBonus[s] == kDoubleLetter) LetterSum += value;
        if (BoardBonus[s] == kTripleLetter) LetterSum += 2 * value;
        if (BoardBonus[s] == kDoubleWord) WordMultiplier *= 2;
        if (BoardBonus[s] == kTripleWord) WordMultiplier *= 3;
    }
}

int WordScore() { return LetterSum * WordMultiplier; }

bool WordPlayable() { return RunState == kInFirstRun || RunState == kAfterFirstRun; }

void CheckWord() {
    if (AssembledWord.size() < 2) {
        WordValid = 0;
        LastCheckedWord.clear();
        WordFound.clear();
        return;
    }
    if (AssembledWord == LastCheckedWord) return;
    LastCheckedWord = AssembledWord;
    WordValid = 0;
    FindWords(AssembledWord, 1);
    WordValid = WordList.empty() ? 0 : 1;
    // The first word the search found is the one the blanks stand for.
    WordFound = WordList.empty() ? std::string() : WordList.front().word;
}

std::string WordAsPlayed() {
    if (WordValid && AssembledWord == LastCheckedWord && WordFound.size() == AssembledWord.size()) return WordFound;
    return AssembledWord;
}

char BlankStandsFor(int s) {
    if (!WordValid || !WordPlayable() || wordFirstSlot == 0 || s < wordFirstSlot) return 0;
    const size_t at = static_cast<size_t>(s - wordFirstSlot);
    if (at >= AssembledWord.size() || AssembledWord[at] != '?') return 0;
    if (AssembledWord != LastCheckedWord || WordFound.size() != AssembledWord.size()) return 0;
    return WordFound[at];
}

bool MeetsTarget(int score, int direction, int target) {
    return !((direction == kMoreThan && score < target) || (direction == kLessThan && score > target));
}

void PlayWord() {
    int score = WordScore();
    LatchMouse();
    ++MovesMade;
    const std::string played = WordAsPlayed();
    LastWord = played;
    LastWordScore = score;
    ++WordsPlayed;
    LastResult = MeetsTarget(score, TargetDirection, TargetScore) ? kWordEarned : kWordMissed;
    // The turn keeps the target it was played against and the top play of the
    // rack as it stood, before the refill and the next target.
    LogTurn(TargetDirection, TargetScore, AssembledWord, score, LastResult == kWordEarned);
    TargetDirection = GameRand(0, 1) == 0 ? kLessThan : kMoreThan;
    TargetScore = score;
    // No "Less than" target below 6: it would leave almost no word to play.
    if (TargetDirection == kLessThan && TargetScore < 6) TargetDirection = kMoreThan;
    StartBurst(LastResult == kWordEarned ? kSuccessBurst : kFailureBurst);
    if (LastResult == kWordEarned) PendingPoints += score;
    if (score >= BestWordScore) {
        BestWordScore = score;
        BestWord = played;
    }
    RefillUsedTiles();
    KeepCheckpoint();
}

void CountUp() {
    if (PendingPoints > 0) {
        ++GameScore;
        --PendingPoints;
        PlaySfx(kPointSound, 2.0, 0.3, 0);
    } else if (PendingPoints < 0) {
        --GameScore;
        ++PendingPoints;
        PlaySfx(kPointSound, 1.8, 0.3, 0);
    }
}

void SwapRack() {
    LatchMouse();
    ExchangeRack();
    PendingPoints -= kSwapCost;
    ++MovesMade;
    KeepCheckpoint();
}

void CheckAllTilesBonus(int rackTiles) {
    if (TilesLeft != 0 || rackTiles != 0 || !BonusMessage.empty() || !Particles.empty()) return;
    PendingPoints += kAllTilesBonus;
    BonusMessage = kBonusText;
    StartBurst(kBonusBurst);
}

void CheckNormalEnd(int rackTiles) {
    if (TilesLeft == 0 && rackTiles == 0 && PendingPoints == 0 && !BonusMessage.empty() && Particles.empty())
        ExitCode = kGameFinished;
}

Scores MakeGameRecord() {
    Scores record;
    // Points still being counted in (or, after a swap, counted off) belong to the
    // game: quitting during the count must neither lose earned points nor dodge
    // the price of a swap.
    record.Score = static_cast<int64_t>(GameScore) + PendingPoints;
    record.Timestamp = MakeTimestamp("");
    record.Badges = GameBadges;
    record.Name = PlayerName;
    for (int k = 1; k <= 30; ++k) record.Best[k] = GameBest[k];
    record.Level = CurrentLevel;
    record.GameMode = CurrentGameMode;
    record.GameFlags = CurrentGameFlags;
    record.Quit = ExitCode == kGameQuit ? 1 : 0;
    return record;
}

void RecordGame() {
    if (!GameRecordPending) return;
    GameRecordPending = 0;
    const Scores record = MakeGameRecord();
    // Marked first: should the program stop before the checkpoint is gone, the
    // next start finds which record this game became instead of a game to offer.
    MarkCheckpointStored(record);
    GameRecord = AddScoreRecord(record);
    if (checkpointOnDisk && !RemoveCheckpointFile(kCheckpointFileName))
        LogLine("\tThe checkpoint " + std::string(kCheckpointFileName) + " of a stored game could not be removed");
    checkpointOnDisk = false;
}

bool KeepGameInProgress() {
    if (!GameRecordPending) return true;
    // Closed before any word or swap: the game scored nothing and nothing of it
    // would be lost, so it joins no history (a game ended with its own buttons is
    // the player's choice and is kept).
    if (ExitCode == kStillPlaying && MovesMade == 0) {
        GameRecordPending = 0;
        return true;
    }
    if (ExitCode == kStillPlaying) ExitCode = kGameQuit;
    RecordGame();
    return true;
}

void KeepGameForLater() {
    if (!GameRecordPending || ExitCode != kStillPlaying || MovesMade == 0) return;
    // Without game.dat of its own the game cannot wait there: the closing stores it.
    if (!ClaimCheckpoint()) return;
    std::string problem;
    if (!WriteCheckpointFile(kCheckpointFileName, CaptureGameInProgress(), problem)) {
        LogLine("\tGame in progress could not be kept in " + std::string(kCheckpointFileName) + ": " + problem);
        return;
    }
    LogLine("\tGame in progress kept for the next start");
    GameRecordPending = 0;
}

void MarkCheckpointStored(const Scores& record) {
    if (!checkpointOnDisk) return;
    GameCheckpoint marked = CaptureGameInProgress();
    marked.recorded = record.Timestamp;
    marked.recordName = CleanScoreName(record.Name);
    marked.recordQuit = record.Quit;
    std::string problem;
    if (!WriteCheckpointFile(kCheckpointFileName, marked, problem))
        LogLine("\tGame in progress could not be marked as stored: " + problem);
}

void KeepCheckpoint() {
    if (!GameRecordPending || !ClaimCheckpoint()) return;
    std::string problem;
    if (WriteCheckpointFile(kCheckpointFileName, CaptureGameInProgress(), problem)) {
        checkpointOnDisk = true;
        return;
    }
    LogLine("\tGame in progress could not be kept in " + std::string(kCheckpointFileName) + ": " + problem);
    // The game plays on; the player hears of it once, not at every word.
    if (!checkpointFailureShown) AddComment("Game in progress could not be kept!", 1);
    checkpointFailureShown = true;
}

GameCheckpoint CaptureGameInProgress() {
    GameCheckpoint g;
    g.started = GameDealtAt;
    g.playedMs = std::max<int64_t>(0, ClockMs() - GameStartTime);
    g.mode = CurrentGameMode;
    g.level = CurrentLevel;
    g.flags = CurrentGameFlags;
    for (int i = 1; i <= kRackTiles; ++i) g.rack += CheckpointLetter(RackLetter[i]);
    for (int n = 1; n <= TilesLeft; ++n) g.bag += CheckpointLetter(TileBag[n]);
    for (int letter = 1; letter <= kBlankLetter; ++letter)
        g.played.append(static_cast<size_t>(std::clamp(PlayedTiles[letter], 0, 100)), CheckpointLetter(letter));
    g.score = GameScore;
    g.pending = PendingPoints;
    g.lastWord = LastWord;
    g.lastWordScore = LastWordScore;
    g.lastResult = LastResult;
    g.bestWord = BestWord;
    g.bestWordScore = BestWordScore;
    g.targetDirection = TargetDirection;
    g.targetScore = TargetScore;
    g.bonusGiven = BonusMessage.empty() ? 0 : 1;
    g.badges = GameBadges;
    for (int k = 1; k <= 30; ++k) g.best[k] = GameBest[k];
    g.words = WordsPlayed;
    g.dailyState = CurrentGameMode == kDailyMode ? DailyGeneratorState() : 0;
    g.turns = Turns();
    return g;
}

bool RestoreGameInProgress(const GameCheckpoint& g, std::string& problem) {
    ResetGameState();
    SetBonusLayout();
    ClearBoard();
    std::vector<int> bag, played, rack;
    for (char c : g.bag) bag.push_back(CheckpointLetterValue(c));
    for (char c : g.played) played.push_back(CheckpointLetterValue(c));
    for (int i = 1; i <= kRackTiles; ++i) {
        const char c = i <= static_cast<int>(g.rack.size()) ? g.rack[i - 1] : '-';
        rack.push_back(c == '-' ? kNoTile : CheckpointLetterValue(c));
    }
    RestoreTiles(bag, played, rack);
    problem = BrokenTileRule();
    if (!problem.empty()) {
        GameRecordPending = 0;
        return false;
    }
    GameScore = g.score;
    PendingPoints = g.pending;
    LastWord = g.lastWord;
    LastWordScore = g.lastWordScore;
    LastResult = g.lastResult;
    BestWord = g.bestWord;
    BestWordScore = g.bestWordScore;
    TargetDirection = g.targetDirection < 0 ? kLessThan : kMoreThan;
    TargetScore = g.targetScore;
    if (g.bonusGiven) BonusMessage = kBonusText;
    GameBadges = g.badges;
    for (int k = 1; k <= 30; ++k) GameBest[k] = g.best[k];
    WordsPlayed = g.words;
    RestoreTurns(g.turns);
    // A checkpoint is written only after a word or a swap: a resumed game has had
    // its moves, and closing it keeps it.
    MovesMade = std::max(1, g.words);
    GameRecordPending = 1;
    GameDealtAt = g.started;
    checkpointOnDisk = true;
    checkpointFailureShown = false;
    return true;
}

void SettleRecordedGame(const GameCheckpoint& g) {
    Scores record;
    record.Score = static_cast<int64_t>(g.score) + g.pending;
    record.Timestamp = g.recorded;
    record.Badges = g.badges;
    record.Name = g.recordName;
    for (int k = 1; k <= 30; ++k) record.Best[k] = g.best[k];
    record.Level = g.level;
    record.GameMode = g.mode;
    record.GameFlags = g.flags;
    record.Quit = g.recordQuit;
    // The name may have been confirmed since (a rename): the game is known by
    // its time, score and ending.
    const bool stored = std::any_of(ScoresList.begin(), ScoresList.end(), [&](const Scores& r) {
        return r.Timestamp == record.Timestamp && r.Score == record.Score && r.Quit == record.Quit;
    });
    if (!stored) {
        LogLine("\tA game stopped while its record was stored: stored now");
        AddScoreRecord(record);
    }
    if (!RemoveCheckpointFile(kCheckpointFileName))
        LogLine("\tThe checkpoint " + std::string(kCheckpointFileName) + " of a stored game could not be removed");
}
