#include "wordgame/word_rules.h"

#include "frame/closing_screen.h"
#include "platform/system.h"
#include "scores/dates.h"
#include "services/sound_effects.h"
#include "shared/program_state.h"
#include "wordgame/dictionary.h"
#include "wordgame/particles.h"
#include "wordgame/tile_bag.h"

int GameScore = 0;
int PendingPoints = 0;
std::string LastWord;
int LastWordScore = 0;
int LastResult = kNoWordYet;
std::string BestWord;
int BestWordScore = 0;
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
Scores GameRecord;
int MovesMade = 0;
std::string WordFound;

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
    RegisterSaver(kSaveGameInProgress, KeepGameInProgress);
}

void BeginGameRecord() { GameRecordPending = 1; }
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
    LastResult = MeetsTarget(score, TargetDirection, TargetScore) ? kWordEarned : kWordMissed;
    TargetDirection = platform::Rand(0, 1) == 0 ? kLessThan : kMoreThan;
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
}

void CountUp() {
    if (PendingPoints > 0) {
        ++GameScore;
        --PendingPoints;
        PlaySfx(1, 2.0, 0.3, 0);
    } else if (PendingPoints < 0) {
        --GameScore;
        ++PendingPoints;
        PlaySfx(1, 1.8, 0.3, 0);
    }
}

void SwapRack() {
    LatchMouse();
    for (int i = 1; i <= kRackTiles; ++i) {
        LiftTile(i);
        if (RackLetter[i] > 0) {
            ReturnTile(RackLetter[i]);
            RackLetter[i] = kNoTile;
        }
    }
    ShuffleTileBag();
    for (int i = 1; i <= kRackTiles; ++i) {
        RackLetter[i] = DrawTile();
        SendTileHome(i);
    }
    PendingPoints -= kSwapCost;
    ++MovesMade;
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
    GameRecord = AddScoreRecord(MakeGameRecord());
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
